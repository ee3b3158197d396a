// The earlier, standalone enemy HP bar, kept under its own names beside UIEnemyHpBar: the same attach,
// refresh and slider rules for an enemy, with its slider on the child "EnemyHPBar". Nothing in the game
// creates it; an authored object may carry it.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Selectable.h"
#include "game/hpbars/HpSliderGlide.h"

class EnemyRoleBase;

class UIEnemyHpBar_Old : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> HPSlider;      // the child "EnemyHPBar"
    engine::Ref<EnemyRoleBase> enemy;          // the owner; empty while detached
    engine::Ref<engine::GameObject> fillArea;  // the child "EnemyHPBar/Fill Area"
    float enemyHpmax = 0.0f;                   // the owner's HP when attached
    float lastTime = 0.0f;                     // real time of the last refresh
    float loopTime = 0.1f;                     // refresh period and glide length, seconds

    SB_COMPONENT(UIEnemyHpBar_Old, loopTime)
    std::string TypeName() const override { return "UIEnemyHpBar_Old"; }

    static constexpr const char* kTemplatePath = "Prefabs/UI/UIEnemyHPbar/EnemyHpCanvas";

    // Nothing when the enemy is missing or dead.
    void InitEnemyHPBar(EnemyRoleBase* _kEnemy, const engine::Vec3& _kOffset);
    void EnemyHPChange();
    void SetEnemyHpBarActive();
    void OnReborn2ReInitEnemyHPBar();
    void RecoveryThisHpbar();
    void ChangeHpSliderState(bool _bActive);
    void ChengeHpSliderActive(bool _isOpen);
    void OnUpdate();
    // The enemy's rotation has no turn about y in its quaternion.
    bool DecideEnemyRotote() const;

    static engine::GameObject* EnemyHpBarResoulseLoud();

protected:
    void Awake() override;

private:
    HpSliderGlide kGlide_;
};
