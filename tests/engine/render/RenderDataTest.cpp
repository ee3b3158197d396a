/*
 * Checks the data side of rendering without drawing: material copies, materials in JSON, particle
 * timing, camera projection and mesh normals. Tests that need game objects create a
 * HeadlessRuntime first and keep it to their end; the material reader and the mesh work without
 * one. The expected numbers follow from simple setups, such as a 90 degree field of view.
 */
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialField.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(RendererTest, shouldGiveEachObjectItsOwnMaterialOnFirstUse) {
    engine::HeadlessRuntime rt;
    auto shared = std::make_shared<engine::Material>("Enemy", engine::Color::Red());
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::Renderer>();
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::Renderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first GetMaterial call gives this renderer its own copy, colour included. The other
    // renderer never asks for its material, so it still holds the shared pointer itself.
    a->GetMaterial().SetFloat("_HurtFlash", 0.5f);
    EXPECT_FLOAT_EQ(a->GetMaterial().GetFloat("_HurtFlash"), 0.5f);
    EXPECT_FALSE(shared->HasProperty("_HurtFlash")) << "the shared material is not touched";
    EXPECT_EQ(b->SharedMaterial(), shared);
    EXPECT_EQ(a->GetMaterial().GetColor(), engine::Color::Red());
}

TEST(MaterialFieldTest, shouldReadANamedColouredMaterialAndWarnOfUnknownKeys) {
    std::shared_ptr<engine::Material> m;
    engine::JsonDiagnostics d("test.json");
    engine::FromJson(nlohmann::json::parse(R"({"name": "Locking", "color": [1, 0, 0, 0.5]})"), m, d);
    ASSERT_TRUE(m);
    EXPECT_TRUE(d.Clean());
    EXPECT_EQ(m->Name(), "Locking");
    EXPECT_EQ(m->GetColor(), (engine::Color{1, 0, 0, 0.5f}));
    // A round trip into an empty pointer: what ToJson writes must read back without diagnostics,
    // so the writer may use only keys that the reader knows.
    std::shared_ptr<engine::Material> back;
    engine::FromJson(engine::ToJson(m), back, d);
    ASSERT_TRUE(back && d.Clean());
    EXPECT_EQ(back->Name(), "Locking");
    EXPECT_EQ(back->GetColor(), m->GetColor());
    // The diagnostic carries the path of the unknown key, so an author can find it in the
    // document.
    engine::FromJson(nlohmann::json::parse(R"({"colour": [1, 1, 1, 1]})"), m, d);
    EXPECT_TRUE(d.Has("/colour"));
}

TEST(ParticleSystemTest, shouldPlayStopAndFollowItsSimulationSpeed) {
    engine::HeadlessRuntime rt(0.1);
    auto* root = engine::GameObject::Create("Fx");
    auto* p = root->AddComponent<engine::ParticleSystem>();
    auto* child =
        engine::GameObject::Create("Sparks", root->transform())->AddComponent<engine::ParticleSystem>();
    p->SetLoop(false);
    p->SetDuration(1.0f);
    p->SetStartLifetime(0.5f);
    p->SetSimulationSpeed(2.0f);
    rt.Step(4);  // 0.4 s x 2
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_NEAR(p->Time(), 0.8f, 1e-4f);
    // The fifth tick brings the system's time to 1.0, its duration. Playing ends there, but
    // particles born shortly before have up to 0.5 s left.
    rt.Step(1);
    EXPECT_FALSE(p->IsPlaying()) << "a one-shot ends after its duration";
    EXPECT_TRUE(p->IsAlive()) << "its last particles live on";
    // Three ticks at double speed are 0.6 s of the system's time, longer than the 0.5 s lifetime,
    // so the last particles are gone.
    rt.Step(3);
    EXPECT_FALSE(p->IsAlive());

    p->Stop(true, true);
    EXPECT_FALSE(child->IsPlaying()) << "children stop with it";
    p->Play();
    EXPECT_TRUE(child->IsPlaying());
}

TEST(CameraTest, shouldProjectAndUnprojectPoints) {
    engine::HeadlessRuntime rt;
    engine::Screen::SetResolution(1000, 2000);
    auto* go = engine::GameObject::Create("Cam");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetFieldOfView(90);
    EXPECT_EQ(engine::Camera::Main(), cam);
    // At depth 10 the view reaches 10 x tan(45) = 10 upwards, so y = 10 lands on the top edge at
    // 2000, and x = 0 lands in the middle at 500. The z that comes back is the distance along the
    // view, not a screen value.
    engine::Vec3 s = cam->WorldToScreenPoint({0, 10, 10});
    EXPECT_NEAR(s.x, 500, 1e-3f);
    EXPECT_NEAR(s.y, 2000, 1e-2f) << "tan(45) = 1: the top edge";
    EXPECT_NEAR(s.z, 10, 1e-4f);
    // Pixel 250 is halfway from the centre to the left edge. At depth 4 the half height is 4 and
    // the aspect 1000 / 2000 makes the half width 2, so x is -0.5 x 2 = -1.
    engine::Vec3 w = cam->ScreenToWorldPoint({250, 1000, 4});
    EXPECT_NEAR(w.x, -1, 1e-4f);
    EXPECT_NEAR(w.z, 4, 1e-4f);
    engine::Ray r = cam->ScreenPointToRay({500, 1000});
    EXPECT_NEAR(r.direction.z, 1, 1e-5f);
}

TEST(MeshTest, shouldAverageFaceNormalsAndSkipTrianglesOutOfRange) {
    engine::LogCapture log(false);
    engine::Mesh mesh;
    // The first four vertices form a unit square at z = 0, and the fifth belongs to no triangle.
    // Index 9 in the last triangle is past the five vertices, so that triangle is skipped with one
    // error while the other two still count.
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}};
    mesh.triangles = {0, 1, 2, 0, 2, 3, 0, 1, 9};
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.normals[static_cast<std::size_t>(i)].z, 1.0f, 1e-5f) << i;
    }
    // No face adds to this vertex, so its normal stays zero; scaling a zero sum to unit length
    // would divide by zero.
    EXPECT_EQ(mesh.normals[4], engine::Vec3(0, 0, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(RendererTest, shouldHoldAMeshBuiltAtRunTime) {
    engine::HeadlessRuntime rt;
    auto* r = engine::GameObject::Create("Fan")->AddComponent<engine::Renderer>();
    EXPECT_EQ(r->RuntimeMesh(), nullptr);
    auto mesh = std::make_shared<engine::Mesh>();
    r->SetRuntimeMesh(mesh);
    EXPECT_EQ(r->RuntimeMesh(), mesh);
}

}  // namespace
