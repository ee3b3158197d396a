/*
 * Feeds an enemy's death flag and HP into the base's attach and refresh, and decides when its
 * slider may appear. While the enemy is at work, the base's OnUpdate calls HPBarChange and then
 * SetEnemyHpBarActive; both stop when the bar has no enemy.
 */
#include "game/hpbars/UIEnemyHpBar.h"

#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"

namespace {
using STATE = PublicConst::ENEMY_STATE_TYPE;
}  // namespace

engine::GameObject* UIEnemyHpBar::EnemyHpBarResoulseLoud() {
    return HpBarResoulseLoud(kTemplatePath);
}

void UIEnemyHpBar::InitObjHPBar(EnemyRoleBase* _kEnemy, const engine::Vec3& _kOffset) {
    UIHPBarBase::InitObjHPBar(_kEnemy, _kOffset);
    if (_kEnemy) {
        TakeFullBar(_kEnemy->Dead(), _kEnemy->fHPCurrent);
    }
}

void UIEnemyHpBar::HPBarChange() {
    const EnemyRoleBase* enemy = BusingObj();
    if (!enemy) {
        return;
    }
    RefreshFor(enemy->Dead(), enemy->fHPCurrent);
}

void UIEnemyHpBar::SetEnemyHpBarActive() {
    const EnemyRoleBase* enemy = BusingObj();
    if (!enemy) {
        return;
    }
    if (enemy->Dead()) {
        HideFillOfDeadOwner();
    }
    // This only switches the slider on; attaching the bar is what switches it off again.
    if (!SliderHeldBack(*enemy, Hpmax)) {
        ChangeHpSliderState(true);
    }
}

bool UIEnemyHpBar::SliderHeldBack(const EnemyRoleBase& _kEnemy, float _fHpmax) {
    if (const AnimatorHelperEnemyRoleBase* helper = _kEnemy.MyAnimatorHelper()) {
        const STATE s = helper->MyCurrentS;
        if (s == STATE::ENEMY_STATE_TYPE_E_HIDE || s == STATE::ENEMY_STATE_TYPE_E_SHOW ||
            s == STATE::ENEMY_STATE_TYPE_E_SHOW_WAIT || helper->CurrentRunIndex == 0) {
            return true;
        }
    }
    // The exact float comparison works because the full bar was copied from fHPCurrent at the
    // attach: 80 of 80 is held back, 79 is not.
    return _kEnemy.bRealHideFlag || _kEnemy.InChange2HideShowColdTime() || _kEnemy.fHPCurrent == _fHpmax;
}
