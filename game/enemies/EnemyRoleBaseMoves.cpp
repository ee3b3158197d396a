// The enemy's movers, its move step with the ground and blocking rays, the fall test and the z pulls.
#include "core/app/ClientApp.h"
#include "core/data/PublicConst.h"
#include "core/foundation/motion/SpeedChargerUnit.h"
#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/RoleBodyShellMain.h"

#include <algorithm>

namespace {

// Dividing a zero vector by its length would give invalid components, so it comes back as zero;
// callers compare with kZero to detect that there is no direction.
engine::Vec3 NormalizedOrZero(const engine::Vec3& _v) {
    const float length = glm::length(_v);
    return length > 0.0f ? _v / length : engine::math::kZero;
}

constexpr engine::Vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr engine::Vec3 kUp{0.0f, 1.0f, 0.0f};
// Length of the upward ray in IfBelowBelowGround, which has to find the fall floor however far
// above the enemy it is.
constexpr float kBelowGroundUpRay = 99999.0f;

}  // namespace

std::shared_ptr<SpeedChargerUnitAt2_Bt_C> EnemyRoleBase::AddMover(float _fA, float _fB, float _fC, float _fBy,
                                                                  float _fTimeLen, const engine::Vec3& _vDir,
                                                                  engine::Transform* _kLockDst,
                                                                  const char* _strFailed) {
    // The enemy's own transform is passed only together with a lock target, so the mover gets both
    // or neither. The start time uses the same clock that OnUpdateEnemyMoveLogic later passes to
    // the manager.
    std::shared_ptr<SpeedChargerUnitAt2_Bt_C> mover =
        SpeedChargerUnitAt2_Bt_C::GenerateSingleSpeedChargerUnitAt2_Bt_C(
            engine::Time::RealtimeSinceStartup(), _fA, _fB, _fC, _fBy, _vDir, _fTimeLen, 0.0f, true,
            _kLockDst ? transform() : nullptr, _kLockDst);
    if (!mover) {
        engine::Log::Warning(_strFailed);
        return nullptr;
    }
    if (SpeedPluginsChargerManager* chargers = MySpeedPluginsChargerManager()) {
        chargers->AddSpeedChargerUnitBase(mover);
    }
    // The caller shares this object with the manager, so changes made to it after this return
    // still reach the running mover.
    return mover;
}

std::shared_ptr<SpeedChargerUnitAt2_Bt_C> EnemyRoleBase::StartMoveBy_ENEMY_MOVE_TYPE_DIR_PRE_SET(
    float _fA, float _fB, float _fC, float _fBy, float _fTimeLen, const engine::Vec3& _vDir) {
    return AddMover(_fA, _fB, _fC, _fBy, _fTimeLen, _vDir, nullptr,
                    "StartMoveBy_ENEMY_MOVE_TYPE_DIR_PRE_SET 生成失败");
}

std::shared_ptr<SpeedChargerUnitAt2_Bt_C> EnemyRoleBase::StartMoveBy_ENEMY_MOVE_TYPE_DIR_2_PLAYER(
    float _fA, float _fB, float _fC, float _fBy, float _fTimeLen) {
    // The direction is taken once, at the start. If the character moves afterwards, this mover
    // keeps its line, whereas the lock variant below is given the character's transform.
    return AddMover(_fA, _fB, _fC, _fBy, _fTimeLen, Face2MainPlayerDirOmitY(), nullptr,
                    "StartMoveBy_ENEMY_MOVE_TYPE_DIR_2_PLAYER 生成失败");
}

std::shared_ptr<SpeedChargerUnitAt2_Bt_C> EnemyRoleBase::StartMoveBy_ENEMY_MOVE_TYPE_DIR_LOCK_2_PLAYER(
    float _fA, float _fB, float _fC, float _fBy, float _fTimeLen) {
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    // The lock variant needs a transform to follow, so without a character no mover is made and
    // the caller must accept null.
    if (!hero) {
        engine::Log::Warning("StartMoveBy_ENEMY_MOVE_TYPE_DIR_LOCK_2_PLAYER 生成失败");
        return nullptr;
    }
    return AddMover(_fA, _fB, _fC, _fBy, _fTimeLen, {0.0f, 0.0f, 1.0f}, hero->transform(),
                    "StartMoveBy_ENEMY_MOVE_TYPE_DIR_LOCK_2_PLAYER 生成失败");
}

