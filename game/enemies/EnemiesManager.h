// The chapter scene's registry and pool of enemies: makes one enemy by template name with the level
// table's growth values, sizes its pool for a chapter when a game scene starts loading, steps every live
// enemy each frame, answers the searches of the character's aim and melee, of bombs and of the enemies
// themselves, hands the character's bullet, melee and bomb hits to every live enemy, kills or clears all
// of them on request and slows their animation in bullet time. The wave spawner's state machine lives
// on its child "SceneEnemyGenerateStateHoster".
//
// Searches fill one of three reused lists and hand it out: read the result before the next search.
// An enemy resting in its pool or whose object is going is never part of any result.
#pragma once

#include "core/events/EventDefineCombat.h"
#include "core/foundation/pools/ObjectManagerBase.h"
#include "core/foundation/pools/cPoolObjectParemeters.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "game/combat/BulletsBase.h"
#include "game/enemies/EnemyRoleBase.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class EnemyGrowthUpUnit;

class EnemiesManager : public ObjectManagerBase<EnemyRoleBase> {
public:
    using EnemyList = std::vector<engine::Ref<EnemyRoleBase>>;

    static constexpr float cfEnemyAnimatorDefault = 1.0f;  // normal enemy animation speed
    static constexpr const char* kStateHosterName = "SceneEnemyGenerateStateHoster";
    static constexpr const char* kBulletTargetsLayer = "BulletTargets";
    static inline const engine::Vec3 skWarmUpPostion{-99999.0f, -99999.0f, -99999.0f};

    EnemyList kTempListForBaseEnemy;                        // the quad and distance searches' result
    EnemyList kTempCache;                                   // the box search's result
    std::vector<engine::Vec3> kEnemyRebornPointsTempCache;  // the reborn-point searches' result
    bool bNeedInstanceAllEnemyOnce = false;                 // authored: make every kind once at the start
    std::int32_t iDstFightSceneChapterIniIDTemp = -1;       // the chapter the pool was last sized for
    bool busedSubordinateEnemyCreata = false;               // authored: side enemies are on
    float fSubordinateEnemyCreataTimeLen = 2.0f;            // first delay of the side-enemy refresh

    SB_COMPONENT_DERIVED(EnemiesManager, ObjectManagerBase<EnemyRoleBase>, bNeedInstanceAllEnemyOnce,
                         busedSubordinateEnemyCreata, fSubordinateEnemyCreataTimeLen)

    ~EnemiesManager() override;

    // The scene's enemies manager, or null.
    static EnemiesManager* kEnemyManagerInstance();

    bool InstancedAllEnemyOnce() const { return InstancedAllEnemyOnce_; }
    void InstancedAllEnemyOnce(bool _bDone) { InstancedAllEnemyOnce_ = _bDone; }
    // The spawner's host child, looked up when the manager first starts; null without one.
    engine::GameObject* SceneEnemyGenerateStateHoster() const { return kSceneEnemyGenerateStateHoster.Get(); }

    // ---- Creation ----------------------------------------------------------------------------------------
    // An enemy of the named template at the position, with the growth values when given, shown under the
    // app's enemies section and listed; null (logged) for an empty or unsafe name, a template the pool
    // lacks, or an object without an enemy.
    EnemyRoleBase* CreateSingleEnemyByPrefabName(const engine::Vec3& _vPos, const std::string& _kName,
                                                 const EnemyGrowthUpUnit* _kGrowth);
    EnemyRoleBase* CreateSingleEnemyByPrefabName(const engine::Vec3& _vPos, const std::string& _kName) {
        return CreateSingleEnemyByPrefabName(_vPos, _kName, nullptr);
    }
    // The enemy of template number index (by the template's object name); null (logged) out of range.
    EnemyRoleBase* CreateSingleEnemyByIndex(std::int32_t _iIndex, const engine::Vec3& _vPos);

    // ---- Queries
    // ------------------------------------------------------------------------------------------- A live
    // enemy with HP above 0, not going back to its pool or being destroyed.
    bool ExistAliveEnemy() const;
    // Listed enemies with HP above 0.
    std::int32_t ExistAliveEnemyNum() const;
    // Enemies with HP above 0 (and aimable or hurtable when asked) strictly inside the rectangle
    // x in (point.x - half, point.x + half), z in (point.z, point.z + depth).
    const EnemyList& FindQuadOfrwardAliveEnemies(float _fZDistance, float _fXHalfDistance,
                                                 const engine::Vec3& _vPoint, bool _bConsiderCouldAim,
                                                 bool _bConsiderCouldHurt);
    // Of those, the nearest to the point; the earlier one on a tie; null for none.
    EnemyRoleBase* FindNerestQuadForwardAliveEnemy(float _fZDistance, float _fXHalfDistance,
                                                   const engine::Vec3& _vPoint, bool _bConsiderCouldAim,
                                                   bool _bConsiderCouldHurt) const;
    // The enemy with HP above 0 at or ahead of the point's z whose lead is smallest and not above the
    // limit; the later one on a tie; null for none.
    EnemyRoleBase* FindeFirstAliveFowardEnemy(const engine::Vec3& _vPoint, float _fZDistanceLimit,
                                              bool _bConsiderCouldAim, bool _bConsiderCouldHurt) const;
    // Enemies whose hit-box centre lies in the collider's world bounds; empty without a collider.
    const EnemyList& FindInBoxEnemyByUsingCenterPos(const engine::Collider* _kCollider, bool _bNeedAlive,
                                                    bool _bConsiderCouldAim, bool _bConsiderCouldHurt);
    bool IfExistBoxEnemyByUsingCenterPos(const engine::Collider* _kCollider, bool _bNeedAlive,
                                         bool _bConsiderCouldAim, bool _bConsiderCouldHurt) const;
    // Enemies whose distance from the point lies in [min, max] (and, with the omit flag, not behind it);
    // no HP test of its own.
    const EnemyList& FindDistancedAliveEnemy(const engine::Vec3& _vPoint, float _fDistanceMax,
                                             float _fDistanceMin, bool _bIfOmitZLessThanPointIn,
                                             bool _bConsiderCouldAim, bool _bConsiderCouldHurt);
    // An enemy with HP above 0 (hurtable when asked) inside the XZ box around the point, edges
    // included; the omit and aim flags take no part.
    bool ExistEnemyInXZBoxScall(const engine::Vec3& _vPoint, float _fXHalf, float _fZHalf,
                                bool _bIfOmitZLessThanPointIn, bool _bConsiderCouldAim,
                                bool _bConsiderCouldHurt) const;

