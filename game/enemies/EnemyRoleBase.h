// The one enemy class: every enemy template carries it with its animator, physics helper, speed chargers,
// stat sheet, a "BulletTarget" hit box and optional weapons, and kinds differ only by template data. Its
// manager takes it from a pool, writes its spawn values and steps it once a frame; it moves only through
// its speed chargers and only while it stands on ground, dies when it falls or is left behind, and a
// hidden one waits far away until it can be placed ahead of the character.
#pragma once

#include "core/data/BombRecords.h"
#include "core/data/EffectRecords.h"
#include "core/data/PublicConst.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/combat/BulletTarget.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/combat/drops/DropPackRoll.h"
#include "game/enemies/EnemyAttackRange.h"
#include "game/enemies/EnemyAttackRecords.h"
#include "game/enemies/EnemyWarnningShow.h"
#include "game/player/GunBase.h"
#include "game/player/RoleBodyShellBase.h"
#include "game/player/WeaponBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AnimatorHelperEnemyRoleBase;
class UIEnemyHpBar;
class EnemyGrowthUpUnit;
class cBombRunningVisualObj;
namespace EventDefine {
struct E_BulletHitTarget;
struct E_AttackedByNearWeaponFromPlayer;
}  // namespace EventDefine
class EnemyRoleStateBehaviour_E_MOVE;
class GunBase;
class SpeedChargerUnitAt2_Bt_C;

class EnemyRoleBase : public RoleBodyShellBase {
public:
    using ENEMY_DEATH_KIND = PublicConst::ENEMY_DEATH_KIND;
    using ENEMY_MOVE_TYPE_DIR_PRE_SET_T = PublicConst::ENEMY_MOVE_TYPE_DIR_PRE_SET_T;

    static constexpr const char* StateEffectShowSectionRoot = "StateEffectSectionRoot";
    static constexpr float cfChange2HideShowColdTime = 1.0f;  // real seconds after a show-time switch
    static constexpr float cfCouldBeAimedAfterBorn = 0.5f;    // real seconds before it can be aimed at
    static constexpr float cfFirstRebornCountDown = 0.123f;   // game time before a hidden one shows up
    static constexpr float cfFallCheckInterval = 0.333f;      // real seconds between fall tests
    static constexpr float cfDeathReturnDelay = 1.0f;         // real seconds from death to the pool
    static constexpr float cfDeathDestroyDelay = 1.75f;       // an enemy no pool made goes this late
    static inline const engine::Vec3 skHiddenWaitPostion{-100000000.0f, 0.0f, 100000000.0f};

    // ---- Values and identity ----------------------------------------------------------------------
    std::int32_t enemyId = 0;  // enemy-kind id
    std::int32_t HPMax = 0;    // replaced at spawn
    float fHPCurrent = 0.0f;
    float enemyRangeAttackBaseVal = 0.0f;   // every damage the enemy deals comes from it
    float enemyNearAttackBaseVal = 0.0f;    // the self-bomb's base
    float enemyGetcloseHurtBaseVal = 0.0f;  // contact base
    std::int32_t initHPMax = 0;             // the four values as the template had them
    float initenemyGetcloseHurtBaseVal = 0.0f;
    float initenemyNearAttackBaseVal = 0.0f;
    float initenemyRangeAttackBaseVal = 0.0f;
    std::int64_t DropItemPackId = 0;  // rolled at death
    bool bIfIAmBoss = false;
    float fTimeLenLimit2Angry = 60.0f;  // alive time before the angry controller

    // ---- Authored parts ---------------------------------------------------------------------------
    std::vector<engine::Ref<WeaponBase>> MyAllWeapon;
    int iCurrentIndex = 0;                                            // the weapon in use
    engine::Ref<engine::Transform> kBipEffectDeathTransFatherFather;  // new parent of the death point
    bool bIfMoveSelfAway2FarAwayWhenEnterDeathAtOnce = false;
    float fCheckOnGroundHightDlt = 0.5f;  // ground ray
    float fCheckCheckerDlt = 0.5f;        // blocking ray on "Checker"
    float fCheckObstacleDlt = 0.5f;       // blocking ray on "Obstacles"

