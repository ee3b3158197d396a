// The main character: one per game scene. It publishes itself as the app's current main character when
// it starts, binds its attribute providers and fills its HP, waits kinematic until the level map is
// ready, starts and stops the run, takes HP changes and enters death once, and reacts to the level flow
// (a section or the chapter finished, a power-up chosen, stop and resume). Actions that need the ground
// under its feet wait in a queue until it lands. On every physics step it reads the level's checker
// colliders ahead of and under it and starts the matching move: step-off and big jumps, slides, climbs,
// wall runs, trap hurts, the catch-floor rescue and the landing. It carries a row of guns in its hand
// (one current, the others on its back) and assistant guns that hang under the current gun, keeps
// a target in a sector ahead, points the current gun at it and decides when the gun fires. Cached
// taps become melee strikes that spend its stamina points, and the melee clip's block clears enemy
// bullets ahead of it.
// It takes damage from bullets, enemies, obstacles and explosions, stays invincible a while after each
// hit, raises a protection shell that swallows bullets on each melee strike, and runs fever time when a
// fever drop is picked up.
#pragma once

#include "core/data/PublicConst.h"
#include "core/data/WeaponSkillRecords.h"
#include "core/data/types/DropItemBase.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/PublicLibTuples.h"
#include "engine/render/MaterialField.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/combat/BulletsBase.h"
#include "game/player/AimTargetPick.h"
#include "game/player/GunBase.h"
#include "game/player/RoleBodyShellBase.h"
#include "game/player/RoleSpeedControlerBase.h"
#include "game/player/cDelaySetAimIDUnit.h"
#include "game/player/cSlashBlockParemeters.h"
#include "game/player/cSlashNearAttackEffectParemeters.h"
#include "game/player/cSlashNearAttackPunchBackParemeters.h"
#include "game/player/cSlashNearAttackStepParemeters.h"
#include "game/player/growth/MainRoleSkillAddition.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class BulletTarget;
class BulletsBase;
class EnemyRoleBase;
class PublicAttributeForUploadTapTap;
class cBombRunningVisualObj;
class SceneStuffObjBase;
class AnimatorHelperMainPlayer;
class InputControlerMain;
class PostionDltControlerAXXBXC;
class MainRoleSpeedControlerX;
class MainRoleSpeedControlerZ;
class ValueLogicObjectBase;
class RoleEffectPlayerMain;
namespace engine {
class AimController;
class AimSolver;
class BoxCollider;
class Collider;
class GameObject;
class Material;
class ParticleSystem;
class Renderer;
class SphereCollider;
}  // namespace engine

class RoleBodyShellMain : public RoleBodyShellBase {
public:
    // The character the app holds for the run; none outside one.
    static RoleBodyShellMain* Current();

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

    // ---- Bullet time ---------------------------------------------------------------------------------
    // A swipe while running rolls aside; with a "BTBullet" enemy bullet in the escape box (or forced)
    // it also opens bullet time: the world slows, the character's own moves drop by 90 % and its
    // animation runs at the tuning's factor, until the time runs out or the level flow ends it.
    bool bActivateBulletTime = false;        // authored: look for bullets, and bullet time times out
    float fBulletTimeZSpeedDownPer = -0.9f;  // the bullet-time percentage units, forward and sideways
    float fBulletTimeXSpeedDownPer = -0.9f;
    std::string kBulletTimeOpenSoundEffect;   // clip played on entering; none when empty
    bool bForceEnter2BulletTimeFlag = false;  // the next roll enters bullet time without a bullet
    bool bOmitBulletTimeStory = false;        // authored: bullet time does not wait for its story
    std::string kSlashRollSoundEffect;        // clip of the roll; none when empty
    float fEnterBulletTime = -1.0f;           // real time bullet time began; -1: not in it

    static constexpr std::int32_t kSlashStoryID = 101;       // the swipe waits for this story dialog
    static constexpr std::int32_t kBulletTimeStoryID = 103;  // and bullet time for this one
    static constexpr std::int32_t kMeleeStoryID = 102;       // and the melee strike this one
    static constexpr float kGunHoldOnSlash = 0.3f;           // the gun holds fire this long on a roll
    static constexpr float kSlashRollFadeDuration = 0.1f;
    static constexpr const char* kBulletEscapeCheckerChild = "BulletEscapeRangeChecker";

