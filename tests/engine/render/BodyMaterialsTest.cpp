// Body meshes and their materials: the skinned kind is found among renderers, the authored material's
// float parameters come from content, and every slot becomes the object's own copy on first use.
#include "engine/content/DocumentReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(BodyMaterialsTest, shouldReadAuthoredFloatsIntoEachCopyOfABodyMaterial) {
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    // Hero has a skinned body and a child with a plain renderer; Twin names the same material as
    // Hero, so the two can be compared for sharing.
    const auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Hero", "components": [{"type": "SkinnedMeshRenderer", "mesh": "Capsule",
            "material": "MAT_Body", "materialFloats": {"_Flash": 0.25, "_Glow": 0}}],
         "children": [{"name": "Prop", "components": [{"type": "Renderer", "mesh": "Cube"}]}]},
        {"name": "Twin", "components": [{"type": "SkinnedMeshRenderer", "material": "MAT_Body",
            "materialFloats": {"_Flash": 0.25}}]}
    ]})");
    {
        // Activation waits until the scene is built and its references are resolved, so no
        // component wakes half set up. The block ends the wait before the checks begin.
        engine::Engine::DeferActivation defer;
        engine::DocumentReader reader("Bodies.json");
        reader.BuildScene(doc);
        reader.ResolveReferences();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    engine::GameObject* hero = engine::GameObject::Find("Hero");
    // A search by the base type returns the capsule and the child's cube, so a skinned renderer
    // counts as a Renderer too. The search by the derived type below leaves the cube out.
    EXPECT_EQ(hero->GetComponentsInChildren<engine::Renderer>().size(), 2u);
    const auto bodies = hero->GetComponentsInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_EQ(bodies.size(), 1u) << "only the body mesh is of the skinned kind";
    auto* twin = engine::GameObject::Find("Twin")->GetComponent<engine::SkinnedMeshRenderer>();

    auto& slots = bodies[0]->Materials();
    ASSERT_EQ(slots.size(), 1u);
    // A material read from content keeps its authored name, while a copy made from a shared
    // material gets the suffix " (Instance)", as the next test shows.
    EXPECT_EQ(slots[0]->Name(), "MAT_Body");
    EXPECT_FLOAT_EQ(slots[0]->GetFloat("_Flash"), 0.25f);
    // _Glow is authored as 0, a value that would not prove by itself that the property was stored,
    // so its presence is checked instead.
    EXPECT_TRUE(slots[0]->HasProperty("_Glow"));
    // Hero's value goes from 0.25 to 1.0 while Twin, which names the same material, must still
    // read 0.25.
    slots[0]->SetFloat("_Flash", 1.0f);
    EXPECT_FLOAT_EQ(twin->GetMaterial().GetFloat("_Flash"), 0.25f) << "each object has its own";
}

TEST(BodyMaterialsTest, shouldMakeEverySharedSlotTheObjectsOwnInstanceOnce) {
    engine::HeadlessRuntime rt;
    auto* r = engine::GameObject::Create("Body")->AddComponent<engine::SkinnedMeshRenderer>();
    auto skin = std::make_shared<engine::Material>("MAT_Skin");
    auto cloth = std::make_shared<engine::Material>("MAT_Cloth");
    // The first slot is set through the setter and the second is pushed straight onto the shared
    // list, so Materials() has to cover slots added either way.
    r->SetSharedMaterial(skin);
    r->SharedMaterials().push_back(cloth);

    auto& slots = r->Materials();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]->Name(), "MAT_Skin (Instance)");
    EXPECT_EQ(slots[1]->Name(), "MAT_Cloth (Instance)");
    slots[1]->SetFloat("_Switch", 1.0f);
    EXPECT_FALSE(cloth->HasProperty("_Switch")) << "the shared material is not touched";
    // The address is kept because a second copy could have equal contents; only identity shows
    // that the next call returns the same object.
    const engine::Material* first = slots[0].get();
    EXPECT_EQ(r->Materials()[0].get(), first) << "copied once, not again on every call";
    EXPECT_EQ(r->Materials()[1]->Name(), "MAT_Cloth (Instance)");
}

}  // namespace