    // ---- Z protection ------------------------------------------------------------------------------
    bool bZPostionProtection = false;  // for an ordinary enemy
    bool bZPostionProtectionForBoss = true;
    float fZPostionProtectionStaticForBoss = -1.0f;  // fixed lead of a boss; <= 0 computed
    float fZPostionProtectionTimeLimit = 3.0f;       // real seconds a pull lasts
    float fZPostionProtectionLerpSpeed = 0.05f;      // share of the distance closed per frame
    float fZPostionProtectionAddByForBoss = 0.15f;
    float fZPostionProtectionZDltWhileNotBoss = 15.0f;
    float ZPostionDltMoreThanMain = 0.0f;  // current lead of an ordinary enemy
    float ZPostionDltMoveStartTime = -1.0f;
    bool ZPostionDltMoveStarted = false;
    float ZDltWhenBossEnter2BTMoreThanMainPlayer = 0.0f;

    // ---- Run-time state ------------------------------------------------------------------------------
    bool bRealHideFlag = false;                 // hidden far away, waiting to be placed ahead
    float fLastTimeCheckRemove2Reborn = -1.0f;  // game-time countdown to the next placing attempt
    float LastTimeChange2HideShow = -1.0f;      // real time of the last show-time switch
    bool LastDead = false;                      // the final death step has run
    bool DoneBeforeReturn = false;              // the return reset has run for this life
    ENEMY_DEATH_KIND MyDeathKind = ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_INVALID;
    std::int32_t LastAttackID = 0;
    float fLastTimeCheckOnBelowGroundDeath = -1.0f;
    float fDelayReturn2PoolTimer = -1.0f;
    engine::Vec3 LastPostion{0.0f};
    engine::Vec3 LastFace2{0.0f};
    std::vector<std::int32_t> kAllMoveFromBehaviour;  // ids of the move state's movers

    SB_COMPONENT_DERIVED(
        EnemyRoleBase, RoleBodyShellBase, enemyId, HPMax, enemyRangeAttackBaseVal, enemyNearAttackBaseVal,
        enemyGetcloseHurtBaseVal, DropItemPackId, bIfIAmBoss, fTimeLenLimit2Angry, MyAllWeapon,
        kBipEffectDeathTransFatherFather, bIfMoveSelfAway2FarAwayWhenEnterDeathAtOnce, fCheckOnGroundHightDlt,
        fCheckCheckerDlt, fCheckObstacleDlt, bZPostionProtection, bZPostionProtectionForBoss,
        fZPostionProtectionStaticForBoss, fZPostionProtectionTimeLimit, fZPostionProtectionLerpSpeed,
        fZPostionProtectionAddByForBoss, fZPostionProtectionZDltWhileNotBoss, bRealHideFlag,
        kAttackLogicRange, kWarnningShow, fWeaponDelayTriggeredTimeWhenSetOpen, kBulletTargetDynamicParent,
        kMyHurtMaterialFloatName, kMyHurtMaterialFloat, kMyNearAttackEffectIni,
        kEnemyContinousAEShootParemeters, kMyNearAttackedEffectPos, kEnemyGetCloseHurtAdditionArea,
        kEnemyBomberIniUnit, bIfEnemyCouldBombSelf, kHitEffectName, kSoundEffectForUnderAttacked,
        MyEffectWhenDeath, kEnterDeathSoundEffect, MyEffectWhenBorn, bMyEffectWhenDeathHangOnSelf,
        bMyEffectWhenBornHangOnSelf, fDelayEffectWhenBorn, bIfStepBackWhenNearAttacked, fLerpPunchBack)

    // ---- The class-wide hurt of enemy bullets (one registry, BulletHurtInfoFromEnemy) ------------------
    static float FindBulletHurtInfoFromEnemy(std::int32_t _iBulletSID);
    static std::size_t BulletHurtInfoCount();

    // ---- Spawn and pool --------------------------------------------------------------------------------
    void OnInitOnBorn(const EnemyGrowthUpUnit* _kUnit);
    void OnInitEnemyBaseValue();
    engine::Vec3 MyLogicPos() const { return MyBasePostion(); }
    void MyLogicPos(const engine::Vec3& _v) { MyBasePostion(_v); }
    void OnFirstCreateByPoolNeed2Do(ReturnBackAction kAction, int iSIDSrcObj) override;
    void OnReborn() override;
    void OnBeforeReturn() override;
    void OnUpdateCall(float _fTimeDlt) override;

