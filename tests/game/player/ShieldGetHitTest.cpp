// The shield mesh's glow: a bullet stopped by the object named "MS_MC_S_01" lights "_HitPower" at full
// strength, which fades frame by frame until the glow stops below 0.1; hits elsewhere do nothing.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/ShieldGetHit.h"

#include <gtest/gtest.h>

namespace {

void BulletStoppedBy(engine::GameObject* hit) {
    engine::RaycastHit ray;
    ray.collider = hit->GetComponent<engine::Collider>();
    EventManager::Call(EventDefine::E_BulletHitObstacles({}, ray));
}

TEST(ShieldGetHitTest, shouldGlowWhenItsMeshIsHitAndFadeOut) {
    engine::HeadlessRuntime rt(1.0 / 60.0);
    engine::GameObject* mesh = engine::GameObject::Create(ShieldGetHit::kShieldMeshName);
    mesh->AddComponent<engine::BoxCollider>();
    auto* renderer = mesh->AddComponent<engine::Renderer>();
    auto* glow = mesh->AddComponent<ShieldGetHit>();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->AddComponent<engine::BoxCollider>();
    rt.Step();
    EXPECT_EQ(glow->ShiedRenderer(), renderer);

    BulletStoppedBy(wall);
    EXPECT_FALSE(glow->key);
    BulletStoppedBy(mesh);
    EXPECT_TRUE(glow->key);
    EXPECT_FLOAT_EQ(glow->R, 1.0f);
    rt.Step();
    const float first = renderer->GetMaterial().GetFloat(ShieldGetHit::kHitPowerName);
    EXPECT_LT(first, 1.0f);
    EXPECT_GT(first, 0.7f);
    rt.RunFor(1.0);
    EXPECT_FALSE(glow->key);
    EXPECT_LT(renderer->GetMaterial().GetFloat(ShieldGetHit::kHitPowerName), 0.1f);
}

}  // namespace
