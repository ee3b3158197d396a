// The one projectile of the game, for the main character's guns and every enemy alike; its template's
// values decide how it behaves. Each step it waits out its start delay, flies (straight, steering onto a
// locked target, along a parabola, swinging, or falling under physics gravity), tests the path it just
// flew with rays against its obstacle layers and then its target layers, announces what it hit, plays
// the hit effect and sound, spends penetration points, may turn to a further target, split or explode,
// and at the end of its life goes back to its pool. Damage is counted by the receivers of the hit events.
//
// Targets and muzzles are held by weak handle: one destroyed or parked in its pool is dropped.
#pragma once

#include "core/data/BombRecords.h"
#include "core/events/EventDefineCombat.h"
#include "core/foundation/pools/BaseObject.h"
#include "core/foundation/util/VectorInt32.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {
class ParticleSystem;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace engine
class WeaponBase;

class BulletsBase : public BaseObject {
public:
    using LayerSet = std::unordered_set<std::string>;
    using EffectPair = std::pair<std::string, std::string>;  // hit effect, hit sound
    // Plays a hit effect or sound by name at a world position.
    using PlayAtAction = std::function<void(const std::string&, const engine::Vec3&)>;
    // (bullet, layers, search value, farthest) -> the target found, or null.
    using SearchTargetFunction =
        std::function<engine::Transform*(BulletsBase*, const LayerSet&, float, bool)>;
    // (start delay, template name, start node, direction, time factor) -> the new bullet, or null.
    using GenerateBulletFunction = std::function<BulletsBase*(float, const std::string&, engine::Transform*,
                                                              const engine::Vec3&, float)>;

    // What an enemy keeps of each bullet it fires, recycled through one pool for the whole run.
    class cBulletRunningInfoAfterHitTarget {
    public:
        int iBulletSID = -1;  // the bullet's MyLocalSID; -1 when free
        float fBulletHurt = 0.0f;
        bool bBulletPenetrable = false;  // the bullet was in HP mode
    };
    using HitRecord = std::unique_ptr<cBulletRunningInfoAfterHitTarget>;

    static constexpr float fMaxFlySpeed = 1200.0f;
    static constexpr int kHitRecordPoolSize = 512;

    // ---- Life (authored, then run time) ----------------------------------------------------------------
    float fLifeTimeIni = 3.0f;                       // game seconds, from the first step after the delay
    float StartTime = -1.0f;                         // real time at firing; > 0 means fired
    float TimeUseTotal = 0.0f;                       // game seconds flown
    float fTimeScall = 1.0f;                         // factor on every step; below 0 counts as 0
    bool bPaused = false;                            // a paused bullet does not step
    float StartMoveTimeCauseOfDelayMove = -1.0f;     // start delay in game seconds; < 0: none
    float TotalWaitCauseOfDelay = 0.0f;              // game seconds waited so far
    bool CouldStartMoveCauseOfDelayMoveKey = false;  // snapped to the muzzle
    bool LookAtKey = false;                          // faced its direction once this use
    bool bStartedMoveAlready = false;                // has moved at least once

    // ---- Flight ----------------------------------------------------------------------------------------
    float fFlySpeedAbs = 30.0f;                   // units per game second, capped at fMaxFlySpeed
    engine::Vec3 kFlyDirValue{0.0f, 0.0f, 1.0f};  // not normalised again after steering
    bool automaticAcquisitionLockTarget = false;  // the gun picks the target; such bullets never chain
    float automaticAcquisitionLockTargetRange = 20.0f;
    float fLockTargetDirRefreshPause = 0.4f;        // seconds between re-aims
    bool bIfUseSpeedDownWhenLockTarget = true;      // slow down between re-aims
    float fSpeedDownPerMinWhenLockTarget = 0.4f;    // the slowest share of fFlySpeedAbs
    float fDirLerpForLockTarget = 0.2f;             // share of the turn to the aim per step
    float fLockTargetTimer = 9999.0f;               // to the next re-aim; far above the pause: at once
    engine::Vec3 kLockTargetDir{0.0f, 0.0f, 0.0f};  // unit vector to the target at the last re-aim
    bool bUseDestArrivedAtOnce = false;             // jump to kDestArrivedAtOnce instead of flying
    engine::Vec3 kDestArrivedAtOnce{0.0f, 0.0f, 0.0f};
    engine::Vec3 kVector3ProtectionForStaticBullet{0.0f, 0.0f, 0.0f};  // ray direction when not moving
    float fUseDestArrivedAtOnceDistanceCheck = 1.0f;

