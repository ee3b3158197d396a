// The world HP bar of an enemy. Besides the base's rules it keeps its slider hidden while the enemy
// hides or shows itself (its hide-and-show states and controller, the far-away hide and the cool-down
// after a switch to it), and while the enemy still has its full HP.
#pragma once

#include "game/hpbars/UIHPBarBase.h"

class EnemyRoleBase;

class UIEnemyHpBar : public UIHPBarBase<EnemyRoleBase> {
public:
    SB_COMPONENT(UIEnemyHpBar, HPSlider, loopTime)
    std::string TypeName() const override { return "UIEnemyHpBar"; }

    static constexpr std::string_view kTemplatePath = "Prefabs/UI/UIHPbar/EnemyHpCanvas";

    void InitObjHPBar(EnemyRoleBase* _kEnemy, const engine::Vec3& _kOffset) override;
    void HPBarChange() override;
    void SetEnemyHpBarActive() override;

    // One bar object from the enemy bar template; null when it cannot be loaded.
    static engine::GameObject* EnemyHpBarResoulseLoud();

    // The enemy is hiding or showing itself, or still has its full bar of HP: its slider stays as it is.
    static bool SliderHeldBack(const EnemyRoleBase& _kEnemy, float _fHpmax);
};