    // ---- Placing
    // -------------------------------------------------------------------------------------------- Puts a
    // living enemy on a reborn point 40 to 80 ahead of the character, drawn uniformly; false for none, a dead
    // one, or when no point lies there.
    bool MoveEnemy2PlayerFrontBornPostion(EnemyRoleBase* _kEnemy) const;
    // num reborn points ahead of the character: the first num, or with the limit drawn ones that no
    // living enemy stands near; null when num <= 0 or fewer are found.
    const std::vector<engine::Vec3>* FindEnemyRebornPoint(std::int32_t _iNumLimit,
                                                          bool _bLimitEnemyTakePlace);
    // num points of the born grid; null when num <= 0 or without a grid.
    const std::vector<engine::Vec3>* FindEnemyRebornPoint(std::int32_t _iNumLimit);

    // A bullet reaches enemies when its layer set holds "BulletTargets".
    static bool IfLayerSuitableForEnemy(const BulletsBase::LayerSet* _kLayers);

    // ---- Pool sizing
    // ------------------------------------------------------------------------------------------ The batches
    // of the chapter's enemy templates, iCap clones each; none for a lobby load, the chapter the pool was
    // last sized for, or a chapter without template names.
    std::optional<std::vector<cPoolObjectParemeters>> GetAddjustedMyPoolContents(std::int32_t _iChapterId);
    void OnStartedLoadGameLevel(std::int32_t _iSceneIndex);
    // Every kind made once far away and sent back, when asked for and not yet done.
    void OnLoopInstanceAllEnemyOnce();

    // ---- Handlers
    // ---------------------------------------------------------------------------------------------
    void OnBulletTimeTriggered(bool _bEnter);
    void OnKillAllEnemies();
    // The character's bullet hit, slash and bomb reach every listed enemy, which tells itself whether it
    // was the one hit; a bullet only when its layers hold "BulletTargets".
    void OnBulletHitTarget(const EventDefine::E_BulletHitTarget& _kHit);
    void OnAttackedByNearWeaponFromPlayer(const EventDefine::E_AttackedByNearWeaponFromPlayer& _kHit);
    void OnAnnounceTargetsBeBombed(const EventDefine::E_AnnounceTargetsBeBombed& _kBomb);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The wave spawner's two states on the host's animator: InitThisStateMachine once.
    static void InitSpawnerStateMachine(engine::GameObject& _kHoster);
    // A listed enemy a search may name: present, not going, not resting in its pool.
    static EnemyRoleBase* Searchable(const engine::Ref<EnemyRoleBase>& _kRef);
    // A listed enemy that can still act: searchable and not being destroyed or returned.
    static EnemyRoleBase* Acting(const engine::Ref<EnemyRoleBase>& _kRef);
    static bool PassesAimHurt(const EnemyRoleBase& _kEnemy, bool _bConsiderCouldAim,
                              bool _bConsiderCouldHurt);
    // A searchable enemy passing the HP test (when asked) and the aim and hurt tests; null otherwise.
    static const EnemyRoleBase* Candidate(const engine::Ref<EnemyRoleBase>& _kRef, bool _bNeedAlive,
                                          bool _bConsiderCouldAim, bool _bConsiderCouldHurt);
    // Strictly inside x in (point.x - half, point.x + half), z in (point.z, point.z + depth).
    static bool InQuad(const engine::Vec3& _vPos, const engine::Vec3& _vPoint, float _fZDistance,
                       float _fXHalfDistance);
    // The index of the next candidate from _iFrom on whose hit-box centre lies in the box; -1 for none.
    std::ptrdiff_t NextInBox(const engine::Bounds& _kBox, std::size_t _iFrom, bool _bNeedAlive,
                             bool _bConsiderCouldAim, bool _bConsiderCouldHurt) const;
    // The scene's enemy reborn points 40 to 80 ahead of the character (its shared list); none without a
    // scene manager.
    static const std::vector<engine::Vec3>* PlayerFrontRebornPoints();

    static inline EnemiesManager* skInstance = nullptr;
    bool InstancedAllEnemyOnce_ = false;
    engine::Ref<engine::GameObject> kSceneEnemyGenerateStateHoster;
    std::vector<std::string> kChapterPrefabNamesTemp;  // the chapter's template names, reused
};
