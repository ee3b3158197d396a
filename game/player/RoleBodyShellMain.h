// The main character: one per game scene. It publishes itself as the app's current main character when
// it starts, binds its attribute providers and fills its HP, waits kinematic until the level map is
// ready, starts and stops the run, takes HP changes and enters death once, and reacts to the level flow
// (a section or the chapter finished, a power-up chosen, stop and resume). Actions that need the ground
// under its feet wait in a queue until it lands. On every physics step it reads the level's checker
// colliders ahead of and under it and starts the matching move: step-off and big jumps, slides, climbs,
// wall runs, trap hurts, the catch-floor rescue and the landing. It takes damage from bullets, enemies,
// obstacles and explosions, stays invincible a while after each hit, raises a protection shell that
// swallows bullets on each melee strike, and runs fever time when a fever drop is picked up.
#pragma once

#include "core/data/PublicConst.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/PublicLibTuples.h"
#include "engine/tween/Tween.h"
#include "game/player/RoleBodyShellBase.h"
#include "game/player/RoleSpeedControlerBase.h"
#include "game/player/cSlashBlockParemeters.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BulletTarget;
class BulletsBase;
class cBombRunningVisualObj;
class AnimatorHelperMainPlayer;
class InputControlerMain;
class PostionDltControlerAXXBXC;
class MainRoleSpeedControlerX;
class MainRoleSpeedControlerZ;
class ValueLogicObjectBase;
namespace engine {
class BoxCollider;
class Material;
class ParticleSystem;
class SphereCollider;
}  // namespace engine

class RoleBodyShellMain : public RoleBodyShellBase {
public:
    // ---- Authored -------------------------------------------------------------------------------
    float fDelayCloseLoadingUITimeLen = 1.0f;  // the loading panel closes this long after the map is ready

    // ---- Run and life -----------------------------------------------------------------------------
    bool XSpeederValidLeft = true;  // the joystick may move the body left / right (walls clear them)
    bool XSpeederValidRight = true;
    bool RunStarted = false;  // the run has been started by input
    float fMaxHP = 1000.0f;   // both replaced by MCHP at start
    float fCurrentHP = 1000.0f;
    bool bHPLocked = false;                    // HP changes are ignored
    bool MainPlayerReallyStarted = false;      // placed in a ready map
    bool bCallDeathAlready = false;            // death has been entered
    bool bEnteredFinsiedLevelSoPause = false;  // a finished level section is being handled
    bool bEnteredFinsiedChapter = false;       // the chapter end has been handled

    // ---- Stamina points: strikes spend them, a skill raises the maximum --------------------------------
    float MaxSp = 100.0f;  // both set from the tuning maximum at start
    float CurrentSP = 100.0f;
    float fSingleBlockUseSP = 50.0f;  // cost of one strike

    // ---- Aim tuning, kept for the aiming ---------------------------------------------------------
    bool bRenderAimRange = false;
    float fRLongForAutoAim_2 = 70.0f;
    float fRShortForAutoAim_2 = 55.0f;
    float fEureAngleHalfOfXZ = 45.0f;
    float fEureAngleHalfOfYZ = 45.0f;
    float fZDltForAimCheckAdd2PlayerPostion = -4.0f;

    static constexpr float kNeedStopCheckInterval = 1.234f;  // real seconds between choice-panel checks
    static constexpr const char* kValueLogicMissingText = "主角色数值系统获取失败";

    // ---- Companions -----------------------------------------------------------------------------
    // The animator helper when it is the character's kind; none otherwise.
    AnimatorHelperMainPlayer* MyAnimatorHelperMain() const;
    MainRoleSpeedControlerX* MySpeedControlerX() const;
    MainRoleSpeedControlerZ* MySpeedControlerZ() const;
    InputControlerMain* MyJoyStickControler() const;
    ValueLogicObjectBase* kValueLogicObjectBase() const;
    // The hit box of the child "BulletTarget": its box collider, present only with its hit-box component.
    engine::BoxCollider* MyBulletTarget() const;
    BulletTarget* MyBulletTargetScript() const;

    // ---- Position and hit box ---------------------------------------------------------------------
    // The body's world position, which the rest of the game takes as the character's.
    engine::Vec3 MyLogicPostion() const { return CurrentPos(); }
    // The centre of the hit box's world bounds; the body's position without a hit box.
    engine::Vec3 MyWorldCenterPos() const override;
    engine::Transform* MyWorldCenterTrans() const;
    // The mean of the hit box's own (unscaled) size; 0 without a hit box.
    float BulletTargetR() const;
    float BulletTargetDistanceFromMyFootPostion() const;
    bool IfPointInMyBulletTarget(const engine::Vec3& _vPoint, float _fRadius) const;