    // ---- Hit tests -------------------------------------------------------------------------------------
    std::vector<std::string> kTargetLayers;
    std::vector<std::string> kTargetEffectForLayers;
    std::vector<std::string> kTargetSoundOnHitForLayers;
    std::vector<std::string> kObstaclesLayers;
    std::vector<std::string> kTargetEffectForObstaclesLayers;
    std::vector<std::string> kTargetSoundOnHitForObstaclesLayers;
    LayerSet TargetLayersHSET;                                  // the distinct non-empty target layers
    LayerSet ObstaclesLayersHSET;                               // the distinct non-empty obstacle layers
    std::unordered_map<std::string, EffectPair> kLayerEffects;  // both lists; obstacles win
    static inline const EffectPair kPairStringEmpty{"", ""};
    std::vector<std::string> kStopTheBulletTags;  // tags that always stop the bullet
    int LastHitCheckTargetSID = -1;               // the same object is not hit twice in a row
    engine::Vec3 LastFramePos{0.0f, 0.0f, 0.0f};  // position at the start of the step: the rays' origin
    bool bFirstSetLastFramePos = false;
    engine::Ref<engine::Transform> MyRealStartPosFromTransform;  // the muzzle it starts from
    float fCheckDistanceBy = 1.2f;                               // ray length per step length
    float fMinCheckDistance = 0.1f;
    bool bUseOPSiteCheck = false;        // also a ray backwards from the new position
    bool bUseVolumeOfCollision = false;  // side rays when the forward ray misses
    engine::Vec4 bUseVolumeOfCollisionDirection{0.0f, 0.0f, 0.0f, 0.0f};  // up, down, left, right lengths
    PlayAtAction ActionPlayHitEffect;
    PlayAtAction ActionPlayHitSoundEffect;
    std::vector<engine::Ref<engine::ParticleSystem>> kMyAllParticleSystem;  // the trail
    bool bIfHideShowAfterHit = true;
    std::vector<engine::Ref<engine::Renderer>> kMyAllRenderer;

    // ---- Penetration -----------------------------------------------------------------------------------
    bool bMyUsingHPIni = false;  // HP mode: passes through targets until the HP runs out
    float fMyHP = -1.0f;
    float fMyHPRunningTime = 0.0f;
    float fCastSelfHPOnce = 1.01f;  // HP per target hit
    float POWRateDMG = 1.0f;        // power rate the targets' damage formulas apply

    // ---- Chain -----------------------------------------------------------------------------------------
    bool bUseChainMode = false;
    int iMaxChianNum = -1;
    float fChainAttackDistanceSerachDistance = 20.0f;
    int iCurrentChainAttackNumber = 0;
    SearchTargetFunction FunctionSearchChainEnemy;

    // ---- Gun -------------------------------------------------------------------------------------------
    int SIDGun = 0;  // serial id of the firing gun

    // ---- Split -----------------------------------------------------------------------------------------
    bool bUseCanisterShot = false;     // at every target hit that does not stop it
    bool bUseDieCanisterShot = false;  // when it ends
    std::string CanisterShotType = "EnemyBullet_Circle1";
    int CanisterShotNum = -1;
    int CanisterShotNumScatteringAngle = 180;        // random yaw within ± this many degrees
    bool bDuringTheCampaignUseCanisterShot = false;  // sweep bullets sideways in flight
    float DuringTheCampaignCanisterShot = 0.1f;      // seconds between sweeps
    int DuringTheCampaignCanisterShotNumScatteringAngle = 180;
    int DuringTheCampaignCanisterShotNumScatteringAngleInterval = 25;
    float timer = 0.0f;
    float CanisterShotTheCurrentAngle = 0.0f;
    GenerateBulletFunction FuncGenerateAnotherBullet;

    // ---- Self bomb -------------------------------------------------------------------------------------
    bool bCouldBombSelf = false;
    bool bWhenHitBombSelf = true;  // at each target hit; otherwise when it ends
    int iBombBaseIniID = 0;
    bool bIfBombUnitsCoreSame = true;  // every unit asks for iBombBaseIniID, else base + index
    std::vector<std::shared_ptr<cBulletBombIniUnit>> kBombCoreIniUnits;
    std::shared_ptr<std::vector<EventDefine::GroupBombUnit>> kBombUnitsCacheTemp;

    // ---- Gravity ---------------------------------------------------------------------------------------
    bool bUseGravityPart = false;
    float fMass = 1.0f;
    float fYSpeedForGravityPart = 0.0f;  // upward launch speed
    engine::Ref<engine::Rigidbody> kMyRigbody;
    bool bHandledGravitySupport = false;  // the launch speed was given in this use
    float fGravitySpeedWhenPaused = 0.0f;

