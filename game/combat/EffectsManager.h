// The level's one-shot visual effects (bullet hits, muzzle flashes, explosions, births, deaths, swings):
// pooled copies of the effect templates authored on it, taken by template name, placed, and sent home
// after a life of game time. Their particles follow bullet time, and every effect goes home when a
// scene load begins.
#pragma once

#include "core/foundation/pools/ObjectPoolUnitReturnHelper_Effect.h"
#include "core/foundation/pools/SimpleGameObjPoolDstDynamicalT.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class EffectUnitSpeedAnnouncer;

class EffectsManager : public SimpleGameObjPoolDstDynamicalT<ObjectPoolUnitReturnHelper_Effect> {
public:
    using EffectUnit = ObjectPoolUnitReturnHelper_Effect;

    static constexpr const char* cstrMyPoolName = "EffectsObjectPool";
    static constexpr float kDefaultLifeLen = 4.0f;  // life of the convenience forms, seconds

    static inline EffectsManager* kInstance = nullptr;  // cleared when the manager goes

    std::string TypeName() const override { return "EffectsManager"; }

    ~EffectsManager() override;

    // The pool base's fields (templates, batch size, refill threshold) under this type's name.
    [[maybe_unused]] static constexpr std::string_view kRecordName = "EffectsManager";

    // ---- Full forms; each gives the shown instance, or null ---------------------------------------
    // Placed at the world position with the scale (see GetRealNeedScallBySrcScall) and world rotation
    // from the angles (kept as it was when the angle about X is negative), then put under the parent
    // keeping that placement.
    static engine::GameObject* CreateEffect(const std::string& _kName, engine::Transform* _kParent,
                                            const engine::Vec3& _kWorldPos, const engine::Vec3& _kScale,
                                            const engine::Vec3& _kEulerAngles, int _iLayer, float _fLifeLen);
    // The same, turned to face the forward direction.
    static engine::GameObject* CreateEffect_F(const std::string& _kName, engine::Transform* _kParent,
                                              const engine::Vec3& _kWorldPos, const engine::Vec3& _kScale,
                                              const engine::Vec3& _kForward, int _iLayer, float _fLifeLen);
    // At the parent's origin with no local rotation and the template's scale; null without a parent.
    static engine::GameObject* CreateEffectUnderParent(const std::string& _kName, engine::Transform* _kParent,
                                                       float _fLifeLen);
    // The scale itself, or the template's local scale for (0, 0, 0) (zero without such a template).
    static engine::Vec3 GetRealNeedScallBySrcScall(const std::string& _kName, const engine::Vec3& _kScale);

    // ---- Convenience forms: life 4 s, layer "Default", no parent = the app's effect section ------
    static engine::GameObject* CreateEffect(const std::string& _kName, const engine::Vec3& _kWorldPos,
                                            engine::Transform* _kParent = nullptr);
    static engine::GameObject* CreateEffect_Scall(const engine::Vec3& _kScale, const std::string& _kName,
                                                  const engine::Vec3& _kWorldPos,
                                                  engine::Transform* _kParent = nullptr);
    static engine::GameObject* CreateEffect(const std::string& _kName, const engine::Vec3& _kWorldPos,
                                            const engine::Vec3& _kForward, engine::Transform* _kParent);
    static engine::GameObject* CreateEffect(const std::string& _kName, const engine::Vec3& _kWorldPos,
                                            const engine::Vec3& _kScale, const engine::Vec3& _kForward,
                                            engine::Transform* _kHost);
    static engine::GameObject* CreateEffectFor_SceneStuffDeath(const std::string& _kName,
                                                               const engine::Vec3& _kWorldPos);
    // The hit-effect callback guns hand to their bullets.
    static engine::GameObject* CreateEffectFor_PlayBulletHitEffectForBullet(const std::string& _kName,
                                                                            const engine::Vec3& _kWorldPos);
    static engine::GameObject* CreateEffectFor_EnemyDropItemEffect(const std::string& _kName,
                                                                   const engine::Vec3& _kWorldPos);
    static engine::GameObject* CreateEffectFor_BombEffect(const std::string& _kName,
                                                          const engine::Vec3& _kWorldPos);
    static engine::GameObject* CreateEffectFor_EnemyNearAttackEffect(const std::string& _kName,
                                                                     const engine::Vec3& _kWorldPos,
                                                                     engine::Transform* _kHost,
                                                                     const engine::Vec3& _kForward);
    // The muzzle callback of guns.
    static engine::GameObject* CreateEffectFor_PlayGunMuzzelEffect(const std::string& _kName,
                                                                   engine::Transform* _kHost, float _fLifeLen);

    // Clears every present system, then plays or stops it.
    static void PlayStopAllParticlesSystem(const std::vector<engine::Ref<engine::ParticleSystem>>& _kSystems,
                                           bool _bPlay);

    // The unit's particle-speed follower, added (and its reset installed) when the unit has none.
    EffectUnitSpeedAnnouncer* DoAddEffectUnitSpeedAnnouncer(EffectUnit* _kUnit);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloneSingleObj2Do(engine::GameObject* _objIn) override;

private:
    // A parked instance with its life armed and counted, still hidden; null (logged) on failure.
    EffectUnit* TakeArmedUnit(const std::string& _kName, float _fLifeLen, const char* _kLifeErrorTail,
                              const char* _kUnitErrorTail);
    // Follower on and at the game's speed, instance shown.
    engine::GameObject* ShowUnit(EffectUnit* _kUnit);
    // The placed forms: no rotation keeps the instance's own.
    static engine::GameObject* CreatePlaced(const std::string& _kName, engine::Transform* _kParent,
                                            const engine::Vec3& _kWorldPos, const engine::Vec3& _kScale,
                                            const engine::Quat* _kWorldRotation, int _iLayer, float _fLifeLen);
    engine::GameObject* PlaceAndShow(EffectUnit* _kUnit, engine::Transform* _kParent,
                                     const engine::Vec3& _kWorldPos, const engine::Vec3& _kScale,
                                     const engine::Quat* _kWorldRotation, int _iLayer);
    void OnBeforeCallLoadScene();

    static engine::Transform* EffectSectionOr(engine::Transform* _kParent);
    static int DefaultLayer();

    int iDefaultLayer = 0;  // index of the "Default" layer, looked up once
};