    // ---- Run --------------------------------------------------------------------------------------
    void StartRun();
    void PauseRun() { RunStarted = false; }
    void StopPlayer();
    void StartPlayer();
    // Opens or closes the sideways controller; a side the walls refuse stays closed.
    void OpenCloseXSpeeder(bool _bOpen, bool _bLeft, float _fSpeed, float _fAutoCloseTimeLen);
    // Opens or closes the forward controller.
    void OpenCloseZSpeeder(bool _bOpen, bool _bForward, float _fSpeed, float _fCloseAfterTimeLen);
    // The forward controller opens again after a climb, a rescue or a strike only while the run goes
    // on: started, alive, the chapter not ended and the run not stopped.
    bool RunMayGoOn() const;
    void OpenForwardIfRunGoesOn();

    // ---- Slash roll ----------------------------------------------------------------------------------
    // The slash-roll clip's event: a sideways roll move, to the right for a non-zero value; a move
    // still running is replaced.
    void AE_SLMOVE(std::int32_t _iSign);
    // Takes the running roll move, if any, off the body; also when the roll's state is left.
    void DisableSlashMoveIfExist();
    std::shared_ptr<PostionDltControlerAXXBXC> SlashMovePostionCharger;  // the running roll move

    // ---- HP and attributes ------------------------------------------------------------------------
    virtual void ChangeHP(float _fChange, bool _bReplay, bool _bAnnounce);
    void OnMainRoleEnterDeath();
    void OnHPGMAnnounced(const EventDefine::E_GM_MainPlayerHPEvent& _kEvent);
    // Binds the attribute component's derived-value slots to this character's values.
    void OnInitValueLogicObjectBase();
    float MCHP() const;
    float MCATK() const;
    float MCDEF() const;
    float CRITRate() const;
    float CRITDMGRate() const;
    float GENDMG(float _fPowRate) const;
    float MWPDMG() const;

    // ---- Level flow -------------------------------------------------------------------------------
    void OnMapResLoadFinished();
    void OnEnteredFinishedLevelSoPause(std::int32_t _iLevelIndex);
    void OnChapterFinish();
    void OnEnteredChapterFinished(bool _bIsSucorFail);
    void OnSelectPowerUp(std::int32_t _iChoice);
    void OnEventAnnounceStopStartPlayer(bool _bStop);
    void MainRoleAimingRangeDisplayAdjust(const EventDefine::E_MainRoleAimScallAdjustEvent& _kEvent);
    void MainRoleMoveSpeedAdjust(const EventDefine::E_MainRoleMoveSpeedAdjustEvent& _kEvent);

    // ---- Terrain: authored tuning ------------------------------------------------------------------
    float fMinOn2GroundChecker = 0.5f;          // shortest landing and catch-floor ray
    float fZCheckDistanceMinForBigJump = 0.7f;  // shortest big-jump ray
    float fZCheckDistanceMinDownSlider = 0.7f;  // shortest slide-under ray
    float fMinPauseBetweenBelowSlider = 2.0f;   // least real time between two slides under
    float fZCheckDistanceMinUpSlider = 0.7f;    // shortest slide-up ray
    float fMinPauseBetweenUpSlider = 2.0f;      // least real time between two slides up
    float fMinWalkInWallCheckDistance = 0.75f;  // shortest side-wall ray
    float fDownSpeedWhenClimbOver = -40.0f;     // vertical velocity when a climb ends
    float fSetNotNoGroundTimeDelayAfterEnterClimtFromGround = 1.5f;  // a ground climb leaves the ground then
    float fMinCimbDistanceForCheck = 0.75f;                          // shortest climb ray
    float fZCheckDistanceMinTrap = 0.25f;                            // shortest trap ray ahead
    float fXCheckDistanceMinTrap = 0.25f;                            // and sideways
    float fTrapHurtPer = 0.1f;                                       // share of the maximum HP a trap takes
    float fCheckerTimeScaleAddByBase = 2.0f;                         // speed-up zone: time-scale factor
    float fDurationForTimeScaleAddByBase = 3.0f;                     // for this long
    float fCheckerSubTimeScaleByBase = 0.125f;                       // slow-down zone: factor
    float fDurationForTimeScaleSubByBase = 3.0f;                     // for this long
    float fTimeTriggerCheckerCheckBaseDistance = 0.75f;              // zone ray length at time scale 1