    // ---- Queries ---------------------------------------------------------------------------------------
    bool Dead() const { return fHPCurrent <= 0.0f; }
    bool CouldBeAimed() const;
    bool CouldBeHurt() const { return CouldBeAimed(); }
    int HPCurrent() const;
    engine::Vec3 MyWorldCenterPos() const override;
    engine::Vec3 MyWorldCenterPosFront() const;
    engine::Vec3 MyWorldCenterPosTop() const;
    engine::Vec3 MyWorldCenterPosBottom() const;
    engine::Transform* MyCenterMiddleTrans() const;
    engine::Transform* BulletTargetTrans() const { return MyCenterMiddleTrans(); }
    int BulletTargetColliderSID() const;
    float BulletTargetR() const;
    engine::Vec3 GetMyStepBackDir(const engine::Vec3& _vSource) const;
    bool InXZBoxScall(const engine::Vec3& _vPoint, float _fXHalf, float _fZHalf) const;
    bool IfIAmBossEnemy() const { return bIfIAmBoss; }
    bool InChange2HideShowColdTime() const;
    int CurrentAnimatorIndex() const;
    static float NoActionDistanceZLessThanMainPlayer();
    bool IfPostionZLessThanMainPlayer(bool _bConsdierCameraZAddjustment) const;
    void OnLoopChargeZDistanceLessThanPlayer();
    engine::Vec3 CurrentFace2() const;
    void CurrentFace2(const engine::Vec3& _vDir);
    void SetFace2(const engine::Vec3& _vDir);
    engine::Vec3 Face2MainPlayerDirOmitY() const;
    float ENMRANGEATK() const { return enemyRangeAttackBaseVal; }
    float ENMATK() const { return enemyRangeAttackBaseVal; }
    float ENMNEARATK() const { return enemyNearAttackBaseVal; }
    float ENMGETCLOSEATK() const { return enemyGetcloseHurtBaseVal; }
    float EnmATHFun(float _x) const { return (_x + 1.0f) * enemyRangeAttackBaseVal; }
    GunBase* CurrentUsingGun() const;

    engine::BoxCollider* kBulletTargetCollider() const { return kBulletTargetCollider_.Get(); }
    BulletTarget* MyBulletTarget() const { return MyBulletTarget_.Get(); }
    ValueLogicObjectBase* kValueLogicObjectBase() const { return kValueLogicObjectBase_.Get(); }
    engine::SkinnedMeshRenderer* MyBodyRenderer() const { return MyBodyRenderer_.Get(); }
    const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& kMyAllSkinnedMeshRenderer() const {
        return kMyAllSkinnedMeshRenderer_;
    }
    engine::Transform* MyEffectPlayPointWhenDeath() const { return MyEffectPlayPointWhenDeath_.Get(); }
    engine::Transform* MyEffectPlayPointWhenBorn() const { return MyEffectPlayPointWhenBorn_.Get(); }
    const engine::Vec3& MyBulletTargetBornLocalPosition() const { return MyBulletTargetBornLocalPosition_; }

    // ---- Controllers and hiding -------------------------------------------------------------------------
    void ChangeMyRuntimeController(int _iIndex);
    void AE_ChangeEnemyAC(int _iIndex) { ChangeMyRuntimeController(_iIndex); }
    void Change2Range() { ChangeMyRuntimeController(1); }
    void Change2Near() { ChangeMyRuntimeController(2); }
    void Change2Angry() { ChangeMyRuntimeController(3); }
    void Change2HideShow();
    void OnLoopRemove2RebornWhileInRealHide(float _fDlt);
    void BeforeMoveMyself2FarAwayMust2Do();
    void MoveMyself2FarAwayAndSet2HideShowIfMoveFailed();
    // Asks the enemies manager for a reborn point 40 to 80 ahead of the character; false without a
    // manager, for a dead enemy or when none lies there.
    bool MoveEnemy2PlayerFrontBornPostion();
    bool RealHideFlag() const { return bRealHideFlag; }
    void RealHideFlag(bool _bHide);

