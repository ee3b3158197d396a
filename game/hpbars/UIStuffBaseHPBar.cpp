/*
 * Connects a scene obstacle's HP to the shared bar mechanics: the attach takes it as the full bar,
 * and later refreshes glide toward it.
 */
#include "game/hpbars/UIStuffBaseHPBar.h"

#include "game/combat/obstacles/SceneStuffObjBase.h"

engine::GameObject* UIStuffBaseHPBar::StuffHpBarResoulseLoud() {
    return HpBarResoulseLoud(kTemplatePath);
}

void UIStuffBaseHPBar::InitObjHPBar(SceneStuffObjBase* _kStuff, const engine::Vec3& _kOffset) {
    UIHPBarBase::InitObjHPBar(_kStuff, _kOffset);
    if (_kStuff) {
        TakeFullBar(_kStuff->Dead(), _kStuff->CurrentHP());
    }
}

void UIStuffBaseHPBar::HPBarChange() {
    const SceneStuffObjBase* stuff = BusingObj();
    if (!stuff) {
        return;
    }
    RefreshFor(stuff->Dead(), stuff->CurrentHP());
}

void UIStuffBaseHPBar::SetEnemyHpBarActive() {
    const SceneStuffObjBase* stuff = BusingObj();
    if (!stuff) {
        return;
    }
    if (stuff->Dead()) {
        HideFillOfDeadOwner();
    }
    // A difference in either direction shows the slider; returning to the full value does not hide
    // it again.
    if (stuff->CurrentHP() != Hpmax) {
        ChangeHpSliderState(true);
    }
}
