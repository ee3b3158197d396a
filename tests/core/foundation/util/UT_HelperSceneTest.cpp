// Hierarchy searches, renderer switches, collider kinds and layer names.
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the UT_Helper functions that work on scene objects without casting rays: depth-first name
// search, removal of effect objects, renderer switching, collider casts and layer names. Each test
// builds its own small hierarchy in a fresh runtime and mostly reads results straight away. A
// frame is stepped just where a queued destruction has to take effect. The layer comparison
// remembers names beyond a single test, so the tests register layer names and indices that do not
// overlap.
class SceneHelpers : public ::testing::Test {
protected:
    engine::HeadlessRuntime rt{0.1};

    // Returns the transform rather than the object, so calls can be nested to build a deeper
    // branch in one expression.
    static engine::Transform* Child(engine::Transform* parent, const char* name) {
        return engine::GameObject::Create(name, parent)->transform();
    }
};

TEST_F(SceneHelpers, shouldFindAMatchingGrandchildUnderChild0BeforeAMatchingChild1) {
    // The root bears the searched name too, so the test would also fail if the search offered its
    // starting node.
    engine::Transform* root = engine::GameObject::Create("Hand")->transform();
    engine::Transform* child0 = Child(root, "Arm");
    engine::Transform* grandchild = Child(child0, "Hand");
    Child(root, "Hand");
    // The search goes down a whole branch before the next sibling: Arm, then Arm's Hand, then the
    // root's second child. A level-by-level search would return that second child instead.
    EXPECT_EQ(UT_Helper::FindFirstRightChildTransByName(root, "Hand"), grandchild);
}

TEST_F(SceneHelpers, shouldNeverOfferTheNodeItselfNorMatchEmptyOrOtherCase) {
    engine::Transform* root = engine::GameObject::Create("Root")->transform();
    engine::Transform* a = Child(root, "A");
    engine::Transform* deep = Child(Child(a, "B"), "Gun");
    // The searched node is not a candidate itself. The next checks cover a name differing only in
    // case, an empty name and a null root, which all give null.
    EXPECT_EQ(UT_Helper::FindFirstRightChildTransByName(root, "Root"), nullptr);
    EXPECT_EQ(UT_Helper::FindFirstRightChildTransByName(root, "gun"), nullptr);
    EXPECT_EQ(UT_Helper::FindFirstRightChildTransByName(root, ""), nullptr);
    EXPECT_EQ(UT_Helper::FindFirstRightChildTransByName(nullptr, "Gun"), nullptr);
    // Three levels down (A, B, Gun), which shows that the nulls above were not caused by an
    // unreachable node.
    EXPECT_EQ(UT_Helper::FindFirstRightChildTransByName(root, "Gun"), deep);
    EXPECT_EQ(UT_Helper::FindFirstRightChildTransByName(root, "Missing"), nullptr);
}

TEST_F(SceneHelpers, shouldDetachParkAndDestroyAnEffectObject) {
    engine::GameObject* host = engine::GameObject::Create("Host");
    engine::GameObject* effect = engine::GameObject::Create("Effect", host->transform());
    // The Ref outlives the object and reports when it has gone, which the raw pointer cannot do.
    engine::Ref<engine::GameObject> ref(effect);
    UT_Helper::DeleteEffectObjectAndMoveAwayFromWorld(effect);
    // The raw pointer is still usable here, because the destruction is merely queued. These checks
    // therefore have to come before the step; detaching and moving are visible at once.
    EXPECT_EQ(effect->transform()->Parent(), nullptr);
    EXPECT_EQ(effect->transform()->Position(), (engine::Vec3{-99999.0f, -99999.0f, -99999.0f}));
    EXPECT_TRUE(effect->IsDestroyQueued());
    EXPECT_EQ(host->transform()->ChildCount(), 0);
    rt.Step();
    EXPECT_TRUE(ref.IsNull());
    UT_Helper::DeleteEffectObjectAndMoveAwayFromWorld(nullptr);
}

TEST_F(SceneHelpers, shouldSwitchEveryPresentRendererToTheFlag) {
    auto* on = engine::GameObject::Create("On")->AddComponent<engine::Renderer>();
    auto* off = engine::GameObject::Create("Off")->AddComponent<engine::Renderer>();
    // Starts in the opposite state to the first renderer, so a helper that toggled instead of
    // setting would leave the two different.
    off->SetEnabled(false);
    engine::Ref<engine::Renderer> gone = engine::GameObject::Create("Gone")->AddComponent<engine::Renderer>();
    engine::Destroy(gone);
    // The step carries out the queued destruction, so the list below holds a reference to a
    // destroyed renderer as well as a plain null. Both must be skipped without stopping the loop.
    rt.Step();
    const std::vector<engine::Ref<engine::Renderer>> list{on, off, gone, nullptr};

    UT_Helper::SetRendererArrayOpenOrClose(&list, false);
    EXPECT_FALSE(on->Enabled());
    EXPECT_FALSE(off->Enabled());
    UT_Helper::SetRendererArrayOpenOrClose(&list, true);
    EXPECT_TRUE(on->Enabled());
    EXPECT_TRUE(off->Enabled());
    // A null list is accepted and does nothing.
    UT_Helper::SetRendererArrayOpenOrClose(nullptr, false);
}