engine::Vec3 EnemyRoleBase::GetPresetMoveTypeMoveDir(ENEMY_MOVE_TYPE_DIR_PRE_SET_T _kChildType,
                                                     const engine::Vec3& _vSource) const {
    engine::Vec3 dir = _vSource;
    switch (_kChildType) {
        case ENEMY_MOVE_TYPE_DIR_PRE_SET_T::ENEMY_MOVE_TYPE_DIR_PRE_SET_T_MUTE_X:
            // Only z survives: (3, 2, -4) becomes (0, 0, -4) and is returned as (0, 0, -1).
            dir.x = 0.0f;
            dir.y = 0.0f;
            break;
        case ENEMY_MOVE_TYPE_DIR_PRE_SET_T::ENEMY_MOVE_TYPE_DIR_PRE_SET_T_X_RANDOM:
            if (engine::Random::Range(0, 2) == 0) {
                dir.x = -dir.x;
            }
            break;
        case ENEMY_MOVE_TYPE_DIR_PRE_SET_T::ENEMY_MOVE_TYPE_DIR_PRE_SET_T_GET_CLOSE_X:
            if (const RoleBodyShellMain* hero = RoleBodyShellMain::Current()) {
                const bool heroOnPlusX = hero->MyLogicPostion().x - CurrentPos().x > 0.0f;
                // Flips x only when it points away from the character. With the enemy at x 2, the
                // character at x 5 and dir.x -1, it becomes 1. At equal x the character counts as
                // being on the minus side.
                if ((heroOnPlusX && dir.x < 0.0f) || (!heroOnPlusX && dir.x > 0.0f)) {
                    dir.x = -dir.x;
                }
            }
            break;
        default:
            break;
    }
    // A source left with no length returns zero, for example when the x-muting case is given a
    // vector whose z is 0.
    return NormalizedOrZero(dir);
}

void EnemyRoleBase::OnHitBack2Move(float _fSpeed, float _fLength, const engine::Vec3& _vDir) {
    // The speed goes in as the third coefficient with the first two at zero, and _fLength is
    // handed over as the mover's time length.
    if (std::shared_ptr<SpeedChargerUnitAt2_Bt_C> mover =
            StartMoveBy_ENEMY_MOVE_TYPE_DIR_PRE_SET(0.0f, 0.0f, _fSpeed, 1.0f, _fLength, _vDir)) {
        // Bullet time is not to affect the knock-back. The flag can be set here, after the mover
        // was added, because the manager was given the same object.
        mover->IfAfftedByBulletTime = false;
    }
}

void EnemyRoleBase::StopAllMoveFromStateBehaviourBase() {
    if (SpeedPluginsChargerManager* chargers = MySpeedPluginsChargerManager()) {
        // Removes only movers whose ids are in the list. OnHitBack2Move does not put its mover
        // there, so a knock-back goes on when a state's moves are stopped.
        for (std::int32_t id : kAllMoveFromBehaviour) {
            chargers->RemoveSpeedChargerUnitBase(id);
        }
    }
    // Cleared even without a manager, so ExistValidMovementSIDFromBehaviour stops reporting the
    // old ids.
    kAllMoveFromBehaviour.clear();
}

void EnemyRoleBase::ClearAllEnemySpeedPlugins() {
    // Unlike the method above, this drops knock-backs too, but it leaves the id list alone;
    // OnBeforeReturn_MovePart calls both.
    if (SpeedPluginsChargerManager* chargers = MySpeedPluginsChargerManager()) {
        chargers->ClearAll();
    }
}

bool EnemyRoleBase::ExistValidMovementSIDFromBehaviour(std::int32_t _iID) const {
    return std::find(kAllMoveFromBehaviour.begin(), kAllMoveFromBehaviour.end(), _iID) !=
           kAllMoveFromBehaviour.end();
}

void EnemyRoleBase::OnUpdateEnemyMoveLogic() {
    // Must be stored before the step, because GetMoveDir measures every direction from it,
    // including the check after the move.
    LastPostion = CurrentPos();
    SpeedPluginsChargerManager* chargers = MySpeedPluginsChargerManager();
    if (!chargers) {
        return;
    }
    bool stepped = false;
    // The movers advance before the ground test, so their time also runs in the air, where the
    // displacement is thrown away.
    const engine::Vec3 displacement = chargers->OnUpdateMyContents(engine::Time::RealtimeSinceStartup(),
                                                                   engine::Time::DeltaTime(), stepped);
    if (OnGround()) {
        const engine::Vec3 target = LastPostion + displacement;
        engine::Vec3 dir = GetMoveDir(target);
        // With no displacement the rays look along -z. A zero direction would make WillCollid test
        // its three fixed sides instead.
        if (dir == engine::math::kZero) {
            dir = {0.0f, 0.0f, -1.0f};
        }
        // A blocked step is dropped whole; there is no sliding along the obstacle.
        if (!IfWillCollid2Checker(dir) && !IfWillCollid2Obstacle(dir)) {
            transform()->SetPosition(target);
        }
        // Movers survive only if the enemy really moved and there is still ground beside it. A
        // blocked or zero step leaves no direction, so it falls through to ClearAll just like
        // standing in the air or reaching an edge.
        if (IfCurrentMoveDirExistLeftOrRightOnGround()) {
            return;
        }
    }
    chargers->ClearAll();
}

