/*
 * Runs an enemy's HP bar without the shared template base: InitEnemyHPBar binds the enemy and
 * takes its HP as the full bar, then OnUpdate moves the glide, refreshes its target and decides
 * whether the slider shows. The enemy is held by a weak Ref, so methods that read it fetch it anew
 * and check for null. The frame step and the hold-back rule are shared with UIEnemyHpBar.
 */
#include "game/hpbars/UIEnemyHpBar_Old.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/hpbars/HPBarParts.h"
#include "game/hpbars/UIEnemyHpBar.h"

void UIEnemyHpBar_Old::Awake() {
    engine::Transform* slider = transform()->Find("EnemyHPBar");
    HPSlider =
        engine::Ref<engine::Slider>(slider ? slider->gameObject()->GetComponent<engine::Slider>() : nullptr);
    engine::Transform* fill = transform()->Find("EnemyHPBar/Fill Area");
    fillArea = engine::Ref<engine::GameObject>(fill ? fill->gameObject() : nullptr);
}

engine::GameObject* UIEnemyHpBar_Old::EnemyHpBarResoulseLoud() {
    const engine::GameObject* source = engine::Resources::LoadTemplate(kTemplatePath);
    engine::GameObject* bar = source ? engine::Instantiate(source) : nullptr;
    if (!bar) {
        engine::Log::Error("没有找到敌人血条预制资源");
    }
    return bar;
}

void UIEnemyHpBar_Old::InitEnemyHPBar(EnemyRoleBase* _kEnemy, const engine::Vec3& _kOffset) {
    // A dead enemy leaves the bar as it was, including its earlier owner and full value.
    if (!_kEnemy || _kEnemy->Dead()) {
        return;
    }
    enemy = engine::Ref<EnemyRoleBase>(_kEnemy);
    gameObject()->SetActive(true);
    transform()->SetParent(_kEnemy->transform(), false);
    transform()->SetLocalPosition(_kOffset);
    enemyHpmax = _kEnemy->fHPCurrent;
    // A glide still running from before would overwrite the full value at its next step.
    kGlide_.Stop();
    if (engine::Slider* slider = HPSlider.Get()) {
        slider->SetValue(1.0f);
    }
    ChengeHpSliderActive(false);
    if (engine::GameObject* fill = fillArea.Get()) {
        fill->SetActive(true);
    }
}

void UIEnemyHpBar_Old::OnReborn2ReInitEnemyHPBar() {
    // The enemy's HP must be restored before this call, as the attach skips a dead enemy and takes
    // the current HP as the full bar.
    InitEnemyHPBar(enemy.Get(), transform()->LocalPosition());
}

void UIEnemyHpBar_Old::OnUpdate() {
    const EnemyRoleBase* owner = enemy.Get();
    if (hp_bar_parts::BeginBarFrame(*gameObject(), owner && owner->ValidInUpdate(), HPSlider.Get(),
                                    kGlide_)) {
        EnemyHPChange();
        SetEnemyHpBarActive();
    }
}

void UIEnemyHpBar_Old::EnemyHPChange() {
    const EnemyRoleBase* owner = enemy.Get();
    if (!owner) {
        return;
    }
    if (owner->Dead()) {
        gameObject()->SetActive(false);
        return;
    }
    const float now = engine::Time::RealtimeSinceStartup();
    // Real time paces the refresh: with loopTime 0.1 and the last refresh at 5.00, a call at 5.05
    // returns here.
    if (now - lastTime < loopTime) {
        return;
    }
    lastTime = now;
    // Starting from the slider's present value avoids a jump; 30 HP of 120 makes the target 0.25.
    // A full value of 0 starts no glide, so nothing is divided by it.
    if (const engine::Slider* slider = HPSlider.Get(); slider && enemyHpmax > 0.0f) {
        kGlide_.Start(*slider, owner->fHPCurrent / enemyHpmax, loopTime);
    }
    if (const engine::Camera* camera = hp_bar_parts::SceneMainCamera()) {
        transform()->SetRotation(camera->transform()->Rotation());
    }
}

void UIEnemyHpBar_Old::SetEnemyHpBarActive() {
    const EnemyRoleBase* owner = enemy.Get();
    if (!owner) {
        return;
    }
    if (owner->Dead()) {
        if (engine::GameObject* fill = fillArea.Get()) {
            fill->SetActive(false);
        } else {
            gameObject()->SetActive(false);
        }
    }
    if (!UIEnemyHpBar::SliderHeldBack(*owner, enemyHpmax)) {
        ChangeHpSliderState(true);
    }
}

void UIEnemyHpBar_Old::RecoveryThisHpbar() {
    enemy.Reset();
    gameObject()->SetActive(false);
}

void UIEnemyHpBar_Old::ChangeHpSliderState(bool _bActive) {
    engine::Slider* slider = HPSlider.Get();
    // Runs from the per-frame update, so it touches the object only on a real change.
    if (slider && slider->gameObject()->ActiveSelf() != _bActive) {
        slider->gameObject()->SetActive(_bActive);
    }
}

void UIEnemyHpBar_Old::ChengeHpSliderActive(bool _isOpen) {
    if (engine::Slider* slider = HPSlider.Get()) {
        slider->gameObject()->SetActive(_isOpen);
    }
}

bool UIEnemyHpBar_Old::DecideEnemyRotote() const {
    const EnemyRoleBase* owner = enemy.Get();
    return owner && owner->transform()->Rotation().y == 0.0f;
}