TEST_F(SceneHelpers, shouldGiveTheColliderOnlyAsItsOwnKind) {
    engine::GameObject* go = engine::GameObject::Create("Shapes");
    // Held as the base type, so the helper has to find out the concrete kind itself.
    engine::Collider* box = go->AddComponent<engine::BoxCollider>();
    engine::Collider* sphere = go->AddComponent<engine::SphereCollider>();
    engine::Collider* capsule = go->AddComponent<engine::CapsuleCollider>();
    EXPECT_EQ(UT_Helper::GetMyColliderDetail<engine::BoxCollider>(box), box);
    // The same object does have a sphere collider, yet the answer is null: the helper casts the
    // collider it is given and does not look for a sibling of the wanted kind.
    EXPECT_EQ(UT_Helper::GetMyColliderDetail<engine::SphereCollider>(box), nullptr);
    EXPECT_EQ(UT_Helper::GetMyColliderDetail<engine::SphereCollider>(sphere), sphere);
    EXPECT_EQ(UT_Helper::GetMyColliderDetail<engine::CapsuleCollider>(capsule), capsule);
    EXPECT_EQ(UT_Helper::GetMyColliderDetail<engine::BoxCollider>(capsule), nullptr);
    EXPECT_EQ(UT_Helper::GetMyColliderDetail<engine::BoxCollider>(nullptr), nullptr);
}

TEST_F(SceneHelpers, shouldNameLayersAsTheEngineDoes) {
    engine::Engine::Current().Layers().SetName(13, "UtNamedLayer");
    EXPECT_EQ(UT_Helper::GetLayerNameByInt(0), "Default");
    EXPECT_EQ(UT_Helper::GetLayerNameByInt(13), "UtNamedLayer");
    // Index 14 has been given no name and 40 lies beyond the 32 bits of a layer mask; both give an
    // empty string instead of failing.
    EXPECT_EQ(UT_Helper::GetLayerNameByInt(14), "");
    EXPECT_EQ(UT_Helper::GetLayerNameByInt(40), "");
}

TEST_F(SceneHelpers, shouldCompareTheObjectsLayerWithTheGivenName) {
    auto& layers = engine::Engine::Current().Layers();
    // Names and indices used by no other test of this fixture, since remembered names would carry
    // over from one test to the next.
    layers.SetName(20, "UtLayerA");
    layers.SetName(21, "UtLayerB");
    engine::GameObject* a = engine::GameObject::Create("A");
    a->SetLayer(20);
    engine::GameObject* b = engine::GameObject::Create("B");
    b->SetLayer(21);
    engine::GameObject* unnamed = engine::GameObject::Create("Unnamed");
    unnamed->SetLayer(22);

    EXPECT_TRUE(UT_Helper::IfGBLayerEqulGiven(a, "UtLayerA"));
    // The same name is asked for two objects and then the other name for both, so an answer
    // remembered for one pair must not leak into another.
    EXPECT_FALSE(UT_Helper::IfGBLayerEqulGiven(b, "UtLayerA"));
    EXPECT_FALSE(UT_Helper::IfGBLayerEqulGiven(a, "UtLayerB"));
    EXPECT_TRUE(UT_Helper::IfGBLayerEqulGiven(b, "UtLayerB"));
    // Layer 22 has no name, so comparing plain strings would find "" equal to "". The helper still
    // says no.
    EXPECT_FALSE(UT_Helper::IfGBLayerEqulGiven(unnamed, ""));
    EXPECT_FALSE(UT_Helper::IfGBLayerEqulGiven(nullptr, "UtLayerA"));
    EXPECT_FALSE(UT_Helper::IfGBLayerEqulGiven(unnamed, "UtLayerA"));
}

TEST_F(SceneHelpers, shouldKeepAnsweringFromTheLayerNamesItHasMet) {
    auto& layers = engine::Engine::Current().Layers();
    layers.SetName(23, "UtCachedLayer");
    engine::GameObject* go = engine::GameObject::Create("Cached");
    go->SetLayer(23);
    // This first question makes the helper remember the name with layer 23, so it has to come
    // before the rename.
    EXPECT_TRUE(UT_Helper::IfGBLayerEqulGiven(go, "UtCachedLayer"));
    // The cache lives as long as the process: a later rename does not reach it.
    layers.SetName(23, "UtRenamedLayer");
    EXPECT_TRUE(UT_Helper::IfGBLayerEqulGiven(go, "UtCachedLayer"));
    // The new name had not been asked for yet, so it is looked up now and also leads to 23. Old
    // and new name then both match the same object.
    EXPECT_TRUE(UT_Helper::IfGBLayerEqulGiven(go, "UtRenamedLayer"));
}

}  // namespace