    // ---- Parabola --------------------------------------------------------------------------------------
    bool bUseParabolicPart = false;
    float fA = 0.0f;
    float fB = 0.0f;
    float fC = 0.0f;
    engine::Vec3 kParabolicDir{0.0f, 1.0f, 0.0f};
    float fCaculatedValueForParabolicLastFrame = 0.0f;

    // ---- Swing -----------------------------------------------------------------------------------------
    bool bUseBulletPeriodicVibration = false;
    PublicLib::Vector3Int32 kPeriodicVibrationDir;  // weights of world right, own up, own forward
    bool bUseSin = true;
    float fSpeedBulletPeriodicVibration = 120.0f;  // degrees per game second
    float fBulletPeriodicVibrationR = 1.0f;
    float fPeriodicVibrationStartT = -1.0f;

    // ---- Spin ------------------------------------------------------------------------------------------
    bool bRotateAroundSelfAix = false;                // excludes the swing
    PublicLib::Vector3Int32 kRotateAroundSelfAixDir;  // own right, up, forward take part when non-zero
    float fDirRotateAroundAixSpeed = 0.0f;            // degrees per game second

    SB_COMPONENT_DERIVED(
        BulletsBase, BaseObject, fLifeTimeIni, fFlySpeedAbs, kFlyDirValue, automaticAcquisitionLockTarget,
        automaticAcquisitionLockTargetRange, fLockTargetDirRefreshPause, bIfUseSpeedDownWhenLockTarget,
        fSpeedDownPerMinWhenLockTarget, fDirLerpForLockTarget, bUseDestArrivedAtOnce, kDestArrivedAtOnce,
        kVector3ProtectionForStaticBullet, fUseDestArrivedAtOnceDistanceCheck, kTargetLayers,
        kTargetEffectForLayers, kTargetSoundOnHitForLayers, kObstaclesLayers, kTargetEffectForObstaclesLayers,
        kTargetSoundOnHitForObstaclesLayers, kStopTheBulletTags, fCheckDistanceBy, fMinCheckDistance,
        bUseOPSiteCheck, bUseVolumeOfCollision, bUseVolumeOfCollisionDirection, bIfHideShowAfterHit,
        bMyUsingHPIni, fMyHP, fCastSelfHPOnce, POWRateDMG, bUseChainMode, iMaxChianNum,
        fChainAttackDistanceSerachDistance, bUseCanisterShot, bUseDieCanisterShot, CanisterShotType,
        CanisterShotNum, CanisterShotNumScatteringAngle, bDuringTheCampaignUseCanisterShot,
        DuringTheCampaignCanisterShot, DuringTheCampaignCanisterShotNumScatteringAngle,
        DuringTheCampaignCanisterShotNumScatteringAngleInterval, bCouldBombSelf, bWhenHitBombSelf,
        iBombBaseIniID, bIfBombUnitsCoreSame, kBombCoreIniUnits, bUseGravityPart, fMass,
        fYSpeedForGravityPart, bUseParabolicPart, fA, fB, fC, kParabolicDir, bUseBulletPeriodicVibration,
        kPeriodicVibrationDir, bUseSin, fSpeedBulletPeriodicVibration, fBulletPeriodicVibrationR,
        bRotateAroundSelfAix, kRotateAroundSelfAixDir, fDirRotateAroundAixSpeed)

    // ---- State -----------------------------------------------------------------------------------------
    bool Started() const { return StartTime > 0.0f; }
    bool TimeEnded() const { return Started() && TimeUseTotal > fLifeTimeIni; }
    bool MyUsingHPIni() const { return bMyUsingHPIni; }
    bool HPEnded() const { return bMyUsingHPIni && fMyHPRunningTime <= 0.0f; }
    bool CouldStartMoveCauseOfDelayMove() const {
        return StartMoveTimeCauseOfDelayMove < 0.0f || StartMoveTimeCauseOfDelayMove <= TotalWaitCauseOfDelay;
    }
    bool CouldDoSelfDirRotation() const { return !bUseBulletPeriodicVibration; }

    const engine::Vec3& FlyDir() const { return kFlyDirValue; }
    void FlyDir(const engine::Vec3& kDir) { kFlyDirValue = kDir; }
    // The world position; the first position set also seeds the rays' origin.
    engine::Vec3 MyLogicPos() const;
    void MyLogicPos(const engine::Vec3& kPos);
    // The target it steers onto: null once that object has gone or gone back to its pool.
    engine::Transform* LockTarget() const;
    void LockTarget(engine::Transform* kTarget);
    void Paused(bool bValue);
    bool Paused() const { return bPaused; }
    // The firing gun, found by SIDGun; null when it has gone or the id names no weapon.
    WeaponBase* MyGunFather() const;
    // HP mode only: loses |fAmount| while HP is left.
    void SubHP(float fAmount);