    bool InBulletTime() const { return fEnterBulletTime > 0; }
    static float fBulletTimeLen();
    // The escape box: the collider of the child "BulletEscapeRangeChecker", and its renderer.
    engine::Collider* MyBulletEscapeChecker() const;
    engine::Renderer* MyBulletEscapeCheckerRenderer() const;
    RoleEffectPlayerMain* MyEffectPlayer() const;
    // The swipe: a roll to the stroke's side (right for x >= 0), and bullet time when it is due.
    void OnCheckBulletTimeForSlash(const engine::Vec2& _vDlt);
    // In a game scene, alive and in neither fever nor bullet time: the next roll opens bullet time, and
    // a roll to the left is tried now.
    void ForceEnter2BulletTime();
    // Leaves bullet time once its time is over (only while bActivateBulletTime).
    void OnUpdateEscapeBullet();
    // Leaves bullet time now; its slowdown of the character's moves goes with it.
    void Force2ExitBulletTime();
    void ExitBulletTimeIfOn();
    void OnSelfEnterBulletTime();
    void OnSelfExitBulletTime();
    void ChargePlayOpenBulletTimeSoundEffect() const;
    void ChargePlaySlashRollSoundEffect() const;
    // The tuning panel's size of the escape box: it stands 0.1 below the feet and reaches z ahead.
    void MainRoleBulletTimeColliderAdjust(float _fColliderX, float _fColliderY, float _fColliderZ);
    // The roll's dust trail is on exactly while the state is SLASHROLL.
    void UpdateaSLASHROLLEffect();
    // ---- In-level skills: the bonuses and pick counts of this level scene ------------------------------
    MainRoleSkillAddition MainRoleSkillAdditionPro;                            // the skills' bonus fractions
    std::map<PublicConst::SKILL_ROGUE_TYPE, std::int32_t> BUsingSkillTypeDic;  // picks per skill type
    std::int32_t WeaponShootLevel = 1;                                         // a plain level; unread
    // A picked skill (the pick event's handler): counts it, reports it and applies the table's row.
    void OnSelectSkillUP(PublicConst::SKILL_ROGUE_TYPE _kSkillType);
    // Applies one pick of a row; a type whose extra values are missing does only what they allow.
    void RogueSkillTypeforMainRole(PublicConst::SKILL_ROGUE_TYPE _kType, const CRoleSkillUnit& _kSkillUnit);
    // A picked-up drop; an HP item heals through the drop skill.
    void OnPickReplyItem(MAIN_BASE_PROP _kPropType);
    void OnPickDropItemReturnBlood();
    // The heal every few level sections of the restore skill: with N the first extra value truncated,
    // section i heals when i mod |N| is 0, and with N = 0 only section 0 does.
    void SpecialLevelReturnBlood(std::int32_t _iLevelIndex);
    std::int32_t SkillPickCount(PublicConst::SKILL_ROGUE_TYPE _kType) const;
    float ATKROGRate() const { return MainRoleSkillAdditionPro.RangeAttackAddPro; }
    float ROGRateCRIT() const { return MainRoleSkillAdditionPro.CritAddPro * 100.0f; }
    float ROGAddedCRTDMGRate() const { return MainRoleSkillAdditionPro.CritDamAddPro; }
    float GetHurtByAdd2EnemyFromSkill_Val() const { return MainRoleSkillAdditionPro.RangeAttackAddPro; }
    float GetNearHurtByAdd2EnemyFromSkill() const { return MainRoleSkillAdditionPro.NearAttackAddPro; }
    float GetRoguoCRITRate() const { return ROGRateCRIT(); }
    float GetRoguoCRITDMGRate() const { return ROGAddedCRTDMGRate(); }
    // The row's value times its picks; 0 for a type never picked or without a row.
    float GetCRITAddition(PublicConst::SKILL_ROGUE_TYPE _kType) const;
    // The attack share a type adds over its picks: the value of the attack skill, the second extra value
    // of the two two-value skills; 0 for other types, never picked or without a row.
    float GetHurtByAdd2EnemyFromSkill_Par(PublicConst::SKILL_ROGUE_TYPE _kType) const;
    // ---- Melee: combo, block and stamina points ---------------------------------------------------
    // A tap taken from the input cache becomes a strike of a three-step combo while the character runs,
    // idles or rolls; a strike spends SP outside bullet time, shakes the camera and plays the melee
    // state, whose clip events swing, hit, step in and block. SP refill after a short pause.
    engine::Ref<engine::Collider> MyNearAttackSerachCollider;  // the search box, on "NearWeaponRangeChecker"
    engine::Ref<engine::Renderer> MyNearAttackSearchRenderer;  // its renderer, shown for debugging
    engine::Color MyNearAttackSerachMaterialSrcColor{1.0f, 0.0f, 0.0f, 1.0f};  // and its normal colour
    std::int32_t iCurrentSlashAttackIndex = 0;           // the combo step the next strike plays (0, 1, 2)
    std::int32_t CurretnSlashAttackUsingIndex = 0;       // the combo step being played
    engine::Ref<EnemyRoleBase> kLockedEnemyNear;         // the enemy the strike steps toward
    bool bShowNearAttackSearch = false;                  // authored: show the search box, red on an enemy
    std::vector<std::int32_t> kSlashHitSIDTemp;          // the strike's enemy ids, reused
    bool bIfNeedCloseZSpeederWhileInNearAttack = false;  // a strike stops the forward run
    bool bOmitSlashStory = false;                        // strikes before the melee story was shown
    std::string kNearAttackSwingSoundEffect;             // the swing sound; none when empty
    std::int32_t iSpeedChargerForSlashStepIn = 0;        // the running step-in charger, 0 for none
    float fClodAfterBlockBeforeSP = 0.1f;                // game time before SP refill after a paid strike
    float fColdTimeLenSP = -1.0f;                        // that pause's countdown
    float fRecoverSPSpeedPerSecond = 1.0f;  // SP refilled per second of game time (absolute value)
    float fMyBlockColdTime = -1.0f;         // strike cool-down countdown
    float fBlockColdTimeLen = -1.0f;        // cool-down after a paid strike; -1 for none
    std::vector<std::shared_ptr<cSlashNearAttackStepParemeters>> kSlashNearAttackStepParemeters;  // per step
    std::vector<std::shared_ptr<cSlashNearAttackPunchBackParemeters>> kSlashNearAttackPunchBackParemeters;
    std::vector<std::shared_ptr<cSlashNearAttackEffectParemeters>> kSlashNearAttackEffect;  // swing effects
    cSlashNearAttackStepParemeters kBulletTimeSlashStepIn;                    // the step-in in bullet time
    cSlashNearAttackStepParemeters kBulletTimeSlashStepInRunningUnit;         // its working copy
    cSlashNearAttackPunchBackParemeters kBulletTimePunchBackParemeter;        // the knock-back in bullet time
    cSlashNearAttackStepParemeters kFeverNearAttackStepParemeters;            // the step-in in fever time
    cSlashNearAttackPunchBackParemeters kFeverNearAttackPunchBackParemeters;  // the knock-back then
    float fDistanceMinFromBoss = 1.0f;                // the bullet-time step stops this far before the boss
    bool bThisTimeExcutedSlashMoveByPostion = false;  // step-in events do nothing
    engine::Vec3 kSlashAttackValidScall{3.0f, 0.0f, 4.0f};      // the strike's box: x width, z depth
    float fSlashAttackValidScallBy = 0.0f;                      // growth of the box and the swing effect
    engine::Vec3 kSlashAttckDeviationScall{0.0f, 0.0f, -1.0f};  // the box's near edge from the character
    engine::Ref<engine::GameObject> kMyNearWeapons;             // the blade in hand
    engine::Ref<engine::GameObject> kMyNearWeaponsOnBack;       // and on the back
    std::shared_ptr<cSlashBlockParemeters> kMySlashBlock = std::make_shared<cSlashBlockParemeters>();
    float fLeftDestroyBulletLastTimeLen = -1.0f;                 // block window left
    float fDestroyBulletByBlockSkillCheckPauseLifeLen = -1.0f;   // time to the block's next bullet scan
    float GetCloseHurtScallR = 1.0f;                             // enemies hurt by contact within this
    std::vector<engine::Ref<BulletsBase>> kBulletsResultTemp;    // the block's scan, reused
    std::vector<engine::Ref<BulletsBase>> kBulletsResultTemp_1;  // and the bullets inside its arc

