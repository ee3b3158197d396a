// One step of a bullet: the delay, the life, the move with its obstacle rays, and the target rays.
#include "core/events/EventManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/combat/BulletsBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Runs one step in a fixed order: wait out the delay, age, end if time or HP is used up, spin,
// move, then look for a target. OnMove answering false ends the bullet. A target hit ends it too,
// unless the target does not stop it and it uses HP and has some left.
void BulletsBase::OnUpdate(float fDlt) {
    if (!ValidInUpdate() || gameObject()->IsDestroyQueued()) {
        return;
    }
    // The position before the move: the forward, side and inside checks of this step all start
    // here.
    LastFramePos = MyLogicPos();
    if (bPaused) {
        return;
    }
    // A negative time factor counts as 0, so the bullet stands still instead of ageing backwards.
    const float d = std::max(fTimeScall, 0.0f) * fDlt;
    OnUpdate2StartGravitySupport();
    // A negative delay means none. Waiting does not add to TimeUseTotal, so the delay does not
    // shorten the life. With a delay of 0.05 and steps of 0.02, three steps are spent waiting
    // (0.02, 0.04, 0.06) and the fourth goes on.
    if (StartMoveTimeCauseOfDelayMove >= 0.0f && StartMoveTimeCauseOfDelayMove > TotalWaitCauseOfDelay) {
        TotalWaitCauseOfDelay += d;
        return;
    }
    TimeUseTotal += d;
    if (bDuringTheCampaignUseCanisterShot) {
        timer += d;
    }
    if (TimeEnded() || HPEnded()) {
        EndBulletLife();
        return;
    }
    OnDoSelfDirRotation(d);
    if (OnMove(d, true)) {
        bool stop = false;
        if (!OnHitCheck(d, stop, true)) {
            return;
        }
        if (!stop && bMyUsingHPIni && fMyHPRunningTime > 0.0f) {
            return;
        }
    }
    EndBulletLife();
}

// The bomb and the split bullets come first, while the bullet is still in place to give them its
// position and direction. A bullet set to bomb when it hits gets that bomb from OnHitCheck
// instead.
void BulletsBase::EndBulletLife() {
    // A hit handler may have taken the bullet away already.
    if (!ValidInUpdate()) {
        return;
    }
    if (bCouldBombSelf && !bWhenHitBombSelf) {
        BulletBombSelf();
    }
    if (bUseDieCanisterShot) {
        StartCanisterShot();
    }
    ActivateMyEffectObject(false);
    DestroyBulletSelf();
}

void BulletsBase::DestroyBulletSelf() {
    DestroySelf(2.0f, false, false);
}

