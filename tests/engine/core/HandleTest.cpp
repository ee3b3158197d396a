/*
 * Checks how handles, component lookups and object searches behave as objects come and go. A Ref
 * is made from a live pointer and read again after Destroy and a Step, because destruction is
 * carried out at the end of a frame. Lookups go by a component's real type, so a derived component
 * also answers for its base. Each test builds its own runtime before it creates objects.
 */
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Tagged : engine::Behaviour {};
struct Derived : Tagged {};

TEST(HandleTest, shouldReadEmptyOnceItsObjectIsDestroyed) {
    engine::HeadlessRuntime rt;
    auto* go = engine::GameObject::Create("A");
    auto* comp = go->AddComponent<Tagged>();
    engine::Ref<engine::GameObject> goRef(go);
    engine::Ref<Tagged> compRef(comp);
    // Only the parent is destroyed below, so this handle going empty shows that destruction
    // reaches the children.
    engine::Ref<engine::Transform> childRef(
        engine::GameObject::Create("Child", go->transform())->transform());

    engine::Destroy(go);
    engine::Destroy(go);  // twice is harmless
    EXPECT_TRUE(goRef) << "the object lasts until the end of the frame";
    rt.Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(goRef.Get(), nullptr);
    EXPECT_NE(goRef.Id(), 0) << "the handle remembers whom it named";
}

TEST(HandleTest, shouldNeverReuseIdentitiesEvenWhenSlotsAre) {
    engine::HeadlessRuntime rt;
    std::set<engine::InstanceId> seen;
    engine::Ref<engine::GameObject> first(engine::GameObject::Create("x"));
    seen.insert(first.Id());
    engine::Destroy(first.Get());
    rt.Step();
    for (int i = 0; i < 50; ++i) {
        auto* g = engine::GameObject::Create("y");
        // insert reports false for an identity already in the set, so the first object, all 50
        // later ones and their transforms must differ from one another.
        EXPECT_TRUE(seen.insert(g->GetInstanceID()).second);
        EXPECT_TRUE(seen.insert(g->transform()->GetInstanceID()).second);
    }
    EXPECT_FALSE(first) << "a new object in the old slot does not revive the handle";
}

TEST(HandleTest, shouldFindComponentsByExactAndBaseTypeInOrder) {
    engine::HeadlessRuntime rt;
    auto* go = engine::GameObject::Create("A");
    auto* d = go->AddComponent<Derived>();
    auto* t = go->AddComponent<Tagged>();
    EXPECT_EQ(go->GetComponent<Tagged>(), d) << "the first in component order that is a Tagged";
    EXPECT_EQ(go->GetComponent<Derived>(), d);
    EXPECT_EQ(go->GetComponents<Tagged>(), (std::vector<Tagged*>{d, t}));
    EXPECT_EQ(go->GetComponent<engine::Transform>(), go->transform());

    auto* child = engine::GameObject::Create("B", go->transform());
    auto* inChild = child->AddComponent<Derived>();
    child->SetActive(false);
    // The search includes the starting object itself: d is the one found here, and passing true
    // adds inChild to make two.
    EXPECT_EQ(go->GetComponentsInChildren<Derived>().size(), 1u) << "inactive children are skipped";
    EXPECT_EQ(go->GetComponentsInChildren<Derived>(true).size(), 2u);
    // The search upward begins at the component's own object, so inChild is found before d on the
    // parent.
    EXPECT_EQ(inChild->GetComponentInParent<Tagged>(true), inChild);

    engine::Ref<Tagged> asBase = engine::Ref<Derived>(d);
    EXPECT_EQ(asBase.Get(), d);
    EXPECT_EQ(asBase.As<Derived>().Get(), d);
    // As checks the object's real type. t is a plain Tagged, so the cast gives an empty handle and
    // not a wrongly typed pointer.
    EXPECT_EQ(engine::Ref<Tagged>(t).As<Derived>().Get(), nullptr);
}

TEST(HandleTest, shouldFindObjectsByNamePathAndTag) {
    engine::HeadlessRuntime rt;
    auto* root = engine::GameObject::Create("Root");
    auto* arm = engine::GameObject::Create("Arm", root->transform());
    auto* hand = engine::GameObject::Create("Hand", arm->transform());
    hand->SetTag("Player");
    // A slash goes down one level per name, so Arm is looked up under Root and then Hand under
    // Arm.
    EXPECT_EQ(root->transform()->Find("Arm/Hand"), hand->transform());
    EXPECT_EQ(root->transform()->Find("Hand"), nullptr) << "Find looks at direct children";
    EXPECT_EQ(root->transform()->FindDeep("Hand"), hand->transform());
    EXPECT_EQ(engine::GameObject::Find("Hand"), hand);
    EXPECT_EQ(engine::GameObject::Find("Root/Arm/Hand"), hand);
    EXPECT_EQ(engine::GameObject::FindWithTag("Player"), hand);
    EXPECT_EQ(hand->transform()->Path(), "Root/Arm/Hand");
    // Hand's own flag is untouched; an inactive parent is enough to hide it from both searches.
    arm->SetActive(false);
    EXPECT_EQ(engine::GameObject::Find("Hand"), nullptr) << "only active objects are found";
    EXPECT_EQ(engine::GameObject::FindWithTag("Player"), nullptr);
}

}  // namespace