    // The strike's hit box in the ground plane: from the near edge forward by the depth, the half width
    // to each side. Inside is strictly inside, heights aside.
    struct SlashHitBox {
        engine::Vec3 kNearEdge{0.0f};
        float fDepth = 0.0f;
        float fHalfWidth = 0.0f;
        bool Contains(const engine::Vec3& _vPoint) const;
    };
    // What a strike does with the near lock.
    enum class NEAR_LOCK_CHOICE { KEEP, DROP, FIND_BOSS };

    float SlashAttackValidScallBy() const;  // max(1 + growth, 0)
    engine::Vec3 SlashAttackValidScallAddjusted() const {
        return kSlashAttackValidScall * SlashAttackValidScallBy();
    }
    engine::Vec3 SlashDamegeCenterPos() const { return MyLogicPostion() + kSlashAttckDeviationScall; }
    SlashHitBox SlashDamageBox() const;
    bool InClodAfterBlockBeforeRSP() const { return fColdTimeLenSP > 0.0f; }
    bool InBlockCold() const { return fMyBlockColdTime > 0.0f; }
    bool CouldDestroyBulletCauseOfBlockSkill() const { return fLeftDestroyBulletLastTimeLen > 0.0f; }

    void OnInitSP();
    void InitNearAttackPart();
    void InitGetCloseHurtScallR();
    // Takes the step-in charger off the body, drops the near lock and restarts the combo: a big jump
    // or a slide ends the strike.
    void ClearNearAttackInfo();
    // The strike's SP check: refused in the cool-down or short of SP; paid outside bullet and fever time.
    bool PreUseBlock();
    void Reset2ColdSP() { fColdTimeLenSP = std::fabs(fClodAfterBlockBeforeSP); }
    void Set2BlockCold(bool _bActivate) { fMyBlockColdTime = _bActivate ? fBlockColdTimeLen : -1.0f; }
    void ChargePlayNearAttackSwingSoundEffect() const;
    void ShowNearWeapons(bool _bOpen);
    // E_ShowWeapon: the gun in hand (hidden ones stop shooting) and the blade.
    void OnWeaponShowEvent(bool _bShowGun, bool _bShowSword);
    void OnAddjustMainPlayerNearAttackRangeBy(float _fAddjustValDlt, bool _bReset);
    // The melee damage an enemy takes from the strike; 0 without an enemy or a stat sheet.
    virtual float GetPlayerNearAttackVal2Enemy(const EnemyRoleBase* _kDstEnemy) const;
    // A strike keeps a valid lock; it drops one that is missing, dead, gone, parked or out of the search
    // box, and in bullet time looks for the boss instead. With no enemy in the search box it drops it.
    static NEAR_LOCK_CHOICE ChooseNearLock(bool _bAnyCandidate, bool _bLockValid, bool _bInBulletTime);
    // The near lock is still one to step toward: alive, in play and, at the box's centre height, inside
    // the search box.
    bool NearLockValid(const EnemyRoleBase* _kLock) const;
    // In bullet time the strike steps toward a boss: the first one ahead in the search box's reach.
    EnemyRoleBase* FindBossEnemyByMyCenterForNearAttack() const;
    // The flat direction to the near lock, never backwards; (0, 0, 1) without one.
    engine::Vec3 MyDirToLockedEnemyNearOmitY() const;
    // The ids of the enemies inside the strike's hit box (a reused list).
    const std::vector<std::int32_t>& FindEnemyByDamegeRangeBox();
    // Frame step 7: the search box shown while asked for, red while an enemy stands in it.
    void OnLoopCheckNearAttackSearchDebugColorShow();
    // The knock-back a strike of that combo step hands out: bullet time's, else the step's, else none.
    cSlashNearAttackPunchBackParemeters SlashPunchBackFor(std::int32_t _iIndex) const;
    // Tells the enemies hit by a strike of that combo step (by local serial id) and shakes the phone;
    // nothing for none.
    void AnnounceSlashHit(const std::vector<std::int32_t>& _kTargetSID, std::int32_t _iIndex) const;
    void StartBlockDestroyBullet();
    // Keeps those of the bullets whose direction from the character lies within the half angle of its
    // forward direction (in the ground plane with _bOmitY) in kBulletsResultTemp_1; their count.
    int SelectInForwardEureAngleRangedBullets(const std::vector<engine::Ref<BulletsBase>>& _kBullets,
                                              float _fEureAngleSizeHalf, bool _bOmitY);
    // The bullet-time step-in (a working copy of its settings) and its direction; none for no step.
    const cSlashNearAttackStepParemeters* ReturnAddjustedSlashStepInForBulletTime(engine::Vec3& _vDir);
    // Puts a constant-speed step-in on the body's speed plugins, replacing the running one, for its time.
    void SetSpeedChargerParamter(const cSlashNearAttackStepParemeters& _kPar, const engine::Vec3& _vDir);
    // The melee clip's events.
    void AE_SlashSwingEffect(std::int32_t _iIndex);
    void AE_SlashAttack(std::int32_t _iIndex);
    void AE_StepInSlashAttack(std::int32_t _iINDEX);
    void AE_Block(std::int32_t _iParemeterNoUse);
    // Frame steps: the block's bullet scans, cached taps into strikes, SP refill, the strike cool-down.
    void OnLoopDestroyBulletByBlockSkill();
    void OnLoopPrepareTriggerSlashNearAttack();
    void OnLoopRecoverSP();
    void OnLoopResumeBlockCold();
    // ---- Guns and aim: the guns in hand and on the back, the assistant guns, target search, auto-aim
    // and the ranged attack -----------------------------------------------------------------------------
    using GunList = std::vector<engine::Ref<GunBase>>;
    static constexpr const char* cStrHandRangeBipName = "Bip_Hand_Gun";
    static constexpr const char* cStrBacRangeBipName = "MC_Spine_Gun_001";
    static constexpr const char* cStrAssistantGunGroupTransName = "MyAssistantGunGroupRoot";
    static constexpr const char* cStrIKBindAimTrans = "AimTransform";
    static constexpr const char* cStrAimIkDefaultPosName = "AimIkDefaultPos";
    static constexpr const char* cStrAimLongName = "AimLong";
    static constexpr const char* cStrAimShortName = "AimShort";
    static constexpr float kAssistantGroupFollowInterval = 0.125f;  // game seconds between follow steps
    static constexpr float kIdle2RunColdTimeLen = 0.3f;             // game seconds after IDLE before firing