engine::Vec3 EnemyRoleBase::GetMoveDir(const engine::Vec3& _vNow) const {
    return NormalizedOrZero(_vNow - LastPostion);
}

bool EnemyRoleBase::GroundRayFrom(const engine::Vec3& _vPos) const {
    // The ray starts half the check height above the position and runs the full height down, so it
    // covers as much above as below: 0.4 reaches from +0.2 to -0.2. Starting higher lets it hit
    // ground that the enemy has sunk into slightly.
    return UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(
        _vPos + engine::Vec3{0.0f, fCheckOnGroundHightDlt * 0.5f, 0.0f}, kDown,
        PublicConst::cStrLayer_Checker, PublicConst::cStrTag_CheckerGround, fCheckOnGroundHightDlt);
}

bool EnemyRoleBase::OnGround() const {
    return GroundRayFrom(CurrentPos());
}

bool EnemyRoleBase::IfOnBelowGround() const {
    // Finds the fall floor only within 0.1 above or below the enemy; one that has dropped further
    // is left to IfBelowBelowGround.
    return UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(
        CurrentPos() + engine::Vec3{0.0f, 0.1f, 0.0f}, kDown, PublicConst::cStrLayer_Checker,
        PublicConst::cStrTag_CheckerFallBelow, 0.2f);
}

bool EnemyRoleBase::IfBelowBelowGround() const {
    return UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(
        CurrentPos(), kUp, PublicConst::cStrLayer_Checker, PublicConst::cStrTag_CheckerFallBelow,
        kBelowGroundUpRay);
}