    // ---- Death --------------------------------------------------------------------------------------------
    void KillSelf(ENEMY_DEATH_KIND _kKind);
    void OnEnterDeathRightNow2Do(ENEMY_DEATH_KIND _kKind, bool _bShutDownAllSpeedControler,
                                 bool _bAnnounceEnterDeath, bool _bShakePhone);
    void OnEnterDeathNext2Do();

    // ---- Drops ----
    // Run-time records of the items this enemy drops, by drop id, made on the first drop of each.
    DropPackRoll::RecordCache DroppedItemRunTimeIniInfoUnitDic;
    // Rolls the drop pack (and the rogue skill's extra drop) and spawns the winners where it died.
    void EnemyDeathToAddDropItemPack();

    // ---- Movement and ground tests (EnemyRoleBaseMoves.cpp)
    // -------------------------------------------------
    std::shared_ptr<SpeedChargerUnitAt2_Bt_C> StartMoveBy_ENEMY_MOVE_TYPE_DIR_PRE_SET(
        float _fA, float _fB, float _fC, float _fBy, float _fTimeLen, const engine::Vec3& _vDir);
    std::shared_ptr<SpeedChargerUnitAt2_Bt_C> StartMoveBy_ENEMY_MOVE_TYPE_DIR_2_PLAYER(float _fA, float _fB,
                                                                                       float _fC, float _fBy,
                                                                                       float _fTimeLen);
    std::shared_ptr<SpeedChargerUnitAt2_Bt_C> StartMoveBy_ENEMY_MOVE_TYPE_DIR_LOCK_2_PLAYER(
        float _fA, float _fB, float _fC, float _fBy, float _fTimeLen);
    engine::Vec3 GetPresetMoveTypeMoveDir(ENEMY_MOVE_TYPE_DIR_PRE_SET_T _kChildType,
                                          const engine::Vec3& _vSource) const;
    void OnHitBack2Move(float _fSpeed, float _fLength, const engine::Vec3& _vDir);
    void StopAllMoveFromStateBehaviourBase();
    void ClearAllEnemySpeedPlugins();
    bool ExistValidMovementSIDFromBehaviour(std::int32_t _iID) const;
    void OnUpdateLastFace2() { LastFace2 = CurrentFace2(); }
    void OnUpdateEnemyMoveLogic();
    engine::Vec3 GetMoveDir(const engine::Vec3& _vNow) const;
    bool OnGround() const;
    bool IfOnBelowGround() const;
    bool IfBelowBelowGround() const;
    bool IfWillCollid2Checker(const engine::Vec3& _vDir) const;
    bool IfWillCollid2Obstacle(const engine::Vec3& _vDir) const;
    bool IfCurrentMoveDirExistLeftOrRightOnGround() const;
    void OnLoopChargeOnBelowGroundDeath();
    void OnLoopZPostionProtection();
    void OnLoopChargeBossZPostionProtection();
    void OnLoopChargeNonBossZPostionProtection();
    void ChargeActivateZPostionDltMoreThanMainForNormal();
    void SetBossDltWhenBossEnter2BTMoreThanMainPlayer(float _fLead);
    void ChargeActivateZPostionDltMoreThanMainForBoss();

    // ---- enemy states (EnemyRoleBaseStates.cpp) ----
    AnimatorHelperEnemyRoleBase* MyAnimatorHelper() const;
    // The world HP bar, made at the first enable and kept across lives; null when it could not be made.
    UIEnemyHpBar* EnemyHPBar() const;
    void EnemyHPBar(UIEnemyHpBar* _kBar);
    // Replaces the move state's movers by a new one of its kind and returns its id; 0 when none was made.
    std::int32_t DoMoveFromStateBehaviourBase(EnemyRoleStateBehaviour_E_MOVE* _kMoveState);
    // Takes the angry controller once the enemy has been alive long enough in a fighting controller.
    void OnLoopChange2Angry();
    // ---- Looks: attack ranges, warnings, body, weapons, state effects, hurt flash, hit box ----------------
    // (EnemyRoleBaseLooks.cpp)
    static constexpr float cfHurtFlashTimeLen = 0.3f;  // game seconds a hit flashes the body
    std::vector<std::shared_ptr<cSingleEnemyAttackRange>> kAttackLogicRange;  // near-attack reach by id
    std::vector<std::shared_ptr<cSingleEnemyWarnningShow>> kWarnningShow;     // attack warnings by id
    float fWeaponDelayTriggeredTimeWhenSetOpen = 0.25f;  // wait of a gun whose object is switched on
    std::vector<engine::Ref<engine::Transform>> kBulletTargetDynamicParent;  // hit-box parents for clips
    std::string kMyHurtMaterialFloatName = "_AttackSwitch";  // the hurt materials' flash switch
    int kMyHurtMaterialFloat = 1;                            // its value while flashing
    float kMyTimeRemaining = 0.0f;                           // remaining hurt-flash time
    int iLastActivateStateEffectShow = -1;                   // state effect activated last