    // Guns (scene: the two default-assistant fields).
    bool bIfOpenDefaultAssistantGuns = false;            // open the defaults when the main weapon is chosen
    std::vector<int> kListAllDefaultOpenAssistantGuns;   // their ids
    engine::Ref<engine::Transform> MyHandRangeBipTrans;  // the hand bone; its children are the guns in hand
    GunList MyGunsInHands;                               // in child order; an empty entry keeps the pairing
    std::vector<engine::Ref<engine::Transform>> MyGunsOnBack;  // the back copies, paired by index
    int iCurrentUseGunIndex = 0;
    int iCurrentUseGunID = 0;
    int iLevelOfWeapon = 1;
    engine::Ref<engine::Transform> cAimIkDefaultPos;         // the aim point without a lock
    engine::Ref<engine::Transform> MyAssistantGunGroupRoot;  // every assistant gun hangs under it
    GunList MyAllAssistantGuns;
    std::vector<int> CurrentOpenAssistantWeapons;  // ids of the opened assistant guns, in opening order
    float fOnLoopSetAssistantGunGroup2MainGunSectionTimer = -1.0f;
    GunList kMyAssistantGunsCacheTemp;  // reused result lists: callers must not keep them
    GunList kNeedOpenWeaponCacheTemp;

    // Aim (scene: the cold list, the two modes, the cold length and the locking material).
    PublicConst::MAIN_ROLE_SHOOT_TYPE kShootType =
        PublicConst::MAIN_ROLE_SHOOT_TYPE::MAIN_ROLE_SHOOT_TYPE_AIM_AUTO;
    bool bAimShowBaseSwitch = true;                  // for the lock-target panel's base switch
    bool bAutoContinousShootMode = true;             // fire without a lock
    engine::Ref<EnemyRoleBase> LockEnemyForAutoAim;  // the locked enemy
    float fAutoAimDelaySetTime = -1.0f;              // real time until which auto-aim is held
    std::vector<std::shared_ptr<cDelaySetAimIDUnit>> kNeedColdWhenFromTheseCrossFade2Range;
    float ShootTimeNotLessThanThis = -1.0f;  // real time before which the gun must not start firing
    float fNearAttack2RangedColdTimeLen = 0.4f;
    float fColdDownTimeWhenIDLE2Run = -1.0f;         // game time
    engine::Ref<engine::GameObject> kLongerMeshAim;  // the sector display's outer and inner parts
    engine::Ref<engine::GameObject> kShorterMeshAim;
    engine::Ref<engine::Renderer> kCurrentMesh_Longer;
    engine::Ref<engine::Renderer> kCurrentMesh_Shorter;
    std::shared_ptr<engine::Material> initMaterial;
    std::shared_ptr<engine::Material> lockingMaterial;  // the outer part's while an enemy is locked
    bool bLastRenderAimRange = false;
    bool blocking = false;
    bool bLastLocking = false;
    // The candidates and the result of the last bullet target search, shared by every caller.
    static inline std::vector<engine::Ref<engine::Transform>> TargetTansfroms;
    static inline engine::Ref<engine::Transform> skBulletsTempTargets;
    static inline std::vector<engine::Vec3> skAimCandidatePoints;  // the lock search's positions, reused