    // ---- Step ------------------------------------------------------------------------------------------
    virtual void OnSetPause(bool bDst);
    virtual void OnKilled2Do() {}
    virtual void OnUpdate(float fDlt);
    // Back to the pool at once, or destroyed 2 s later when no pool made it.
    virtual void DestroyBulletSelf();
    // True when a target was hit; stop when that target ends the bullet whatever its HP.
    virtual bool OnHitCheck(float fDlt, bool& bStop, bool bAnnounce);
    // True when it flew freely, false when an obstacle stopped it.
    virtual bool OnMove(float fDlt, bool bAnnounce);
    virtual void ResetMySelfData2FirstTimeAdd2Scene();
    virtual void OnChargeHideShowAfterHit(bool bShow);

    // Zero before it has moved; else the unit vector from last to current, or the static direction.
    engine::Vec3 GetFlyDir(const engine::Vec3& kCurrent, const engine::Vec3& kLast) const;
    float CurrentCheckDistance(const engine::Vec3& kCurrent, const engine::Vec3& kLast) const;
    const EffectPair& GetLayerEffect(int iLayer) const;
    void PlayHitEffect(const EffectPair& kPair, const engine::Vec3& kPoint) const;
    void ActivateMyEffectObject(bool bOn);

    // ---- Behaviours --------------------------------------------------------------------------------
    void StartCanisterShot();
    void BulletBombSelf();
    float OnRefreshCurrentParabolicCaculatedDlt();
    float GetCheckDistanceForParabolic(float fT) const;
    engine::Vec3 OnDoPeriodicVibration(float fDlt);
    void OnDoSelfDirRotation(float fDlt);
    void OnUpdate2StartGravitySupport();
    void DisableBulletRigbody(bool bFreeze);
    const cBulletBombIniUnit* GetMyBombIniUnitByIniID(int iID) const;
    static EventDefine::GroupBombUnit GenerateSingleBombUnit(const engine::Vec3& kCenter, int iID, int iIDDlt,
                                                             std::any kSrc, float fDelay);

    // ---- Hit records -------------------------------------------------------------------------------
    static HitRecord GenerateBulletRunningInfoAfterHitTarget(const BulletsBase* kBullet, float fHurt);
    static void ReturnBulletRunningInfoAfterHitTargets(HitRecord kRecord);
    static void ReturnBulletRunningInfoAfterHitTargets(std::unordered_map<int, HitRecord>& kRecords);
    static std::size_t FreeHitRecordCount() { return skFreeHitRecords.size(); }

    void OnBeforeReturn() override;
    void OnReturnSelf2Pool() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Destroyed, queued for destruction, or parked in a pool (a parked clone is inactive).
    static bool NotLive(const engine::Transform* t);
    void BuildLayerTables();
    void AddLayerList(const std::vector<std::string>& kLayers, const std::vector<std::string>& kEffects,
                      const std::vector<std::string>& kSounds, LayerSet& kInto);
    // One path ray (and the side and backward rays) on a mask; false for a zero direction.
    bool PathHit(const engine::Vec3& kDir, float fLength, const engine::Vec3& kBackFrom, std::uint32_t iMask,
                 engine::RaycastHit& kHit) const;
    bool SelectiveDirectionDetection(engine::RaycastHit& kHit, std::uint32_t iMask) const;
    // A target ahead that closed over the bullet's last position between two steps: rays that start
    // inside a collider never meet it.
    bool StartsInsideTarget(const engine::Vec3& kDir, std::uint32_t iMask, engine::RaycastHit& kHit) const;
    engine::Transform* LiveLockTarget();
    void EndBulletLife();
    void InFlightCanisterShot();
    void GenerateSplitBullet(float fYaw);
    void OnAwake2AddGravitySupport();
    static void IniBulletRunningInfoAfterHitTargets();

    std::uint32_t iTargetMask = 0;               // the target layers as a mask
    std::uint32_t iObstaclesMask = 0;            // the obstacle layers as a mask
    engine::Ref<engine::Transform> kLockTarget;  // see LockTarget()
    mutable int iMyGunFatherSID = 0;             // the SIDGun the cached gun was looked up for
    mutable engine::Ref<WeaponBase> kMyGunFather;

    static inline std::deque<HitRecord> skFreeHitRecords;
    static inline bool skHitRecordsFilled = false;
};