    // One particle group under "StateEffectSectionRoot": its object and every system in it.
    struct cStateEffectGroup {
        engine::Ref<engine::GameObject> kObject;
        std::vector<engine::Ref<engine::ParticleSystem>> kSystems;
    };

    const std::vector<cStateEffectGroup>& kStateEffectSystems() const { return kStateEffectSystems_; }
    engine::Transform* MoveEffectShowRoot() const { return MoveEffectShowRoot_.Get(); }
    const std::vector<std::shared_ptr<engine::Material>>& MyAllMaterial() const { return kMyHurtMaterial_; }
    const std::vector<std::shared_ptr<engine::Material>>& kMyHurtMaterial() const { return kMyHurtMaterial_; }

    void OnLoopWarnningShow();
    void ShowPointedWarnningShow(std::int32_t _iAttackID);
    void AE_ShowEWS(std::int32_t _iID) { ShowPointedWarnningShow(_iID); }
    cSingleEnemyWarnningShow* FindcSingleEnemyWarnningShowByID(std::int32_t _iID) const;
    void ShowOffAllWarnningShow();
    void ShowOffAllWarnningRenderer();

    void ShowMeUp(bool _bShow);
    void ShowMyWeapon(int _iIndex);
    void HideAllWeapon();
    bool ChangeMyCurrentUsingWeapon(int _iIndex);
    void ShowMeOffAllThings();

    void ActivateStateEffectShow(int _iIndex);
    void InactivateStateEffectShow(int _iIndex);
    void DisableAllStateEffectShow();

    // The flash of a hit: on for `cfHurtFlashTimeLen` while the enemy keeps at least 1 HP.
    void PlayHurtFlash();
    void SetShaderEffect(float _fValue);
    void TimingClosureShaderEffect();

    void ChangeMyBulletTargetParent(int _iIndex);
    void AE_EChangeBTT(int _iIndex) { ChangeMyBulletTargetParent(_iIndex); }
    void ResetMyBulletTargetParent();
    void AE_EResetBTT() { ResetMyBulletTargetParent(); }
    // The return's show part: body shown again, everything else off.
    void OnBeforeReturn_ShowPart();
    // ---- Attacks, hits and death (EnemyRoleBaseAttacks.cpp, EnemyRoleBaseHits.cpp, EnemyRoleBaseDeath.cpp)
    static constexpr float cfGetCloseHurtCheckInterval = 0.1523f;  // real seconds between contact tests
    static constexpr float cfHitEffectLife = 4.0f;                 // hit effects, seconds
    static constexpr float cfHitEffectLifeInBulletTime = 12.0f;
    static constexpr float cfDeathBornEffectLife = 4.0f;
    static inline const engine::Vec3 skEffectParkPostion{-99999.0f, -99999.0f, -99999.0f};

    std::vector<std::shared_ptr<cEnemyNearAttackEffectUnit>> kMyNearAttackEffectIni;
    std::vector<std::shared_ptr<cEnemyContinousShootParemeter>> kEnemyContinousAEShootParemeters;
    std::vector<std::shared_ptr<cNearAttackedEffectIni>> kMyNearAttackedEffectPos;  // entry i: slash i
    std::vector<engine::Ref<engine::Collider>> kEnemyGetCloseHurtAdditionArea;      // more contact areas
    std::shared_ptr<cEnemiesBomberIniUnit> kEnemyBomberIniUnit = std::make_shared<cEnemiesBomberIniUnit>();
    bool bIfEnemyCouldBombSelf = false;
    std::string kHitEffectName;
    std::string kSoundEffectForUnderAttacked;
    std::string MyEffectWhenDeath;
    std::string kEnterDeathSoundEffect;
    std::string MyEffectWhenBorn;
    bool bMyEffectWhenDeathHangOnSelf = false;
    bool bMyEffectWhenBornHangOnSelf = false;
    float fDelayEffectWhenBorn = -1.0f;
    bool bIfStepBackWhenNearAttacked = true;
    float fLerpPunchBack = 0.2f;  // share of the way from straight ahead to away from the attacker