// Answers false when an obstacle blocks the path or a handler has taken the bullet away, and true
// for a flying or still waiting bullet. The moved position is written only when the path is clear,
// so a blocked bullet does not end up behind the obstacle.
bool BulletsBase::OnMove(float fDlt, bool bAnnounce) {
    if (!CouldStartMoveCauseOfDelayMove()) {
        ActivateMyEffectObject(false);
        return true;
    }
    engine::Transform* self = transform();
    // Done on the first step past the delay: the bullet starts from where the muzzle is now, not
    // from where it was at the shot.
    if (!CouldStartMoveCauseOfDelayMoveKey) {
        // A muzzle that has gone (or is a bullet back in its pool) leaves the bullet where it was made.
        if (const engine::Transform* muzzle = MyRealStartPosFromTransform.Get(); !NotLive(muzzle)) {
            MyLogicPos(muzzle->Position());
        }
        ActivateMyEffectObject(true);
        CouldStartMoveCauseOfDelayMoveKey = true;
    }
    engine::Vec3 pos = MyLogicPos();
    if (!LookAtKey) {
        self->LookAt(pos + kFlyDirValue);
        LookAtKey = true;
    }
    bStartedMoveAlready = true;

    engine::Transform* target = LiveLockTarget();
    if (target) {
        bool reAim = false;
        // The countdown starts at the pause and only falls, so a timer more than 100 above it was
        // set elsewhere and means aim at once. Otherwise the aim is renewed each time the timer
        // drops below 0.
        if (fLockTargetTimer > fLockTargetDirRefreshPause + 100.0f) {
            reAim = true;
        } else {
            fLockTargetTimer -= fDlt;
            reAim = fLockTargetTimer < 0.0f;
        }
        if (reAim) {
            fLockTargetTimer = fLockTargetDirRefreshPause;
            kLockTargetDir = engine::math::Normalized(target->Position() - pos);
        }
        // Such a bullet is put straight onto its destination, and only while it has a live target.
        // It makes no move of its own afterwards, so move stays zero below.
        if (bUseDestArrivedAtOnce) {
            MyLogicPos(kDestArrivedAtOnce);
            kFlyDirValue = engine::math::kForward;
            pos = kDestArrivedAtOnce;
        }
    }

    engine::Vec3 move{0.0f, 0.0f, 0.0f};
    engine::Vec3 rayDir;
    float rayLength;
    // With no movement to derive a ray from, direction and length come from fixed settings.
    if (bUseDestArrivedAtOnce) {
        rayDir = engine::math::Normalized(kVector3ProtectionForStaticBullet);
        rayLength = fUseDestArrivedAtOnceDistanceCheck;
    } else {
        if (fFlySpeedAbs > fMaxFlySpeed) {
            fFlySpeedAbs = fMaxFlySpeed;
        }
        float speed = fFlySpeedAbs;
        if (target) {
            // Turns by a share of the difference: 0.25 from (1, 0, 0) toward (0, 0, 1) gives
            // (0.75, 0, 0.25). The result is not normalized, so its length also scales the move.
            kFlyDirValue += (kLockTargetDir - kFlyDirValue) * engine::math::Clamp01(fDirLerpForLockTarget);
            self->LookAt(pos + kFlyDirValue);
            // A pause of 0 would divide by zero: such a bullet re-aims every step at full speed.
            if (bIfUseSpeedDownWhenLockTarget && fLockTargetDirRefreshPause > 0.0f) {
                // Slows down as the next aim draws near, but not below a share of the full speed.
                // With speed 10, pause 2, timer 0.5 and a share of 0.3 the first term is 2.5 and
                // the floor 3, so 3 is used.
                speed = std::max(speed * fLockTargetTimer / fLockTargetDirRefreshPause,
                                 fSpeedDownPerMinWhenLockTarget * fFlySpeedAbs);
            }
        }
        move = kFlyDirValue * (speed * fDlt);
        if (const float lift = OnRefreshCurrentParabolicCaculatedDlt(); lift != 0.0f) {
            move += engine::math::Normalized(kParabolicDir) * lift;
        }
        move += OnDoPeriodicVibration(fDlt);
        // The rays cover the step about to be made, lift and swing included, before the position
        // changes.
        rayDir = GetFlyDir(pos + move, LastFramePos);
        rayLength = CurrentCheckDistance(pos + move, LastFramePos);
    }

    engine::RaycastHit hit;
    if (!PathHit(rayDir, rayLength, pos + move, iObstaclesMask, hit)) {
        MyLogicPos(pos + move);
        InFlightCanisterShot();
        return true;
    }
    if (bMyUsingHPIni && fMyHPRunningTime > 0.0f) {
        // Takes off the HP plus one, so whatever was left ends at -1: 5 - 6 = -1. An obstacle uses
        // up a bullet at once, however much HP it had.
        fMyHPRunningTime -= std::abs(fMyHPRunningTime + 1.0f);
        OnKilled2Do();
    }
    const engine::GameObject* obj = hit.gameObject();
    const int layer = obj ? obj->Layer() : -1;
    if (bAnnounce) {
        EventManager::Call(EventDefine::E_BulletHitObstacles(engine::Ref<BulletsBase>(this), hit));
        // The handlers have just run and may have removed the bullet, in which case its effects
        // must not be touched any more.
        if (!ValidInUpdate()) {
            return false;
        }
    }
    PlayHitEffect(GetLayerEffect(layer), hit.point);
    ActivateMyEffectObject(false);
    if (bIfHideShowAfterHit) {
        OnChargeHideShowAfterHit(false);
    }
    return false;
}

