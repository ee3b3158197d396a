// One destructible scene obstacle, placed ahead of the run by the obstacle manager and ticked by it with
// the game-time step: hit points, a life time, optional straight move steps, a contact check with the
// roles it may touch, hurt from the character's bullets and slash and from explosions, and one death per
// life (announced, an optional self-bomb, its drop pack rolled into items on the ground, hidden with an
// effect and a sound). All tuning is authored on the template; the level row supplies max HP, contact
// hurt and the drop pack at spawn.
//
// Files: SceneStuffObjBase.cpp (creation, activation, tick, return, cull, looks),
// SceneStuffObjBaseMoves.cpp (the move steps), SceneStuffObjBaseHurt.cpp (hits, explosions, contacts),
// SceneStuffObjBaseDeath.cpp (HP changes, death, self-bomb, drops).
#pragma once

#include "core/data/BombRecords.h"
#include "core/data/EffectRecords.h"
#include "core/events/EventDefineCombat.h"
#include "core/foundation/pools/BaseObject.h"
#include "core/foundation/scene/AnimationType.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/combat/drops/DropPackRoll.h"
#include "game/combat/obstacles/cSceneStuffMoveRunningTimeUnit.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class ObstacleGrowthUint;
class cBombRunningVisualObj;

class UIStuffBaseHPBar;

class SceneStuffObjBase : public BaseObject {
public:
    // Plays a named effect or sound at a world position; wired by the obstacle manager on each clone.
    using PlayAtAction = std::function<void(const std::string&, const engine::Vec3&)>;
    // The roles the obstacle may touch this tick (the manager's one list, read at once).
    using RoleProvider = std::function<const std::vector<engine::Ref<BaseObject>>&()>;

    static constexpr float cfDefaultIniHP = 32.0f;      // max HP a return to the pool brings back
    static constexpr float cfDeathDestroyDelay = 2.0f;  // an unpooled obstacle goes this late

    // ---- Authored ----------------------------------------------------------------------------------
    int iStuffIniID = -1;  // obstacle kind; the level table's obstacle ids refer to it
    float fIniHP = cfDefaultIniHP;
    float BLKDMG = 1.0f;  // contact hurt handed to a touched character
    bool bCouldBeDestroiedByAttack = true;
    std::vector<std::string> kNonBulletAttackRoleLayers;  // "Player" (the slash), "Enemy"
    std::string kEffectWhenDeath;
    std::string kSoundEffectWhenDeath;
    bool bAnnounceEventWhenEnterDeath = true;
    bool bChargeCollidRoleLogic = false;
    std::vector<std::string> kCollideRoleLayers;  // layer names of the roles it can touch
    float fTimeCheckCollidRolePause = 0.2f;       // between contact checks, and per-role cool-down
    std::string kOnHitEffect;
    std::string kOnHitSoundEffect;
    std::string kOnCollidEffect;
    std::string kOnCollidSoundEffect;
    float fDistanceLessThanMainPlayer2DestroySelf = 30.0f;  // cull distance behind; negative: never
    float fDefaultLifeTime = 360.0f;                        // game seconds of life per activation
    bool bPlayHitTween = true;
    AnimationType animationType;  // Scale or LocalMove pick the hit tween; other kinds play none
    engine::Vec3 CompressedSize{1.2f, 0.6f, 1.2f};
    engine::Vec3 DrawingSize{0.8f, 1.4f, 0.8f};
    int DrawingAndCompressedNum = 5;
    float DrawingAndCompressedTime = 0.5f;
    bool bCouldBombSelf = false;
    int iBombBaseIniID = 0;
    std::vector<std::shared_ptr<cSceneStuffBombIniUnit>> kBombCoreIniUnits;
    bool bIfBombUnitsCoreSame = true;  // every unit uses iBombBaseIniID; else unit i adds i
    bool bAcceptBombHurt = true;
    float fBeBombedHurtPer = 1.01f;  // explosion hurt without a rated source, share of max HP
    bool bCouldAutoMove = false;
    std::vector<std::shared_ptr<cSceneStuffMoveIniUnit>> kMoveUnitsInfo;
    bool bLoopMove = true;

    // ---- Wired by the obstacle manager -------------------------------------------------------------
    PlayAtAction ActionPlayEffect;
    PlayAtAction ActionPlaySoundEffect;
    RoleProvider pFunGetAllRole;

