/*
 * Places the lock-on mark over the main character's aim target and decides in LateUpdate whether
 * it is visible. CurrentLockTarget picks the transform to follow, FollowTarget moves and scales
 * the icon, and ShouldShow applies the conditions for visibility. The icon may outlast those
 * conditions for a minimum time, so that brief losses of the target don't make it flicker, but it
 * goes at once when its enemy leaves the scene. The opening time and the enemy last shown carry
 * this state between frames.
 */
#include "screens/inlevel/UILockTarget.h"

#include "core/app/GameSceneManager.h"
#include "core/events/EventDefine.h"
#include "engine/anim/AimController.h"
#include "engine/anim/AimSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"
#include "screens/inlevel/ScreenMarks.h"

using namespace EventDefine;

namespace {
// Keeps the divisor above zero in the icon's scale, even if the distance limit is set to 0.
constexpr float kDistanceEpsilon = 0.001f;

// Pooled enemies outlive their use, so a non-null pointer is not enough: the enemy must also be
// updating and active.
bool InScene(const EnemyRoleBase* _kEnemy) {
    return _kEnemy && _kEnemy->ValidInUpdate() && _kEnemy->gameObject()->ActiveInHierarchy();
}
}  // namespace

void UILockTarget::Awake() {
    UISystemBase<UILockTarget>::Awake();
    AddRegeistID<E_UIHUDOpenCloseLockTargetShow>(
        [this](E_UIHUDOpenCloseLockTargetShow e) { OpenOrCloseSelf(e.bOpen); });
    const engine::Transform* locked = transform()->Find("Locked");
    kMyLockICON =
        engine::Ref<engine::Image>(locked ? locked->gameObject()->GetComponent<engine::Image>() : nullptr);
    if (!kMyLockICON) {
        engine::Log::Error("没有找到 MyLockICON");
        return;
    }
    ShowMyLockICON(false);
}

void UILockTarget::Start() {
    UISystemBase<UILockTarget>::Start();
    // Copies the configured list into a set, which ShouldShow then searches by state.
    kNeedHideWhenPlayerInTheseStates.clear();
    kNeedHideWhenPlayerInTheseStates.insert(kNeedHideWhenPlayerInThisState.begin(),
                                            kNeedHideWhenPlayerInThisState.end());
}

// Returns true only when the visibility really changed. LateUpdate and HideIcon rely on this to
// stamp or clear the opening time once per change.
bool UILockTarget::ShowMyLockICON(bool _bShow) {
    engine::Image* icon = kMyLockICON.Get();
    if (!icon || icon->Enabled() == _bShow) {
        return false;
    }
    icon->SetEnabled(_bShow);
    return true;
}

bool UILockTarget::IconShown() const {
    const engine::Image* icon = kMyLockICON.Get();
    return icon && icon->Enabled();
}

EnemyRoleBase* UILockTarget::LiveLock(const RoleBodyShellMain& _kRole) {
    EnemyRoleBase* lock = _kRole.LockEnemyForAutoAim.Get();
    return InScene(lock) ? lock : nullptr;
}

engine::Transform* UILockTarget::CurrentLockTarget() const {
    const RoleBodyShellMain* role = RoleBodyShellMain::Current();
    const engine::AimController* aim = role ? role->MyAimControler() : nullptr;
    engine::Transform* target = aim ? aim->Target() : nullptr;
    if (!target) {
        return nullptr;
    }
    // A live lock wins and gives the enemy's own bullet target point, not the aim controller's
    // target.
    if (const EnemyRoleBase* lock = LiveLock(*role)) {
        return lock->BulletTargetTrans();
    }
    // A lock is still held but its enemy has left the scene, so there is nothing to follow.
    if (role->LockEnemyForAutoAim) {
        return nullptr;
    }
    engine::Transform* defaultPos = role->AimIKDefaultPos();
    // With no lock, just the default aim position is accepted. ShouldShow refuses that target, so
    // it moves the icon but never makes it appear.
    return target == defaultPos ? target : nullptr;
}

engine::Vec2 UILockTarget::GetLockedTransScreenPos(const engine::Transform* _kTransIn,
                                                   const engine::Camera* _kCameraWhichCapTransIn) {
    if (!_kTransIn || !_kCameraWhichCapTransIn) {
        return screen_marks::WorldToScreen(nullptr, {});
    }
    return screen_marks::WorldToScreen(_kCameraWhichCapTransIn, _kTransIn->Position());
}