    // ---- Terrain: the moves under way ---------------------------------------------------------------
    // Real-time gates are real seconds since start-up; -1 is "none".
    std::optional<engine::Sequence> kStepEmptyRigbodyIsKDelayClose;  // fail-safe end of the step-off jump
    std::int32_t iCurrentStepEmptyYPostionChangerHSID = 0;           // the step-off jump's Y curve
    float fCheckOnGroundTime = -1.0f;                                // no landing before this real time
    RoleSpeedControlerBase::SpeedUpSubUnit kCurrentStepJumpSpeedAddUnit;  // the step-off's forward boost
    std::optional<engine::Sequence> kBigJumpDelayClose;                   // fail-safe end of the big jump
    std::int32_t iBigJumpYPostionChangerHSID = 0;                         // the big jump's Y curve
    float fBighJumpCheckOnGroundTime = -1.0f;                             // no landing before this real time
    float fLastTimeTriggerDownSlider = -1.0f;                             // real time of the last slide under
    float fLastTimeTriggerUpSlider = -1.0f;                               // and of the last slide up
    std::int32_t iLeaveWallUpPostionCharger = 0;                          // the wall push-off's Y curve
    float fCheckLeaveWall2GroundTimeStart = -1.0f;                        // no landing before this real time
    float fNextTimeEnterWalkIntoWallTime = -1.0f;  // no side wall before this real time
    RoleSpeedControlerBase::SpeedUpSubUnit kCurrentLeaveWallJumpSpeedAddUnit;  // the push-off's boost
    float fLastTimeCheckFallTooLow = -1.0f;     // real time of the last out-of-world check
    std::int32_t iAddByTimeAddjustmentSID = 0;  // the live speed-up zone's time-scale request
    std::int32_t iSubByTimeAddjustmentSID = 0;  // the live slow-down zone's

    static constexpr float kCheckFallTooLowInterval = 1.2345f;  // real seconds between out-of-world checks
    static constexpr float kReopenForwardAfterRebornDelay = 1.0f;
    static constexpr const char* kRiseTooHighText = "升天了~";
    static constexpr const char* kOutOfWorldText =
        "已经掉落到了本世界的深渊/或者上升到了天堂，强制重生，请检查重生低处地板的厚度以及面积.";

    bool OnGround() const { return OnGround_; }
    void SetOnGround(bool _bOnGround) { OnGround_ = _bOnGround; }
    bool InWallWalking() const { return InWallWalking_; }
    void SetInWallWalking(bool _bIn) { InWallWalking_ = _bIn; }
    bool InWallWalkingLeft() const { return InWallWalkingLeft_; }
    void SetInWallWalkingLeft(bool _bLeft) { InWallWalkingLeft_ = _bLeft; }
    bool InClimbing() const { return InClimbing_; }
    void SetInClimbing(bool _bIn) { InClimbing_ = _bIn; }

    // ---- Terrain: ray lengths (v = the last speeds, over one physics step) --------------------------
    float GetBigJumpCheckDistance() const;
    float GetDownCheckDistance() const;
    float GetUpCheckDistance() const;
    float GetTrapCheckDistanceZ() const;
    float GetTrapCheckDistanceX() const;
    float GetCheckClimbDistance() const;
    float GetCurrentCheckWalkInWallXDistanceWhenNotInWall() const;
    static constexpr float GetCurrentCheckWalkInWallXDistanceWhenInWall() { return 0.5f; }
    float GetFallBellowCheckDistance() const { return GetGroundCheckDistanceByLastSpeed(); }
    float GetGroundCheckDistanceByLastSpeed() const;
    float CheckerTimeScaleAddBy() const { return fCheckerTimeScaleAddByBase; }
    float DurationForTimeScaleAddBy() const { return fDurationForTimeScaleAddByBase; }
    float CheckerTimeScaleSubBy() const { return fCheckerSubTimeScaleByBase; }
    float DurationForTimeScaleSubBy() const { return fDurationForTimeScaleSubByBase; }
    // The zone ray grows with the game's time scale, so a fast game still meets the zone.
    float TimeTriggerCheckerCheckBaseDistance() const;