bool EnemyRoleBase::WillCollid(const engine::Vec3& _vDir, float _fLength, const char* _strLayer) const {
    // The start height follows the ray length, so raising a check distance also lifts the ray: a
    // length of 1 starts 0.5 up, and 2 starts 1 up.
    const engine::Vec3 from = CurrentPos() + engine::Vec3{0.0f, _fLength * 0.5f, 0.0f};
    if (_vDir != engine::math::kZero) {
        return UT_Helper::IfExistHitByGivenSrcPointDirAndLayer(from, _vDir, _strLayer, _fLength);
    }
    // Without a direction, a hit to the left, to the right or along +z counts. The list is built
    // once and shared by all enemies.
    static const std::vector<engine::Vec3> kSides{
        {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    return UT_Helper::IfExistHitByGivenSrcPointDirAndLayer_Dirs(from, &kSides, _strLayer, _fLength);
}

bool EnemyRoleBase::IfWillCollid2Checker(const engine::Vec3& _vDir) const {
    return WillCollid(_vDir, fCheckCheckerDlt, PublicConst::cStrLayer_Checker);
}

bool EnemyRoleBase::IfWillCollid2Obstacle(const engine::Vec3& _vDir) const {
    return WillCollid(_vDir, fCheckObstacleDlt, PublicConst::cStrLayer_Obstacles);
}

bool EnemyRoleBase::IfCurrentMoveDirExistLeftOrRightOnGround() const {
    const engine::Vec3 dir = GetMoveDir(CurrentPos());
    if (dir == engine::math::kZero) {
        return false;
    }
    const float side = PublicConst::kInstance ? PublicConst::kInstance->fDistanceCheckForLRMove2OffGround
                                              : PublicConst{}.fDistanceCheckForLRMove2OffGround;
    // Probes on the side the step went to: at x 2 with a side distance of 0.3, a step towards +x
    // tests the ground at 2.3. A step with no x part is tested on the minus side.
    const float sign = dir.x > 0.0f ? 1.0f : -1.0f;
    return GroundRayFrom(CurrentPos() + engine::Vec3{sign * side, 0.0f, 0.0f});
}

void EnemyRoleBase::OnLoopChargeOnBelowGroundDeath() {
    const float now = engine::Time::RealtimeSinceStartup();
    // A negative stamp means that no check has been made yet, so the first call is not held back
    // by the interval.
    if (fLastTimeCheckOnBelowGroundDeath >= 0.0f &&
        now - fLastTimeCheckOnBelowGroundDeath < cfFallCheckInterval) {
        return;
    }
    // Stamped before the tests, so an enemy that is dead or on the ground also waits a full
    // interval before its next rays.
    fLastTimeCheckOnBelowGroundDeath = now;
    if (Dead() || OnGround()) {
        return;
    }
    // The two rays complement each other: one catches the enemy at the fall floor, the other
    // catches it after it has dropped through between two checks.
    if (IfOnBelowGround() || IfBelowBelowGround()) {
        KillSelf(ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_FALL);
    }
}

// ---- Z protection
// -------------------------------------------------------------------------------------------

void EnemyRoleBase::OnLoopZPostionProtection() {
    if (bIfIAmBoss) {
        OnLoopChargeBossZPostionProtection();
    } else {
        OnLoopChargeNonBossZPostionProtection();
    }
}

void EnemyRoleBase::StepZPull(float _fLead) {
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    if (!hero) {
        return;
    }
    // Once the time limit is reached the flag drops and this call moves nothing. For a non-boss
    // the next pull can then start again by itself.
    if (engine::Time::RealtimeSinceStartup() - ZPostionDltMoveStartTime >= fZPostionProtectionTimeLimit) {
        ZPostionDltMoveStarted = false;
        return;
    }
    const engine::Vec3 target = hero->MyBasePostion() + engine::Vec3{0.0f, 0.0f, _fLead};
    // A fraction of the remaining distance per call, not scaled by delta time. With the target at
    // z 12, the enemy at 0 and 0.25, z goes to 3 and then 5.25. The x is drawn to the character's
    // as well, and y stays.
    const float t = std::clamp(fZPostionProtectionLerpSpeed, 0.0f, 1.0f);
    engine::Vec3 p = CurrentPos();
    p.x += (target.x - p.x) * t;
    p.z += (target.z - p.z) * t;
    transform()->SetPosition(p);
}

void EnemyRoleBase::OnLoopChargeNonBossZPostionProtection() {
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    if (!hero || !bZPostionProtection) {
        return;
    }
    if (!ZPostionDltMoveStarted) {
        // The pull starts once the enemy is level with the character in z or behind it. This call
        // only arms it; movement begins with the next one.
        if (CurrentPos().z <= hero->MyLogicPostion().z) {
            ZPostionDltMoreThanMain = std::fabs(fZPostionProtectionZDltWhileNotBoss);
            ZPostionDltMoveStartTime = engine::Time::RealtimeSinceStartup();
            ZPostionDltMoveStarted = true;
        }
        return;
    }
    StepZPull(ZPostionDltMoreThanMain);
}

// A boss pull never starts from its position. ChargeActivateZPostionDltMoreThanMainForBoss has to
// set the flag first.
void EnemyRoleBase::OnLoopChargeBossZPostionProtection() {
    if (!RoleBodyShellMain::Current() || !bIfIAmBoss || !bZPostionProtectionForBoss ||
        !ZPostionDltMoveStarted) {
        return;
    }
    StepZPull(ZDltWhenBossEnter2BTMoreThanMainPlayer);
}

void EnemyRoleBase::ChargeActivateZPostionDltMoreThanMainForNormal() {
    if (!bZPostionProtection) {
        return;
    }
    // Starts the pull at once, without the position test, and keeps the size of the lead already
    // stored, made positive.
    ZPostionDltMoreThanMain = std::fabs(ZPostionDltMoreThanMain);
    ZPostionDltMoveStartTime = engine::Time::RealtimeSinceStartup();
    ZPostionDltMoveStarted = true;
}

void EnemyRoleBase::SetBossDltWhenBossEnter2BTMoreThanMainPlayer(float _fLead) {
    if (!bIfIAmBoss) {
        return;
    }
    // A positive fixed lead wins and _fLead is ignored. Otherwise the given lead is enlarged: with
    // an addition of 0.5 and a lead of 4 the result is 6.
    ZDltWhenBossEnter2BTMoreThanMainPlayer = fZPostionProtectionStaticForBoss > 0.0f
                                                 ? fZPostionProtectionStaticForBoss
                                                 : (1.0f + fZPostionProtectionAddByForBoss) * _fLead;
}

void EnemyRoleBase::ChargeActivateZPostionDltMoreThanMainForBoss() {
    if (!bIfIAmBoss) {
        return;
    }
    // Only the clock and the flag are set, so the lead should be given through
    // SetBossDltWhenBossEnter2BTMoreThanMainPlayer beforehand; otherwise the pull uses whatever
    // was stored last. Calling it during a pull restarts the time limit.
    ZPostionDltMoveStartTime = engine::Time::RealtimeSinceStartup();
    ZPostionDltMoveStarted = true;
}

void EnemyRoleBase::OnBeforeReturn_MovePart() {
    // Both calls are needed, since this one empties the id list and the next drops the remaining
    // movers. The resets after them keep a reused enemy from carrying on an old pull or measuring
    // a direction from its former place.
    StopAllMoveFromStateBehaviourBase();
    ClearAllEnemySpeedPlugins();
    LastPostion = engine::math::kZero;
    LastFace2 = engine::math::kZero;
    ZPostionDltMoreThanMain = 0.0f;
    ZPostionDltMoveStartTime = -1.0f;
    ZPostionDltMoveStarted = false;
    ZDltWhenBossEnter2BTMoreThanMainPlayer = 0.0f;
}
