// A gun that a role carries: it fires volleys of bullets by itself at its own cadence while it has
// ammunition (or when its owner asks), takes each bullet from the bullets manager's pool by template
// name, hands each bullet its effect, sound and target-search callbacks, shows a muzzle flash and plays
// the shot sound under their cool-downs, and announces each volley. A big-brother gun refills the
// ammunition of its brother guns every few volleys. The owner decides when it may fire (auto-shoot,
// pause, holds); the gun only obeys.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/combat/BulletsBase.h"
#include "game/player/WeaponBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GunBase : public WeaponBase {
public:
    // How a big brother supports its brothers; ammunition by its own volley count is the only kind.
    enum class E_BBGUN_SUPPORT_OTHER_GUN_KIND : std::int32_t {
        E_BBGUN_S_addUseAgeBySelfShootingTimes = 0,
    };

    // (effect name, parent node, life in seconds)
    using PlayUnderAction = std::function<void(const std::string&, engine::Transform*, float)>;
    using TellBulletFunction = std::function<bool(BulletsBase*)>;

    // ---- Authored ---------------------------------------------------------------------------------
    int iGunIniID = -1;                                               // configuration id
    std::vector<engine::Ref<engine::GameObject>> kBulletSrc;          // bullet templates; only names are used
    int iUseBulletSrcIndex = -1;                                      // the template each volley starts with
    bool differentKey = false;                                        // vary the template within a volley
    bool randomKey = false;                                           // ... at random
    bool probabilityRandomKey = false;                                // ... at random only with `probability`
    float probability = 0.0f;                                         // percent
    std::vector<engine::Ref<engine::Transform>> kBaseBulletStartPos;  // bullet start points
    std::vector<engine::Ref<engine::Transform>> kDstDirCaculatePos;   // one aiming point per start point
    int iBulletsNumOnce = 1;                                          // bullets per volley
    float fEveryBulletDelayGenFlyTime = 0.0f;         // start delay added per bullet within a volley, seconds
    bool bForbidenShootBulletYDir = true;             // flatten directions to the horizontal plane
    float fSpeedOfShoot = 1.0f;                       // minimum time between volleys, seconds
    float fTimeScale = 1.0f;                          // factor on the time the timers count
    float fUseAge = 1000.0f;                          // ammunition left
    float fUseAgeCastEveryTime = 1.0f;                // ammunition per volley
    float kMyMass = 10.0f;                            // nothing reads it
    bool bAutoShoot = false;                          // fire by itself whenever allowed
    std::string kEffectMuzzel;                        // muzzle-flash effect name
    float fDelayDeleteMuzzelTime = 3.0f;              // life of a muzzle flash, seconds
    engine::Ref<engine::Transform> kBulletMuzzelPos;  // parent of the muzzle flashes
    float fMuzzelIntervalMin = 0.3f;                  // seconds between two muzzle flashes
    std::string kShootSoundEffect;                    // shot sound name
    float fShootSoundPlayColdMin = 0.2f;              // seconds between two shot sounds
    float sShootOnceTimeDelay = 0.15f;                // idle this long after the owner's new lock, seconds
    float GunRateCRIT = 0.05f;                        // crit rate this gun adds
    float GunRateCRITRate = 0.05f;                    // crit damage rate this gun adds
    E_BBGUN_SUPPORT_OTHER_GUN_KIND eBBGSupportKind =
        E_BBGUN_SUPPORT_OTHER_GUN_KIND::E_BBGUN_S_addUseAgeBySelfShootingTimes;
    int iTriggeredAfterMyShoottingTimes = 3;         // refill every this many volleys
    std::vector<int> kMyBBGunIniIDLimit;             // ids of the brothers that may be refilled
    float fAddUseageForMyBBGunWhenTriggered = 3.0f;  // ammunition per brother per refill

    // ---- Run time ---------------------------------------------------------------------------------
    int iUseCounter = 0;                           // bullets fired so far; selects the start point
    float fLastTimeShootWaited = 999.0f;           // waited since the last volley
    float fLastTimePlayMuzzelTimeCounter = -1.0f;  // muzzle-flash cool-down left
    float fShootSoundColdTime = -1.0f;             // shot-sound cool-down left
    bool bPaused = false;                          // see Paused()
    PlayUnderAction ActionPlayMuzzel;
    BulletsBase::PlayAtAction ActionGiven2Bullets;                    // hit effect, for each bullet
    BulletsBase::PlayAtAction ActionGiven2BulletsForHitSoundPlaying;  // hit sound, for each bullet
    BulletsBase::PlayAtAction ActionPlayShootSound;
    BulletsBase::SearchTargetFunction FunctionSearchChainEnemy;  // target search, for each bullet
    TellBulletFunction Func2TellUserTriggeredSingleBullet;       // the owner's veto on each new bullet
    float sLastAimLockTime = -1.0f;                              // real time of the owner's last new lock
    float TempPauseTimeLen = -1.0f;                              // while > 0 the gun neither counts nor fires
    std::int64_t TotalShootTimes = 0;                            // volleys fired
    bool IAmBigBrother = false;                                  // refills its brothers
    std::unordered_set<int> MyBBGunIniIDHSet;                    // kMyBBGunIniIDLimit as a set
    std::vector<engine::Ref<GunBase>> MyBrotherGuns;
    std::int64_t CurrentTriggeredAfterShootingTimes = 0;            // TotalShootTimes at the last refill
    std::vector<engine::Ref<engine::GameObject>> kAllGunMuzzelsGB;  // scratch list of AllGunMuzzelsGB

    SB_COMPONENT_DERIVED(GunBase, WeaponBase, iGunIniID, kBulletSrc, iUseBulletSrcIndex, differentKey,
                         randomKey, probabilityRandomKey, probability, kBaseBulletStartPos,
                         kDstDirCaculatePos, iBulletsNumOnce, fEveryBulletDelayGenFlyTime,
                         bForbidenShootBulletYDir, fSpeedOfShoot, fTimeScale, fUseAge, fUseAgeCastEveryTime,
                         kMyMass, bAutoShoot, kEffectMuzzel, fDelayDeleteMuzzelTime, kBulletMuzzelPos,
                         fMuzzelIntervalMin, kShootSoundEffect, fShootSoundPlayColdMin, sShootOnceTimeDelay,
                         GunRateCRIT, GunRateCRITRate, eBBGSupportKind, iTriggeredAfterMyShoottingTimes,
                         kMyBBGunIniIDLimit, fAddUseageForMyBBGunWhenTriggered)

    // ---- Firing -----------------------------------------------------------------------------------
    // One volley now if allowed (cadence and ammunition unless told to skip them, consistent start
    // points, aiming points and templates); true when it fired.
    bool ShootOnce(bool bOmitColdTime, bool bOmitUseAge);
    // Null without a template; otherwise GenerateSingleBullet with its name.
    BulletsBase* DoShootABullet(float fDelayFlyTime, engine::GameObject* kBulletSrc,
                                engine::Transform* kStartPos, const engine::Vec3& kDir, float fTimeScale);
    // Creates and launches one bullet of the named template; also the bullets' maker of split shots.
    BulletsBase* GenerateSingleBullet(float fDelayFlyTime, const std::string& kBulletPrefabName,
                                      engine::Transform* kStartPos, const engine::Vec3& kDir,
                                      float fTimeScale);
    // Adds to the ammunition, saturating at the largest float.
    void AddjustMyUseAge(float fUseAgeDlt);

    // ---- State ------------------------------------------------------------------------------------
    bool Paused() const { return bPaused; }
    // Runs the pause hook, then stores the value.
    void Paused(bool bDstStatus);
    bool InShootSoundCold() const { return fShootSoundColdTime > 0.0f; }
    // The muzzle flashes playing now: the objects of every child of the muzzle node (a reused list).
    const std::vector<engine::Ref<engine::GameObject>>& AllGunMuzzelsGB();
    // The owner's current target; null once it has gone or gone back to its pool.
    engine::Transform* CurrentLockTargetFromUser() const;
    void CurrentLockTargetFromUser(engine::Transform* kTarget) { kCurrentLockTargetFromUser = kTarget; }

    // ---- Set-up -----------------------------------------------------------------------------------
    // The game's muzzle-flash and hit-effect spawner and its sound player as the gun's four callbacks.
    static void SetActionAndFunForGun(GunBase* kGunIn);
    // Replaces the brothers with a copy of the list; the flag restarts the refill count.
    void SetMyBortherGuns(const std::vector<engine::Ref<GunBase>>& kIn, bool bClearCurrentTriggerContionPars);
    void ClearTriggeredPar_E_BBGUN_S_addUseAgeBySelfShootingTimes() {
        CurrentTriggeredAfterShootingTimes = 0;
    }

    // The step of a counted frame: timers, auto-shoot, big-brother support.
    void OnUpdateCall(float fTimeDlt) override;
    // A hook for derived guns; the gun itself does nothing.
    virtual void OnSetPause(bool bDstStatus);

    static constexpr float kMaxUseAge = 3.4028235e38f;
    static constexpr const char* kDuplicateBBGunIDText = "RefreshMyBBGunIniIDHSet:";

protected:
    void Awake() override;
    void Update() override;

private:
    // The ids of kMyBBGunIniIDLimit up to the first duplicate, which is reported.
    void RefreshMyBBGunIniIDHSet();
    void SupportMyBrotherGuns();
    // The bullet's callbacks, gun id and effects once it is listed with the manager.
    void ArmNewBullet(BulletsBase* kBullet);

    engine::Ref<engine::Transform> kCurrentLockTargetFromUser;  // see CurrentLockTargetFromUser()
};