    // ---- Terrain: the checker step and the moves ------------------------------------------------------
    // The checker step, first in every physics step.
    void ChargeMyMoveCoreAction();
    void TriggerStepEmptyJump();
    void TriggerBigJump();
    void TriggerDownSlider();
    void TriggerUpSlider();
    void TriggerTrapHurt();
    void TriggerBelowGroundReborn();
    void SetClimbWall(bool _bYes, const engine::Vec3& _vStart);
    void SetWalkIntoWall(bool _bEnter, bool _bLeft, const engine::Vec3& _vStart);
    void ClearStepEmptyInfo(bool _bResetRigbodyIsK);
    void ClearBigJumpInfo(bool _bResetRigbodyIsK);
    void RemoveLeaveWallUpPostionCharger(bool _bResetRigbodyIsK);
    // A "CheckerClimb" ahead: the start point 0.1 short of it.
    static bool GetClimbWallWalkingStartPoint(const engine::Vec3& _vSrc, engine::Vec3& _vStart,
                                              float _fLength);
    // A "CheckerWalkingWall" along the direction: the start point 0.1 short of it.
    static bool GetInWallWalkingStartPoint(const engine::Vec3& _vSrc, const engine::Vec3& _vDir,
                                           engine::Vec3& _vStart, float _fLength);
    // A pull-up of the climb clip.
    void AE_OnClimbWallMove(int _iUnused);
    // Whether the joystick's speed curve is on, and the sideways speed it gives now.
    bool UseSpeedDynamicalControlForXJoy() const;
    float CurrentJoyXDirSpeed() const;

    // ---- Damage taken, invincibility, protection shell and fever time ----------------------------
    float fInvincibleTimeLenAfterHurt = 0.5f;            // invincibility and hurt flash after a hit, seconds
    float fHurtInvincibleTimer = -1.0f;                  // hurt flash countdown
    std::vector<float> kInvincibleTimeLeft;              // running invincibility timers
    std::vector<float> kInvincibleTimeLeftTempCache;     // the second list, swapped in each frame
    engine::Vec3 kMyOnHurtPostionDlt{0.0f, 1.0f, 0.0f};  // the hurt effect's offset from the position
    std::shared_ptr<cSlashBlockParemeters> kMySlashBlock =  // block and shell settings (authored)
        std::make_shared<cSlashBlockParemeters>();
    float fLeftProtectionShellLifeTimeLen = -1.0f;                   // shell life left
    float fLeftProtectionShellfProtectiveCapabilityTimeLen = -1.0f;  // time left in which it stops bullets
    bool IsBulletTime = false;                     // kept from E_BulletTimeTriggered; pauses the shell
    float FeverTimeLeftLen = -1.0f;                // fever time left; -1 while off
    float fFeverIniTimeLen = 4.0f;                 // length of fever time, seconds
    float fFeverTimeSpeedAddBy = 1.5f;             // run and animation speed factor in fever time
    float fFeverTimeAttractedDistanceDlt = 20.0f;  // drop attraction factor in fever time
    engine::Sequence kForCheckEnterFeverTime;      // a pending retry of entering fever time
    float fAddAdditionalPickUpRange = 100.0f;      // pick-up range bonus at a section's or chapter's end
    float fAddAdditionalPickUpDuration = 2.5f;     // and its seconds
    // Timed pick-up range bonuses: (value, time left), and the second list swapped in each frame.
    std::vector<PublicLib::Pair<float, float>> kMyAdditionalPickUpRangeDlt;
    std::vector<PublicLib::Pair<float, float>> kMyAdditionalPickUpRangeDltTemp;

    static constexpr float kFeverRetryDelay = 1.1f;  // a fever drop taken in bullet time tries again then
    static constexpr const char* kGunMissingText = "找不到枪！！";
    static constexpr const char* kAddInvincibleErrorText = "AddInvincibleTimeLeft error ~!";

    bool InInvincibleStatus() const { return !kInvincibleTimeLeft.empty(); }
    bool Dead() const { return fCurrentHP <= 0.0f; }
    bool InLeftProtectionShellLifeTimeLen() const { return fLeftProtectionShellLifeTimeLen > 0.0f; }
    bool InLeftProtectionShellfProtectiveCapabilityTimeLen() const {
        return fLeftProtectionShellfProtectiveCapabilityTimeLen > 0.0f;
    }
    bool InFeverTime() const { return FeverTimeLeftLen >= 0.0f; }
    // Ground drops multiply their attraction distance by this, and add the sum of the live bonuses.
    float FeverTimeAttractedDistanceDlt() const {
        return InFeverTime() ? fFeverTimeAttractedDistanceDlt : 1.0f;
    }
    float AllAdditionalPickUpRangeDlt() const;