// Answers true only for a newly hit target. bStop then tells that the target's tag stops the
// bullet, or that a handler took it away. The position is the one OnMove has just written, so this
// must run after it.
bool BulletsBase::OnHitCheck(float fDlt, bool& bStop, bool bAnnounce) {
    (void)fDlt;
    bStop = false;
    if (TargetLayersHSET.empty()) {
        return false;
    }
    const engine::Vec3 pos = MyLogicPos();
    engine::Vec3 rayDir;
    float rayLength;
    if (bUseDestArrivedAtOnce) {
        rayDir = kVector3ProtectionForStaticBullet;
        rayLength = fUseDestArrivedAtOnceDistanceCheck;
    } else {
        rayDir = GetFlyDir(pos, LastFramePos);
        rayLength = CurrentCheckDistance(pos, LastFramePos);
    }
    engine::RaycastHit hit;
    // The overlap test is the last resort, tried when no ray finds anything.
    if (!PathHit(rayDir, rayLength, pos, iTargetMask, hit) && !StartsInsideTarget(rayDir, iTargetMask, hit)) {
        return false;
    }
    const engine::GameObject* obj = hit.gameObject();
    if (!obj) {
        return false;
    }
    const int id = obj->GetInstanceID();
    // Only the latest target is remembered. A bullet passing through one target over several steps
    // hits it once, while the sequence A, B, A counts as three hits.
    if (id == LastHitCheckTargetSID) {
        return false;
    }
    LastHitCheckTargetSID = id;
    // Read before the announcement: a handler may take the target away.
    const int layer = obj->Layer();
    const bool stop = std::find(kStopTheBulletTags.begin(), kStopTheBulletTags.end(), obj->Tag()) !=
                      kStopTheBulletTags.end();
    // The abs makes the cost a loss even if it is configured negative. OnKilled2Do runs on the hit
    // that brings the HP to 0 or below, and not again, since a used-up bullet skips this block.
    if (bMyUsingHPIni && fMyHPRunningTime > 0.0f) {
        fMyHPRunningTime -= std::abs(fCastSelfHPOnce);
        if (fMyHPRunningTime <= 0.0f) {
            OnKilled2Do();
        }
    }
    if (bAnnounce) {
        EventManager::Call(EventDefine::E_BulletHitTarget(engine::Ref<BulletsBase>(this), id));
        if (!ValidInUpdate()) {
            bStop = true;
            return true;
        }
        // Placed after the validity test, so a bullet removed by a handler sets off no bomb.
        if (bCouldBombSelf && bWhenHitBombSelf) {
            BulletBombSelf();
        }
    }
    PlayHitEffect(GetLayerEffect(layer), hit.point);
    ActivateMyEffectObject(false);
    bStop = stop;
    if (!bStop) {
        // Only a bullet that was not stopped looks for a next target, and OnUpdate lets it fly
        // there only while it has HP left. The counter rises only when a target is found, and the
        // new direction is level because its height is dropped.
        if (bUseChainMode && !automaticAcquisitionLockTarget && iCurrentChainAttackNumber < iMaxChianNum &&
            FunctionSearchChainEnemy) {
            const engine::Transform* next =
                FunctionSearchChainEnemy(this, ObstaclesLayersHSET, fChainAttackDistanceSerachDistance, true);
            if (!NotLive(next)) {
                const engine::Vec3 at = next->Position();
                const engine::Vec3 v = engine::math::Normalized(at - pos);
                kFlyDirValue = {v.x, 0.0f, v.z};
                transform()->LookAt({at.x, 0.0f, at.z});
                ++iCurrentChainAttackNumber;
            }
        }
        if (bUseCanisterShot) {
            StartCanisterShot();
        }
    }
    // A bullet that uses HP and still has some stays visible, since it flies on.
    if ((bIfHideShowAfterHit || bStop) && (!bMyUsingHPIni || fMyHPRunningTime <= 0.0f)) {
        OnChargeHideShowAfterHit(false);
    }
    return true;
}