void UILockTarget::FollowTarget(const engine::Transform& _kTarget, const RoleBodyShellMain& _kRole) {
    // The icon is not tested here; LateUpdate returns early when it is missing.
    engine::RectTransform* rect = kMyLockICON->Rect();
    if (!rect) {
        return;
    }
    const engine::Vec2 p = GetLockedTransScreenPos(&_kTarget, screen_marks::SceneCamera());
    const engine::Vec2 at = screen_marks::ScreenPointOf(rect);
    // Covers a fixed share of the remaining distance per call. At a factor of 0.25, an icon at 100
    // with its target at 200 moves to 125, then to 143.75; a factor of 1 jumps straight there.
    screen_marks::PlaceAt(rect, at + (p - at) * engine::math::Clamp01(fLerpForSwitchTarget));
    const float d = _kTarget.Position().z - _kRole.MyLogicPostion().z;
    // Distance counts along z alone. With a limit of 10, a target 20 ahead gives 10 / 20.001,
    // about half size, while targets at 10 or nearer keep full size.
    const float scale = d > fICONScallMinWhenDistanceMoreThan
                            ? fICONScallMinWhenDistanceMoreThan / (d + kDistanceEpsilon)
                            : 1.0f;
    const engine::Vec3 local = rect->transform()->LocalScale();
    rect->transform()->SetLocalScale({scale, scale, local.z});
}

bool UILockTarget::ShouldShow(const RoleBodyShellMain* _kRole, const engine::Transform* _kTarget) const {
    if (!_kRole || !_kTarget || !bOpenShowCloseBaseSwitch) {
        return false;
    }
    if (const AnimatorHelperMainPlayer* helper = _kRole->MyAnimatorHelperMain();
        helper && kNeedHideWhenPlayerInTheseStates.count(helper->MyCurrentMRAS) > 0) {
        return false;
    }
    // With a live lock, an enemy that is dead, flagged as hidden or in its hide state gets no
    // mark, even though it is still in the scene.
    if (const EnemyRoleBase* lock = LiveLock(*_kRole)) {
        const AnimatorHelperEnemyRoleBase* helper = lock->MyAnimatorHelper();
        if (lock->Dead() || lock->RealHideFlag() ||
            (helper && helper->MyCurrentS == PublicConst::ENEMY_STATE_TYPE::ENEMY_STATE_TYPE_E_HIDE)) {
            return false;
        }
    }
    const engine::AimController* aim = _kRole->MyAimControler();
    const engine::Transform* aimTarget = aim ? aim->Target() : nullptr;
    // Aiming at the default position means that nothing is targeted.
    return aimTarget && aimTarget != _kRole->AimIKDefaultPos();
}

bool UILockTarget::IconShouldShow() const {
    return ShouldShow(RoleBodyShellMain::Current(), CurrentLockTarget());
}

void UILockTarget::HideIcon() {
    kShownOverEnemy.Reset();
    if (ShowMyLockICON(false)) {
        // A negative value marks the icon as not open. It is written only when the icon was really
        // on.
        fLastOpenTime = -1.0f;
    }
}

void UILockTarget::LateUpdate() {
    if (!kMyLockICON) {
        return;
    }
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    if (!scenes || !scenes->CurrentInGameScene()) {
        HideIcon();
        return;
    }
    const RoleBodyShellMain* role = RoleBodyShellMain::Current();
    if (role) {
        // Refreshed before ShouldShow and the minimum-time check below, which both read it.
        bOpenShowCloseBaseSwitch = role->bAimShowBaseSwitch;
    }
    const engine::Transform* target = CurrentLockTarget();
    if (target) {
        // The role is valid here, because CurrentLockTarget returns a target only when there is a
        // current role. Moving comes before showing, so the icon's position is updated before it
        // appears.
        FollowTarget(*target, *role);
    }
    if (ShouldShow(role, target)) {
        if (ShowMyLockICON(true)) {
            fLastOpenTime = engine::Time::RealtimeSinceStartup();
        }
        if (EnemyRoleBase* lock = LiveLock(*role)) {
            // Remembered so that a later frame can tell that this enemy has gone, even after the
            // role has dropped its lock.
            kShownOverEnemy = engine::Ref<EnemyRoleBase>(lock);
        }
        return;
    }
    // The enemy it was shown over went back to its pool: nothing is left to point at.
    if (kShownOverEnemy && !InScene(kShownOverEnemy.Get())) {
        HideIcon();
        return;
    }
    const float shownFor = fLastOpenTime < 0.0f ? 0.0f : engine::Time::RealtimeSinceStartup() - fLastOpenTime;
    // Opened at 12.0 with a minimum of 0.5, the icon stays at 12.3 and may go after 12.5. Turning
    // the base switch off skips the wait.
    if (bOpenShowCloseBaseSwitch && shownFor <= fMinExistTimeForLockICON) {
        return;
    }
    HideIcon();
}