    // Set-up, in this order at start.
    void OnInitShootPartLogic();
    void OnInitMyAssistantWeaponGroup();
    void SetPlayerGunBaseParemeters(GunBase* _kGun);
    // Guns in hand.
    GunBase* CurrentUseGun() const;
    engine::Transform* CurrentGunBindIKTransform() const;
    void ShowGuns(bool _bShow, bool _bStopShootIfShowFalse);
    void StartShoot(bool _bStart);
    void RefreshIKAimBindStartPos(engine::Transform* _kPos);
    int CurrentUseGunIndex() const { return iCurrentUseGunIndex; }
    void CurrentUseGunIndex(int _iValue);
    int CurrentUseGunID() const { return iCurrentUseGunID; }
    void CurrentUseGunID(int _iValue);
    int CurrentWeaponLevel() const { return iLevelOfWeapon; }
    void CurrentWeaponLevel(int _iValue);
    GunBase* FindGunByIndex(int _iIndex) const;
    int FindGunIndexByIniID(int _iIniID) const;
    int GetGunsCountByID(int _iIniID) const;
    void ChangeMainWeaponDetail(int _iIniID);
    // Sends the gun's muzzle flashes still playing home to the effect pool at once.
    void OnHideGun2DoForGun(GunBase* _kGun);
    void SetMainWeaponTempDelay(float _fVal);
    // At the chapter's end every assistant gun and the current gun stop firing for good.
    void PauseGunsAtChapterEnd();
    // Assistant guns (id -1: all of them).
    GunBase* GetPointedAssistantGunByIniID(int _iIniID) const;
    const GunList& GetPointedAssistantGunByIniIDHSet(const std::unordered_set<int>* _kIDs);
    void OpenCloseMyAssistantGuns(int _iIniID, bool _bOpen, float _fDelaySetShootWhile2Open,
                                  bool _bKeepPause);
    void OpenCloseAllMyAssistantGuns(bool _bOpen, float _fDelay) {
        OpenCloseMyAssistantGuns(-1, _bOpen, _fDelay, true);
    }
    void OpenCloseSingleAssistantWeapon(GunBase* _kGun, bool _bOpen, float _fDelaySetShootWhile2Open);
    void ResumePauseShootMyAssistantGuns(int _iIniID, bool _bPause);
    void ResumePauseShootAllMyAssistantGuns(bool _bPause) { ResumePauseShootMyAssistantGuns(-1, _bPause); }
    void ResumePauseShootForSingleAssistantWeapon(GunBase* _kGun, bool _bPaused, float _fDelaySetWhile2False);
    void SetAutoShootMyAssistantGuns(int _iIniID, bool _bAutoShoot);
    void SetAutoShootAllMyAssistantGuns(bool _bAutoShoot) { SetAutoShootMyAssistantGuns(-1, _bAutoShoot); }
    void SetAutoShootForSingleAssistantWeapon(GunBase* _kGun, bool _bAutoShoot);
    bool AddNewOpenAssistantWeapon(int _iID, bool _bRefresh);
    bool AddNewOpenAssWeapons(const std::vector<int>* _kIDs, bool _bNeedRefresh);
    void ChargeOpenDefaultOpenAssistantGuns();
    const GunList& GetCurrentNeedOpenAssistantWeapons();
    void OpenAllCurrentNeedAssistantWeapons();
    void SetAllNeedAssistantWeaponShootTempDelay(float _fValue);
    void RefreshAssistantGunsAsBBGunsForGunsInHand();
    // The open assistant guns (active objects), in list order (a reused list).
    const GunList& MyCurrentUsingAssistantGuns();
    // Crit values of the guns for the attributes.
    float CurrentUseGun_GunRateCRIT() const;
    float CurrentUseGun_GunRateCRITRate() const;
    float All_GunRateCRIT() const;
    float All_GunRateCRITRate() const;
    float EQURateCRIT() const { return CurrentUseGun_GunRateCRIT() + All_GunRateCRIT(); }
    float EQUAddedCRTDMGRate() const { return CurrentUseGun_GunRateCRITRate() + All_GunRateCRITRate(); }
    // Target search (every gun's FunctionSearchChainEnemy); the layers are not consulted.
    static engine::Transform* FindBulletTargets(BulletsBase* _kThisBullet,
                                                const BulletsBase::LayerSet& _kTargetLayer,
                                                float _fMaxDistance, bool _bGetsTheFarthestTargetInRange);
    bool IfPointInMyShootScalOfAim_2(const engine::Vec3& _vTargetLocation, bool _bDebugInfo) const;
    // IK aim: the solver turns the current gun's "AimTransform" toward the controller's node.
    engine::AimSolver* MyAimIK() const;
    engine::AimController* MyAimControler() const;
    void ActivateAimIK(bool _bActivate);
    void SetMyAimIKTarget(engine::Transform* _kTarget);
    // The lock as the current gun holds it (auto-aim hands the gun the locked enemy's hit box); none
    // without a current gun or a lock.
    engine::Transform* CurrentAimLock() const;
    // The default aim point while the current or last state is RUN; none otherwise.
    engine::Transform* AimIKDefaultPos() const;
    float DelayTimeLenNeedColdWhileEnterRangeFromSrcState() const;
    const cDelaySetAimIDUnit* GetDelaySetAimIDUnitByLastState() const;
    static bool ShootRangeAttackColdVote(int _iType) { return AimTargetPick::ColdVote(_iType); }
    void SetNearAttack2RangedCold();
    bool ShootTimeNotLessThanValid() const;
    // The sector display.
    void OnInitAimRangeRenderer();
    void _refreshCurrentAimRangeMesh(bool _bAimLocking);
    // Frame steps, in the frame's order.
    void OnLoopAutoAim();
    // The lock survives the auto-aim checks: aimable, ahead within the ring and inside the sector.
    bool LockEnemyForAutoAimHolds(const EnemyRoleBase& _kLock) const;
    // The first aimable enemy of the ring ahead that lies in the sector; null for none.
    EnemyRoleBase* FindLockEnemyForAutoAim() const;
    virtual void OnLoopRangeAttack();
    void OnUpdateRenderAimRange();
    void OnLoopSetAssistantGunGroup2MainGunSection();
    // ---- Damage taken, invincibility, protection shell and fever time ----------------------------
    float fInvincibleTimeLenAfterHurt = 0.5f;            // invincibility and hurt flash after a hit, seconds
    float fHurtInvincibleTimer = -1.0f;                  // hurt flash countdown
    std::vector<float> kInvincibleTimeLeft;              // running invincibility timers
    std::vector<float> kInvincibleTimeLeftTempCache;     // the second list, swapped in each frame
    engine::Vec3 kMyOnHurtPostionDlt{0.0f, 1.0f, 0.0f};  // the hurt effect's offset from the position
    float fLeftProtectionShellLifeTimeLen = -1.0f;       // shell life left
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
    static constexpr const char* kNoEffectPlayerText = "MyEffectPlayer 空";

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
    // The hurt flash for that long (the default after a hit when negative), with as much invincibility.
    void SetIntoHurtInvincible(float _fInvincibleTimeLen);
    // The hurt flash on the body's material, and the one-shot hurt effect on the body.
    void OpenHurtEffect();
    void CloseHurtEffect();
    void PlayMainPlayerOnHurtEffect();
    void AddInvincibleTimeLeft(float _fDltAdd);
    void ClearInvincibleTimeleft() { kInvincibleTimeLeft.clear(); }
    // Damage by source; the contact, melee and obstacle values are the enemy's or the obstacle's.
    virtual void OnBulletAttackedMySelf(BulletsBase* _kSrcBullet, std::int32_t _iTargetBaseObjLocalSID);
    void HurtByEnemyGetClose(float _fCloseHurt);
    void HurtByEnemyNearAttack(float _fNearAttackHurt);
    void HurtBySceneStuff(float _fBLKDMG);
    // ---- scene obstacles ----
    // An obstacle's contact (E_StuffCollidRoleTargets): its contact hurt when the targets name this body.
    void OnCollidedBySceneStuff(const SceneStuffObjBase* _kSrc, const std::vector<std::int32_t>* _kTargets);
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