    // ---- Run time ----------------------------------------------------------------------------------
    std::int64_t DropItemPackId = 0;                             // set from the level row at spawn
    DropPackRoll::RecordCache DroppedItemRunTimeIniInfoUnitDic;  // run-time drop records by drop id
    bool bBombSelfReady = false;                                 // the self-bomb has fired in this life
    std::shared_ptr<cSceneStuffMoveRunningTimeUnit> kMyRunningMoveUnit;
    int iCurrentMoveIndex = -1;
    float fCollidTimer = -1.0f;  // countdown to the next contact check

    SB_COMPONENT_DERIVED(SceneStuffObjBase, BaseObject, iStuffIniID, fIniHP, BLKDMG,
                         bCouldBeDestroiedByAttack, kNonBulletAttackRoleLayers, kEffectWhenDeath,
                         kSoundEffectWhenDeath, bAnnounceEventWhenEnterDeath, bChargeCollidRoleLogic,
                         kCollideRoleLayers, fTimeCheckCollidRolePause, kOnHitEffect, kOnHitSoundEffect,
                         kOnCollidEffect, kOnCollidSoundEffect, fDistanceLessThanMainPlayer2DestroySelf,
                         fDefaultLifeTime, bPlayHitTween, animationType, CompressedSize, DrawingSize,
                         DrawingAndCompressedNum, DrawingAndCompressedTime, bCouldBombSelf, iBombBaseIniID,
                         kBombCoreIniUnits, bIfBombUnitsCoreSame, bAcceptBombHurt, fBeBombedHurtPer,
                         bCouldAutoMove, kMoveUnitsInfo, bLoopMove)

    // ---- Queries -----------------------------------------------------------------------------------
    bool Dead() const { return fCurrentHP_ <= 0.0f; }
    float CurrentHP() const { return fCurrentHP_; }
    void CurrentHP(float _fHP) { fCurrentHP_ = _fHP; }
    float LifeTimeLeft() const { return kLifeTime_; }
    void LifeTimeLeft(float _fLife) { kLifeTime_ = _fLife; }
    engine::Collider* kCollider() const { return kCollider_.Get(); }
    engine::Transform* MyChild() const { return MyChild_.Get(); }
    engine::Transform* hpBarPosTran() const { return hpBarPosTran_.Get(); }
    // The world HP bar, made at the first activation and kept; null when it could not be made.
    UIStuffBaseHPBar* StuffBaseHPBar() const;
    void StuffBaseHPBar(UIStuffBaseHPBar* _kBar);
    // Where the HP bar sits in the obstacle's own space: the child "HPBarPos", else 3 units up.
    engine::Vec3 HPBarLocalPoint() const;
    // The same point in the world: the anchor of the obstacle's damage numbers too.
    engine::Vec3 HPBarWorldPoint() const;
    const engine::Sequence& sequenceMgr() const { return sequenceMgr_; }
    const std::set<std::string, std::less<>>& kCollideRoleLayersSet() const { return kCollideRoleLayersSet_; }
    const std::set<std::string, std::less<>>& kDicNonBulletAttackRoleLayers() const {
        return kDicNonBulletAttackRoleLayers_;
    }
    const std::vector<std::int32_t>& kListCollidRoleTargets() const { return *kListCollidRoleTargets_; }
    const std::unordered_map<int, float>& kCollidRoleTimeColder() const { return kCollidRoleTimeColder_; }
    const std::vector<EventDefine::GroupBombUnit>& kBombUnitsCacheTemp() const {
        return *kBombUnitsCacheTemp_;
    }

    // ---- Spawn, HP and life ------------------------------------------------------------------------
    // Values of the level row: drop pack, max and current HP, contact hurt; the body back to its rest.
    void OnInitOnBorn(const ObstacleGrowthUint& _kGrowth);
    // The one way HP changes: with bPer the change is a share of max HP. Reaching 0 runs the death
    // (event, self-bomb, drops, hidden) once; every change after it is ignored.
    void ChangeMyHP(float _fChangeDlt, bool _bPer, bool _bNeedBrokenEffect);
    void KillMySelf(bool _bNeedBrokenEffect);
    void ResetCurrentHP() { fCurrentHP_ = fIniHP; }
    // True when the collider-bounds centre lies more than the cull distance behind the point in z.
    bool IfCheckDistance2DestroySelf(const engine::Vec3& _vMainPlayerPos) const;