// Answers zero before the first move. Later, a bullet that did not change place gets the fallback
// direction, so its rays still point somewhere.
engine::Vec3 BulletsBase::GetFlyDir(const engine::Vec3& kCurrent, const engine::Vec3& kLast) const {
    if (!bStartedMoveAlready) {
        return engine::math::kZero;
    }
    const engine::Vec3 dir = engine::math::Normalized(kCurrent - kLast);
    return dir == engine::math::kZero ? kVector3ProtectionForStaticBullet : dir;
}

float BulletsBase::CurrentCheckDistance(const engine::Vec3& kCurrent, const engine::Vec3& kLast) const {
    return std::max(engine::math::Distance(kCurrent, kLast) * fCheckDistanceBy, fMinCheckDistance);
}

// Tries the forward ray, then the side rays, then the ray back from the end point, and stops at
// the first that hits. The result is therefore the first found, not the nearest of all. An empty
// mask hits nothing.
bool BulletsBase::PathHit(const engine::Vec3& kDir, float fLength, const engine::Vec3& kBackFrom,
                          std::uint32_t iMask, engine::RaycastHit& kHit) const {
    if (iMask == 0) {
        return false;
    }
    return UT_Helper::GetFirstHitByGivenSrcPointDirAndLayerMask(LastFramePos, kDir, iMask, fLength, kHit) ||
           SelectiveDirectionDetection(kHit, iMask) ||
           (bUseOPSiteCheck &&
            UT_Helper::GetFirstHitByGivenSrcPointDirAndLayerMask(kBackFrom, -kDir, iMask, fLength, kHit));
}

bool BulletsBase::SelectiveDirectionDetection(engine::RaycastHit& kHit, std::uint32_t iMask) const {
    if (!bUseVolumeOfCollision) {
        return false;
    }
    const engine::Transform* self = transform();
    // The order up, down, left, right must match the slots of bUseVolumeOfCollisionDirection,
    // which hold the ray lengths; a length of 0 switches that side off.
    const engine::Vec3 dirs[4] = {self->Up(), -self->Up(), -self->Right(), self->Right()};
    for (int i = 0; i < 4; ++i) {
        const float length = bUseVolumeOfCollisionDirection[i];
        if (length != 0.0f && UT_Helper::GetFirstHitByGivenSrcPointDirAndLayerMask(LastFramePos, dirs[i],
                                                                                   iMask, length, kHit)) {
            return true;
        }
    }
    return false;
}

namespace {
constexpr float kInsideProbeRadius = 0.01f;  // a point, as far as the physics shapes care
}  // namespace

bool BulletsBase::StartsInsideTarget(const engine::Vec3& kDir, std::uint32_t iMask,
                                     engine::RaycastHit& kHit) const {
    if (iMask == 0 || !bStartedMoveAlready) {
        return false;
    }
    // One scratch list for every bullet: the step runs on the main thread only.
    static std::vector<engine::Ref<engine::Collider>> found;
    if (engine::Physics::OverlapSphere(LastFramePos, kInsideProbeRadius, found, iMask) == 0) {
        return false;
    }
    for (const engine::Ref<engine::Collider>& c : found) {
        const engine::Collider* collider = c.Get();
        // Only a target still ahead counts: a bullet leaving a shell it was fired inside flies on.
        if (collider && glm::dot(collider->GetBounds().center - LastFramePos, kDir) > 0.0f) {
            // No ray produced this hit, so only the point and the collider are filled in; the
            // other fields keep their defaults.
            kHit = engine::RaycastHit{};
            kHit.point = LastFramePos;
            kHit.collider = c;
            return true;
        }
    }
    return false;
}