    SB_COMPONENT_DERIVED(
        RoleBodyShellMain, RoleBodyShellBase, fDelayCloseLoadingUITimeLen, fSingleBlockUseSP, bRenderAimRange,
        fRLongForAutoAim_2, fRShortForAutoAim_2, fEureAngleHalfOfXZ, fEureAngleHalfOfYZ,
        fZDltForAimCheckAdd2PlayerPostion, fMinOn2GroundChecker, fZCheckDistanceMinForBigJump,
        fZCheckDistanceMinDownSlider, fMinPauseBetweenBelowSlider, fZCheckDistanceMinUpSlider,
        fMinPauseBetweenUpSlider, fMinWalkInWallCheckDistance, fDownSpeedWhenClimbOver,
        fSetNotNoGroundTimeDelayAfterEnterClimtFromGround, fMinCimbDistanceForCheck, fZCheckDistanceMinTrap,
        fXCheckDistanceMinTrap, fTrapHurtPer, fCheckerTimeScaleAddByBase, fDurationForTimeScaleAddByBase,
        fCheckerSubTimeScaleByBase, fDurationForTimeScaleSubByBase, fTimeTriggerCheckerCheckBaseDistance,
        bActivateBulletTime, fBulletTimeZSpeedDownPer, fBulletTimeXSpeedDownPer, kBulletTimeOpenSoundEffect,
        bOmitBulletTimeStory, kSlashRollSoundEffect, bIfNeedCloseZSpeederWhileInNearAttack, bOmitSlashStory,
        kNearAttackSwingSoundEffect, fClodAfterBlockBeforeSP, fRecoverSPSpeedPerSecond, fBlockColdTimeLen,
        kSlashNearAttackStepParemeters, kSlashNearAttackPunchBackParemeters, kSlashNearAttackEffect,
        kBulletTimeSlashStepIn, kBulletTimePunchBackParemeter, kFeverNearAttackStepParemeters,
        kFeverNearAttackPunchBackParemeters, fDistanceMinFromBoss, bThisTimeExcutedSlashMoveByPostion,
        kSlashAttackValidScall, kSlashAttckDeviationScall, kMyNearWeapons, kMyNearWeaponsOnBack,
        kMySlashBlock, bIfOpenDefaultAssistantGuns, kListAllDefaultOpenAssistantGuns, bAutoContinousShootMode,
        kNeedColdWhenFromTheseCrossFade2Range, fNearAttack2RangedColdTimeLen, lockingMaterial,
        fInvincibleTimeLenAfterHurt, kMyOnHurtPostionDlt, fFeverIniTimeLen, fFeverTimeSpeedAddBy,
        fFeverTimeAttractedDistanceDlt, fAddAdditionalPickUpRange, fAddAdditionalPickUpDuration,
        bShowNearAttackSearch)

