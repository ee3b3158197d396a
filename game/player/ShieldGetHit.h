// Makes the character's shield mesh glow where a bullet meets it: a bullet stopped by the object named
// "MS_MC_S_01" lights the mesh's "_HitPower" at full strength, and the glow fades back to nothing.
#pragma once

#include "core/foundation/pools/BaseObject.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class ShieldGetHit : public BaseObject {
public:
    static constexpr const char* kShieldMeshName = "MS_MC_S_01";
    static constexpr const char* kHitPowerName = "_HitPower";
    static constexpr float kFadeSpeed = 10.0f;  // share of the glow lost per second, as a lerp step
    static constexpr float kGlowOffBelow = 0.1f;

    bool key = false;  // the glow is running
    float R = 0.0f;    // glow strength

    SB_NAMED_FIELDS(ShieldGetHit, SB_BASE_FIELDS(BaseObject))

    engine::Renderer* ShiedRenderer() const { return ShiedRenderer_.Get(); }
    void OnBulletHitObstacle(const engine::GameObject* _kHit);

protected:
    // Listens for bullets stopped by obstacles; the shield is no actor others look up by serial id.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Renderer> ShiedRenderer_;  // the mesh renderer of its own object
};