    // The shell's pieces: the child "ProtectionShell", its look and its bullet target's collider.
    engine::Transform* MyProtectionShell() const;
    engine::ParticleSystem* shieldv1() const;
    engine::SphereCollider* Shell() const;
    BulletTarget* MyBulletTargetShellScript() const;
    // The particle material of the last hit ripple.
    std::shared_ptr<engine::Material> mat() const { return mat_.lock(); }

    float GetHurtSubByMCDEF(float _fHurtAbsIn) const;
    // The damage of every source ends here: HP down, the hurt flash and invincibility after a hit.
    void TakeHurtCommon(float _fHurt);
    void SetIntoHurtInvincible(float _fInvincibleTimeLen);
    void AddInvincibleTimeLeft(float _fDltAdd);
    void ClearInvincibleTimeleft() { kInvincibleTimeLeft.clear(); }
    // Damage by source; the contact, melee and obstacle values are the enemy's or the obstacle's.
    virtual void OnBulletAttackedMySelf(BulletsBase* _kSrcBullet, std::int32_t _iTargetBaseObjLocalSID);
    void HurtByEnemyGetClose(float _fCloseHurt);
    void HurtByEnemyNearAttack(float _fNearAttackHurt);
    void HurtBySceneStuff(float _fBLKDMG);
    void GetBombHit(const cBombRunningVisualObj& _kBomber);
    void BulletTime(bool _bEnter) { IsBulletTime = _bEnter; }

    void OnInitMyProtectionShell();
    void ShowProtectionShell();
    void ShowPShellDirectly(bool _bShow);
    void ProtectiveCapabilityKey(bool _bOn);
    void InitializationEffect(engine::ParticleSystem* _kEffect, float _fRParameter, float _fTimeParameter,
                              bool _bTimeParameterKey);
    void OnShellGetHit(const engine::Vec3& _vHitPos);

    void OnCheckTriggeredEnterFeverTimeLogic();
    void OnEnterFeverTime2DoThings();
    void OnExitFeverTime2DoThings();
    void ClearFeverTimeLogic(bool _bAnnounceEvent);
    void AddAdditionalPickUpRangeDlt(float _fDltVal, float _fTimeLen);
    // A level section or the chapter ended: fever time ends and the drops are drawn in for a while.
    void OnLevelPartEndedForHurtPart();

    void OnLoopProtectionShell();
    void OnLoopHurtInvincibleLogic();
    void OnLoopChargeInvincibleTimeLeft();
    void OnLoopCheckExitFeverTime();
    void OnLoopAllAdditionalPickUpRangeDlt();

    // ---- Frame steps of this class ------------------------------------------------------------------
    // Sets the sideways controller's preset from the joystick's deflection.
    virtual void OnLoopChangeCurrentXMovementJoySpeed();
    // At most every kCheckFallTooLowInterval of real time: a fall past the world's height is put back.
    void OnLoopCheckDropTooLowOrTooHigh();
    // Speed-up and slow-down zones ahead start a time-scale request while none of theirs lives.
    void OnLoopCheckTimeScaleCheckerTrigger();
    // Runs the put-off actions, oldest first, once the character stands on the ground.
    void OnLoopExistUnprocessedEvent();
    // At most every kNeedStopCheckInterval of real time: stops while a choice panel is open.
    void OnLoopCheckNeedStopForUIStatus();
    // Actions put off until the character stands on the ground.
    std::deque<std::function<void()>> unprocessedEventQueue;
    float fLastCheckOnLoopCheckNeedStop = -1.0f;  // real time of the last choice-panel check