    // ---- Analytics records (the wave spawner's reports too) ----
    // The analytics record of the character's strength and the save's wealth, as every report has it.
    std::shared_ptr<PublicAttributeForUploadTapTap> UploadAttribute() const;
    // The current chapter's index as the reports carry it; -1 without level tables.
    static std::int32_t ReportedChapterIndex();
    // The level being played as the reports carry it: the wave spawner's index; -1 without one.
    static std::int32_t ReportedLevelIndex();
    // A value truncated to an int as the analytics and the skills take it: held within int range, 0
    // for NaN.
    static std::int32_t TruncatedInt(float _fValue);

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

    // ---- Bullet time ----
    void AwakeBulletTime();
    void StartBulletTime();
    void EnterBulletTime();
    engine::Ref<engine::Collider> MyBulletEscapeChecker_;
    engine::Ref<engine::Renderer> MyBulletEscapeCheckerRenderer_;
    engine::Ref<RoleEffectPlayerMain> MyEffectPlayer_;
    RoleSpeedControlerBase::SpeedUpSubUnit kBulletTimeSpeedDownX_;  // the slowdown units of the last
    RoleSpeedControlerBase::SpeedUpSubUnit kBulletTimeSpeedDownZ_;  // bullet time, taken off on leaving
    // ---- In-level skills -------------------------------------------------------------------------
    void RegisterSkillHandlers();
    void RegisterPickReplyItemHandler();
    // ---- Melee ----
    // The clip events, the blade's E_ShowWeapon and the contact radius, at creation.
    void OnCreateNearAttackPart();
    // Ends the strike's step after its time, when it is still the running one.
    void RemoveSlashStepIn(std::int32_t _iSID);
    // Restarts the combo at its first step.
    void ResetSlashCombo();
    void TriggerSlashNearAttack();
    engine::Sequence kSlashStepInDelayRemove_;  // the running step-in's end
    // ---- Obstacles ----
    // The strike's hit box over the scene obstacles: those reached are told they were slashed.
    void FindAllInNearAttBoxSceneStuffTargets() const;
    // ---- Guns and aim ----
    void RegisterGunHandlers();
    PublicConst::MAIN_ROLE_ANI_STATE LastMoveState() const;
    AimTargetPick::AimSector MyAimSector() const;
    engine::Ref<engine::AimSolver> MyAimIK_;
    engine::Ref<engine::AimController> MyAimControler_;
    GunList kCurrentUsingAssistantGunsTemp_;  // reused list of MyCurrentUsingAssistantGuns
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
