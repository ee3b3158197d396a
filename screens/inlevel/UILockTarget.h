// The lock-on icon: it glides over the enemy the character's guns have locked for auto-aim, shrinks with
// the enemy's depth distance, hides in the player states chosen in the scene, and once shown stays at
// least a moment so that a short lock does not blink. An enemy that went back to its pool is never read:
// its icon hides at once. The lobby opens the panel when a chapter is entered.
#pragma once

#include "core/data/PublicConst.h"
#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <unordered_set>
#include <vector>

class EnemyRoleBase;
class RoleBodyShellMain;

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class UILockTarget : public UISystemBase<UILockTarget> {
public:
    using STATE = PublicConst::MAIN_ROLE_ANI_STATE;

    float fLerpForSwitchTarget = 0.175f;
    float fMinExistTimeForLockICON = 1.0f;
    float fICONScallMinWhenDistanceMoreThan = 40.0f;
    std::vector<STATE> kNeedHideWhenPlayerInThisState;
    bool bOpenShowCloseBaseSwitch = true;

    SB_COMPONENT_DERIVED(UILockTarget, UISystemBase<UILockTarget>, fLerpForSwitchTarget,
                         fMinExistTimeForLockICON, fICONScallMinWhenDistanceMoreThan,
                         kNeedHideWhenPlayerInThisState)
    std::string TypeName() const override { return "UILockTarget"; }

    // Sets the icon's shown state; false when it already was `_bShow`.
    bool ShowMyLockICON(bool _bShow);
    bool IconShown() const;
    engine::Image* MyLockICON() const { return kMyLockICON.Get(); }
    float LastOpenTime() const { return fLastOpenTime; }

    // The node the icon points at: the locked enemy's hit-box node, or the default aim point while the
    // guns aim at it; none otherwise.
    engine::Transform* CurrentLockTarget() const;
    // Whether the icon should show now for the current character and lock target (the player's state, the
    // locked enemy's, the aim and the master switch).
    bool IconShouldShow() const;
    // The camera's screen point of the node; the screen centre when either is missing.
    static engine::Vec2 GetLockedTransScreenPos(const engine::Transform* _kTransIn,
                                                const engine::Camera* _kCameraWhichCapTransIn);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    // The character's locked enemy while it is in the scene; none once it went back to its pool.
    static EnemyRoleBase* LiveLock(const RoleBodyShellMain& _kRole);
    void FollowTarget(const engine::Transform& _kTarget, const RoleBodyShellMain& _kRole);
    bool ShouldShow(const RoleBodyShellMain* _kRole, const engine::Transform* _kTarget) const;
    void HideIcon();

    engine::Ref<engine::Image> kMyLockICON;
    std::unordered_set<STATE> kNeedHideWhenPlayerInTheseStates;
    float fLastOpenTime = -1.0f;
    // The enemy the icon was last shown over: once it is back in its pool the icon hides at once, even
    // when the character dropped the lock before this frame's step.
    engine::Ref<EnemyRoleBase> kShownOverEnemy;
};
