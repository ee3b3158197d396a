// The chapter scene's owner of every scene obstacle: the obstacle templates and their pool, the table
// from the level rows' obstacle ids to template names, the spawn the wave spawner asks for, one tick a
// frame on the game-time step, the roles obstacles may touch (the enemies in use, then the character),
// the routing of the character's bullet hits and slashes and of explosions to the obstacles, the cull
// of those left behind the character, kill-all and clear-all on request, and the range searches of the
// bullets' target choice and of explosions.
//
// Searches fill one reused list and hand it out: read the result before the next search. An obstacle
// resting in its pool or being destroyed is never part of any result.
#pragma once

#include "core/events/EventDefineCombat.h"
#include "core/foundation/pools/ObjectManagerBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ObstacleGrowthUint;

class SceneStuffManager : public ObjectManagerBase<SceneStuffObjBase> {
public:
    using StuffList = std::vector<engine::Ref<SceneStuffObjBase>>;
    using RoleList = std::vector<engine::Ref<BaseObject>>;

    static constexpr float cfCheckForDeletePause = 0.5237f;  // game seconds between two cull passes

    engine::Ref<engine::Transform> kSceneStuffGBFatherSection;  // parent of every spawned obstacle
    RoleList kForColliderObjSrc;                   // the roles obstacles may touch in this tick
    StuffList kLoopForDeleteTempCache;             // the obstacles one cull pass sends away
    float fCheckForDeleteTimer = -1.0f;            // game seconds to the next cull pass
    std::unordered_map<int, std::string> sceneStuffNameDic;  // iStuffIniID -> template name
    StuffList kMySceneStuffObjCacheTemp;           // the one result list of the range searches

    SB_COMPONENT_DERIVED(SceneStuffManager, ObjectManagerBase<SceneStuffObjBase>, kSceneStuffGBFatherSection)

    ~SceneStuffManager() override;

    // The scene's obstacle manager, or null.
    static SceneStuffManager* MyInstance();
    engine::Transform* SceneStuffGBFatherSection() const { return kSceneStuffGBFatherSection.Get(); }

    // An obstacle in use with HP above 0 that is neither being destroyed nor resting in its pool.
    bool ExistAliveStuff() const;
    // The template name of an obstacle id; null for an id no template carries.
    const std::string* GetSceneStuffNameById(int _iId) const;

    // An obstacle of the named template with the level row's values, shown, placed at the position,
    // given the life when it is above 0, listed and put under the father section; null (logged) in a
    // lobby scene, for an empty name, a template the pool lacks or an object without an obstacle.
    SceneStuffObjBase* GenerateSceneStuffObj(const std::string& _kPrefabName, const engine::Vec3& _vPos,
                                             const ObstacleGrowthUint* _kGrowth, float _fLifeTimeLen);
    SceneStuffObjBase* GenerateSceneStuffObj(const std::string& _kPrefabName, const engine::Vec3& _vPos,
                                             float _fLifeTimeLen) {
        return GenerateSceneStuffObj(_kPrefabName, _vPos, nullptr, _fLifeTimeLen);
    }

    // Lists the obstacle and puts it under the father section, keeping its world placement.
    bool AddUsingObject(SceneStuffObjBase* k) override;

    // ---- Range searches ---------------------------------------------------------------------------
    // Obstacles attacks can destroy whose distance from the point lies in [min, max] (no upper bound
    // for a negative max), in list order; the walk stops once the list holds the limit, so a limit of
    // 0 or less still yields the first match. The last flag is not read.
    const StuffList& FindInRangeSceneStuffTargets(const engine::Vec3& _vStart, float _fDistanceLimitMax,
                                                  int _iNumberLimit, float _fDistanceLimitMin,
                                                  bool _bNotUsed);
    // The same without a limit.
    const StuffList& FindAllInRangeSceneStuffTargets(const engine::Vec3& _vStart, float _fDistanceLimitMax,
                                                     float _fDistanceLimitMin);
    // The first obstacle the same test accepts, or null.
    SceneStuffObjBase* FindSingleRangeSceneStuffTarget(const engine::Vec3& _vStart, float _fDistanceLimitMax,
                                                       float _fDistanceLimitMin, bool _bNotUsed) const;
    // Every obstacle, destroyable or not, whose z lies beyond the point's z + the offset.
    const StuffList& FindAllZRangedSceneStuffTargets(const engine::Vec3& _vStart, float _fZDlt);

    // The enemies in use, then the character: the roles of this tick's contact checks.
    const RoleList& GetAllEnemyAndMainRole() const { return kForColliderObjSrc; }

    // ---- Handlers -----------------------------------------------------------------------------------
    // The obstacle the bullet names by id, when it is in use and can be destroyed by attacks.
    void OnBulletHitTarget(const EventDefine::E_BulletHitTarget& _kHit);
    // Each listed obstacle that can be destroyed by attacks takes the character's slash.
    void OnAttackedBySlash(const EventDefine::E_StuffObjBeAttackedByMainSlashAttack& _kSlash);
    // Every obstacle in use that accepts explosions hears the bomb; each picks itself out of its targets.
    void OnAnnounceTargetsBeBombed(const EventDefine::E_AnnounceTargetsBeBombed& _kBomb);
    // Every obstacle in use dies (its event, self-bomb and drops), without the death effect.
    void OnKillAllStuff();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Wires every new clone: effects, sounds and the role provider.
    engine::GameObject* _doClone(engine::GameObject* kSrc, CloneQueue* kCacheQueue, int iNameStartIndex) override;

private:
    // Id -> template name, the first template of an id winning.
    void OnInitSceneStuffNames();
    // The effect and sound players and the role provider of an obstacle.
    void WireStuff(SceneStuffObjBase& _kStuff);
    // Rebuilds kForColliderObjSrc from the enemies manager and the character.
    void RebuildRoles();
    // Every 0.5237 game seconds, the obstacles behind the character die without their death effect.
    void OnLoopCullBehind(float _fTimeDlt);
    // A listed obstacle a search may name: present, not going, not destroying, not in its pool.
    static SceneStuffObjBase* Searchable(const engine::Ref<SceneStuffObjBase>& _kRef);
    // Destroyable by attacks and within [min, max] of the point (no upper bound for a negative max).
    static bool InRange(const SceneStuffObjBase& _kStuff, const engine::Vec3& _vStart, float _fMax, float _fMin);
    // Fills the result list with up to the limit (0 or less: stop after the first) range matches.
    const StuffList& FillInRange(const engine::Vec3& _vStart, float _fMax, float _fMin, std::size_t _iLimit);

    static inline SceneStuffManager* skInstance = nullptr;
};
