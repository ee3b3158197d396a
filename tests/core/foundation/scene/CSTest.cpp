/*
 * Checks a component that copies a target's position into a material vector in each frame. It
 * works on a material of its own, taken from the renderer beside it, so the shared one stays as it
 * was. Without a renderer or a target it skips the write.
 */
#include "core/foundation/scene/CS.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

class CSTest : public ::testing::Test {
protected:
    engine::HeadlessRuntime rt_;
};

TEST_F(CSTest, shouldFeedTheTargetPositionToItsOwnMaterialEveryFrame) {
    auto shared = std::make_shared<engine::Material>("Water");
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({1, 2, 3});
    engine::GameObject* host = engine::GameObject::Create("Host");
    auto* renderer = host->AddComponent<engine::Renderer>();
    renderer->SetSharedMaterial(shared);
    auto* cs = host->AddComponent<CS>();
    cs->obj = target;
    rt_.Step();
    ASSERT_NE(cs->mat, nullptr);
    EXPECT_NE(cs->mat, shared);
    // The position fills x, y and z; w is 0.
    EXPECT_EQ(cs->mat->GetVector("Camera"), engine::Vec4(1, 2, 3, 0));
    EXPECT_FALSE(shared->HasProperty("Camera"));
    target->transform()->SetPosition({4, 5, 6});
    rt_.Step();
    EXPECT_EQ(cs->mat->GetVector("Camera"), engine::Vec4(4, 5, 6, 0));
}

TEST_F(CSTest, shouldSkipWithoutARendererOrATarget) {
    engine::LogCapture log(false);
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* lonely = bare->AddComponent<CS>();
    lonely->obj = bare;
    engine::GameObject* host = engine::GameObject::Create("Host");
    host->AddComponent<engine::Renderer>();
    auto* aimless = host->AddComponent<CS>();
    // Two frames, so the skipping is also tried on the frame after the first miss.
    rt_.Step(2);
    EXPECT_EQ(lonely->mat, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CS: no renderer on Bare"));
    // A missing target stops only the write: the component still gets its material.
    ASSERT_NE(aimless->mat, nullptr);
    EXPECT_FALSE(aimless->mat->HasProperty("Camera"));
}

}  // namespace