    float kGetCloseHurtScallR = -1.0f;  // contact radius, from the body collider at creation
    float fLastTimeCheckHurtMainPlayer = -1.0f;
    bool bBomberBombed = false;  // the self-bomb has gone off this life
    std::int32_t iLastMainPlayerAttackSlashIndex = -1;
    float fLastMainPlayerAttackSlashTimeStamp = -1.0f;
    engine::Sequence kMyContinousShootSequence;

    // Shooting
    virtual bool TriggerShootAttack(bool _bOmitTimeCold, bool _bOmitUseage);
    void AE_ENEMY_SHOOT();
    void AE_ENEMY_CONTINOUS_SHOOT(std::int32_t _iID);
    const cEnemyContinousShootParemeter* FindContinousShootParemeter(std::int32_t _iID) const;
    // The guns' word on each bullet they make; false makes the gun take the bullet back.
    bool OnBulletGenerateByMySelf(BulletsBase* _kBullet);
    float GetEnemyBulletAttackHurtVal(const BulletsBase* _kBullet) const;
    float GetEnemyGetCloseHurtValueFinnal() const;
    float GetEnemyNearAttackHurtValueFinnal() const;
    static bool AddBulletHurtInfoFromEnemy(BulletsBase::HitRecord _kRecord);
    static const BulletsBase::cBulletRunningInfoAfterHitTarget* FindBulletHurtInfoFromEnemy_BBR(
        std::int32_t _iBulletSID);

    // Contact and near attacks
    virtual void OnLoopGetCloseHurtMainPlayer();
    bool MainPlayerInMyGetCloseHurtScall() const;
    void AE_ENEMY_NEAR_ATTACK(std::int32_t _iID);
    bool IfMainPlayerInMyNearAttackHurtScall(std::int32_t _iID) const;
    bool IfPosInMyAttackRange(std::int32_t _iID, const engine::Vec3& _vPos) const;
    const cSingleEnemyAttackRange* FindcSingleEnemyAttackRangeByID(std::int32_t _iID) const;
    void AE_ENEMY_NA_EFFECT(std::int32_t _iID);
    const cEnemyNearAttackEffectUnit* FindMyNearAttackEffectUnit(std::int32_t _iID) const;
    void PlayMyNearAttackEffect(const cEnemyNearAttackEffectUnit& _kUnit);
    void TriggerMyBomber();

    // Damage taken
    virtual void OnNormalShootAnnounced(const EventDefine::E_BulletHitTarget& _kEvent);
    virtual void OnAttackedByNormalShoot(const BulletsBase* _kBullet, bool _bPlayOnHit);
    virtual float GetBulletHurtEnemyVal(const BulletsBase* _kBullet, bool& _bCritical) const;
    virtual void OnNearAttackedAnnounced(const EventDefine::E_AttackedByNearWeaponFromPlayer& _kEvent);
    bool IfNAFromPlayerValidCauseOfTimeAndIndex(std::int32_t _iSlashIndex) const;
    int BulletTimeNearAttackedEffectPosIndex() const { return kMyNearAttackedEffectPos.empty() ? -1 : 0; }
    void GetBombHit(const cBombRunningVisualObj& _kBomber);