    SB_COMPONENT_DERIVED(RoleBodyShellMain, RoleBodyShellBase, fDelayCloseLoadingUITimeLen, fSingleBlockUseSP,
                         bRenderAimRange, fRLongForAutoAim_2, fRShortForAutoAim_2, fEureAngleHalfOfXZ,
                         fEureAngleHalfOfYZ, fZDltForAimCheckAdd2PlayerPostion, fMinOn2GroundChecker,
                         fZCheckDistanceMinForBigJump, fZCheckDistanceMinDownSlider,
                         fMinPauseBetweenBelowSlider, fZCheckDistanceMinUpSlider, fMinPauseBetweenUpSlider,
                         fMinWalkInWallCheckDistance, fDownSpeedWhenClimbOver,
                         fSetNotNoGroundTimeDelayAfterEnterClimtFromGround, fMinCimbDistanceForCheck,
                         fZCheckDistanceMinTrap, fXCheckDistanceMinTrap, fTrapHurtPer,
                         fCheckerTimeScaleAddByBase, fDurationForTimeScaleAddByBase,
                         fCheckerSubTimeScaleByBase, fDurationForTimeScaleSubByBase,
                         fTimeTriggerCheckerCheckBaseDistance, fInvincibleTimeLenAfterHurt,
                         kMyOnHurtPostionDlt, kMySlashBlock, fFeverIniTimeLen, fFeverTimeSpeedAddBy,
                         fFeverTimeAttractedDistanceDlt, fAddAdditionalPickUpRange,
                         fAddAdditionalPickUpDuration)

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void RegisterCreationHandlers();
    // The running animation state (the one entered last); none without the character's animator helper.
    PublicConst::MAIN_ROLE_ANI_STATE CurrentMoveState() const;
    // The checker step's parts.
    void ChargeGroundChecks();
    void ChargeTrapCheck();
    void ChargeAirChecks();
    void ChargeWallCheck();
    void ChargeClimbCheck();
    void ChargeLandingCheck();
    // A curve of the body's position manager from the current fixed time; its id.
    std::int32_t AddYPostionCurve(float _fA, float _fB, float _fC, float _fLife);
    std::int32_t AddXPostionCurve(float _fA, float _fB, float _fC, float _fLife);
    // A timed forward boost on the forward controller, and taking one off (the handle is emptied).
    RoleSpeedControlerBase::SpeedUpSubUnit AddForwardBoost(float _fPer, float _fDuration);
    void TakeForwardBoostOff(RoleSpeedControlerBase::SpeedUpSubUnit& _kUnit);
    void SetKinematic(bool _bYes);
    // Ends a jump that has a fail-safe: the fail-safe killed, its curve out, its landing gate open.
    void EndJump(std::optional<engine::Sequence>& _kFailSafe, std::int32_t& _iCurve, float& _fLandingGate,
                 bool _bResetRigbodyIsK);
    // The slide's least gap has passed since its last time, which it then notes.
    static bool SlideGapPassed(float& _fLastTime, float _fMinPause);
    // A movement state's cross-fade (entered 0.1 s into its clip over 0.125 s): jump, fall, climb and
    // the two slides.
    void FadeToState(PublicConst::MAIN_ROLE_ANI_STATE _kState);
    // Stops the run and asks for the level-up when the growth has one pending; else the pause ends.
    void CheckLevelUpAfterFinishedLevel();
    void FireDeathAnalytics() const;
    // The value of an attribute slot; 0 while nothing fills it.
    template <class Slot, class... Args>
    static float SlotValue(const Slot& _kSlot, Args... _args) {
        return _kSlot ? _kSlot(_args...) : 0.0f;
    }

    // ---- Damage taken, invincibility, protection shell and fever time ----
    void OnAwakeHurtPart();  // the shell's bullet target and the creation handlers
    void OnStartHurtPart();  // the shell and the start handlers (the bullet hits among them)
    engine::Ref<BulletTarget> MyBulletTargetShellScript_;
    engine::Ref<engine::Transform> MyProtectionShell_;
    engine::Ref<engine::ParticleSystem> shieldv1_;
    engine::Ref<engine::SphereCollider> Shell_;
    std::weak_ptr<engine::Material> mat_;

    engine::Ref<AnimatorHelperMainPlayer> MyAnimatorHelperMain_;
    engine::Ref<MainRoleSpeedControlerX> MySpeedControlerX_;
    engine::Ref<MainRoleSpeedControlerZ> MySpeedControlerZ_;
    engine::Ref<InputControlerMain> MyJoyStickControler_;
    engine::Ref<engine::BoxCollider> MyBulletTarget_;
    engine::Ref<BulletTarget> MyBulletTargetScript_;
    engine::Ref<ValueLogicObjectBase> kValueLogicObjectBase_;
    bool OnGround_ = true;                     // standing on the ground
    bool InWallWalking_ = false;               // running along a side wall
    bool InWallWalkingLeft_ = false;           // and the wall is on the left
    bool InClimbing_ = false;                  // climbing a wall
    bool bPlayerStopped_ = false;              // StopPlayer came after the last StartPlayer
    engine::Sequence kClimbLeaveGroundDelay_;  // a ground climb clearing OnGround later
};