    // ---- Hurt --------------------------------------------------------------------------------------
    // A bullet (BulletsBase) or melee hit (the main character's slash, an enemy) handed in by the manager.
    virtual void OnAttacked2Do(BaseObject* _kSrcAttacker);
    // The hurt one hit deals; false when it deals none.
    virtual bool GetAttackedHurt(BaseObject* _kSrcAttacker, float& _fValue, bool& _bCritical);
    // An explosion went off: hurt once for every time its target list names this obstacle.
    void OnBombed2SelfEvent(const cBombRunningVisualObj* _kBomber);

    // ---- Looks -------------------------------------------------------------------------------------
    virtual void OnEnterDead(bool _bNeedBrokenEffect);
    virtual void OnColliderRole2ActMyStyle();
    void PlayDeathEffect();
    void PlayCollidEffect();
    // Hit effect and sound, then the squash-and-stretch tween of the body (a new sequence each hit).
    void OnAttacked2ActMyStyle();
    void OnBeforeReturn_InitBaseData();
    void OnBeforeReturn2ResetMove();

    // ---- Bombs -------------------------------------------------------------------------------------
    const cSceneStuffBombIniUnit* GetMyBombIniUnitByIniID(int _iID) const;
    static EventDefine::GroupBombUnit GenerateSingleBombUnit(const engine::Vec3& _vCentre, int _iIniId,
                                                             int _iIdDelta, std::any _kSource, float _fDelay);

    // ---- Move steps --------------------------------------------------------------------------------
    bool StartANewMove(int _iIndex);
    void ClearMove();
    // Starts the step chain from step 0 where the obstacle stands now. Activation only marks the chain
    // for a restart, so a wall step measures its ray from the spawn point, not the pool's parking spot:
    // the manager calls this right after placing the obstacle, and otherwise the first tick does it.
    void RestartMoveAfterPlaced();
    bool MoveRestartPending() const { return bMoveRestartPending_; }

    // ---- Manager hooks -----------------------------------------------------------------------------
    void OnUpdateCall(float _fTimeDlt) override;
    void OnBeforeReturn() override;
    void OnReborn() override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // Creation (SceneStuffObjBase.cpp).
    void GatherLooks();
    static void BuildNameSet(const std::vector<std::string>& _kNames,
                             std::set<std::string, std::less<>>& _kSet, const char* _strEmptyError,
                             const char* _strRepeatError, const std::string& _kName);
    void ShowMySelf(bool _bShow);
    void PlayAt(const PlayAtAction& _kAction, const std::string& _kName) const;
    engine::Transform* BodyChild() const;
    // Moves (SceneStuffObjBaseMoves.cpp).
    void RestartMoveOnActivation();
    void OnLoopMove(float _fTimeDlt);
    // Hurt (SceneStuffObjBaseHurt.cpp).
    void OnCollidRoleCheck(float _fTimeDlt);
    void OnBombedHurtSelf(const cBombRunningVisualObj& _kBomber);
    void BombedFixedHurt();
    void HurtAndShow(float _fDamage, PublicConstTypes::FONT_FLOAT_KIND _kFont, int _iShown);
    bool IsEnemyOrMainRole(const BaseObject& _kRole) const;
    void PlayHitTween();
    // Death (SceneStuffObjBaseDeath.cpp).
    void OnDeath(bool _bNeedBrokenEffect);
    void BombSelf();
    void DropMyItems();

    float fCurrentHP_ = 0.0f;
    float kLifeTime_ = 0.0f;
    bool bMoveRestartPending_ = false;
    std::set<std::string, std::less<>> kCollideRoleLayersSet_;
    std::set<std::string, std::less<>> kDicNonBulletAttackRoleLayers_;
    std::vector<engine::Ref<engine::ParticleSystem>> MyAllParticleSystems_;
    std::vector<engine::Ref<engine::Renderer>> MyAllRenderers_;
    engine::Ref<engine::Collider> kCollider_;
    engine::Ref<engine::Transform> MyChild_;
    engine::Ref<engine::Transform> hpBarPosTran_;
    engine::Ref<UIStuffBaseHPBar> StuffBaseHPBar_;
    std::unordered_map<int, float> kCollidRoleTimeColder_;
    std::unordered_map<int, float> kCollidRoleTimeColderCache_;
    // Shared with the handlers of each contact event; refilled by every check.
    std::shared_ptr<std::vector<std::int32_t>> kListCollidRoleTargets_ =
        std::make_shared<std::vector<std::int32_t>>();
    std::shared_ptr<std::vector<EventDefine::GroupBombUnit>> kBombUnitsCacheTemp_ =
        std::make_shared<std::vector<EventDefine::GroupBombUnit>>();
    engine::Sequence sequenceMgr_;
};