    // Feedback
    virtual void PlayOnHitEffect(bool _bFromBullet, int _iSlashIndex);
    virtual void OnPlayEffectHitDetail(const std::string& _kName, const engine::Vec3& _vPos);
    void ChargePlayUnderAttackedSoundEffect();
    void PlayEffectWhenBorn();
    void PlayEffectWhenEnterDeath(float _fDelay);
    bool IfLastDeathTypeNeedDeathSoundEffect() const;
    void DoMoveSelfAway2FarAwayWhenEnterDeathAtOnce();
    engine::Transform* MyEffectDeathFather();
    // The born and death effects while they are still this enemy's.
    engine::GameObject* kShowUpEffect() const { return OwnedEffectObj(kShowUpEffect_); }
    engine::GameObject* kDeathEffect() const { return OwnedEffectObj(kDeathEffect_); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // The weapon as a gun; asked when weapons are set up, shown or switched, never per frame.
    static GunBase* AsGun(WeaponBase* _kWeapon);
    void FindMyParts();
    void InitMyWeapons();
    void OnBeforeReturn_MovePart();
    bool GroundRayFrom(const engine::Vec3& _vPos) const;
    bool WillCollid(const engine::Vec3& _vDir, float _fLength, const char* _strLayer) const;
    // One frame of a z pull toward the lead ahead of the character, while its time lasts.
    void StepZPull(float _fLead);
    std::shared_ptr<SpeedChargerUnitAt2_Bt_C> AddMover(float _fA, float _fB, float _fC, float _fBy,
                                                       float _fTimeLen, const engine::Vec3& _vDir,
                                                       engine::Transform* _kLockDst, const char* _strFailed);

    engine::Ref<engine::BoxCollider> kBulletTargetCollider_;
    engine::Ref<BulletTarget> MyBulletTarget_;
    engine::Ref<ValueLogicObjectBase> kValueLogicObjectBase_;
    engine::Ref<engine::SkinnedMeshRenderer> MyBodyRenderer_;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> kMyAllSkinnedMeshRenderer_;
    engine::Ref<engine::Transform> MyEffectPlayPointWhenDeath_;
    engine::Ref<engine::Transform> MyEffectPlayPointWhenBorn_;
    engine::Vec3 MyBulletTargetBornLocalPosition_{0.0f};
    bool bInitValuesTaken = false;  // the template's values are copied once, before any spawn values
    // ---- enemy states ----
    engine::Ref<AnimatorHelperEnemyRoleBase> MyEnemyAnimatorHelper_;
    engine::Ref<UIEnemyHpBar> EnemyHPBar_;

    // ---- Looks ----
    void OnCreateLooksPart();
    // Hiding, showing up or waiting to show: no warning is seen then.
    bool InWarnningHiddenState() const;
    void InitStateEffectSystems();
    // The group at `_iIndex` checked for use; logs with `_strPrefix` and answers null when unusable.
    const cStateEffectGroup* CheckedStateEffectGroup(int _iIndex, const char* _strPrefix) const;
    engine::Ref<engine::Transform> MoveEffectShowRoot_;
    std::vector<cStateEffectGroup> kStateEffectSystems_;
    std::vector<std::shared_ptr<engine::Material>> kMyHurtMaterial_;

    // ---- Attacks, hits and death ----
    void OnAwakeCombatPart();
    static engine::Transform* MyEffectSection();          // the app's effect section, or none
    GunBase::TellBulletFunction BulletCreatedCallback();  // bound to this enemy by handle
    void OnInitGetCloseHurtScallR();
    void OnReborn2Do_CombatPart();
    // Makes the HP bar when there is none and attaches it above the body.
    void CreateMyHPBar();
    void OnBeforeReturn_CombatPart();
    // A damage taken: HP, the number shown, and the death of the kind when it was the last.
    void TakeDamage(float _fDamage, PublicConst::FONT_FLOAT_KIND _kFont, ENEMY_DEATH_KIND _kKind,
                    bool _bShakePhone);
    // An effect this enemy made; a pooled one counts as its own only while it is in the same use.
    struct OwnedEffect {
        engine::Ref<engine::GameObject> go;
        int iRebornTimes = -1;  // its pool unit's use count when it was made
    };
    // The born (false) or death (true) effect after the delay, replacing a pending one.
    void MakeMyEffectLater(bool _bDeath, float _fDelay);
    void MakeMyEffectNow(bool _bDeath);
    static OwnedEffect OwnEffect(engine::GameObject* _kEffect);
    static engine::GameObject* OwnedEffectObj(const OwnedEffect& _kEffect);
    // Sends a pooled effect still in this enemy's use home, destroys one no pool made, forgets it.
    static void ReleaseOwnedEffect(OwnedEffect& _kEffect);
    OwnedEffect kShowUpEffect_;
    OwnedEffect kDeathEffect_;
    engine::Sequence kPendingBornEffect;   // a delayed born effect not yet made
    engine::Sequence kPendingDeathEffect;  // a delayed death effect not yet made
};
