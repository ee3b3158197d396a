/*
 * Checks what Instantiate makes of a template or a live object: references, names, placement,
 * active state and the order of the hooks. The fixture loads one template whose parts refer to
 * each other and points one more reference at an object outside it. ExpectLinkedTo then compares a
 * copy with its original. Awake and OnEnable run inside Instantiate, while Start waits for the
 * next runtime step.
 */
#include "TestComponents.h"
#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

using content_test::TestLinker;
using content_test::TestPart;
using content_test::TestRecorder;

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        content_test::RegisterTestComponents();
        // The log is static and shared by the tests, so entries of an earlier one must go first.
        TestRecorder::Log().clear();
        // Found through root_, which as a member is already in force when SetUp runs.
        linked_ = engine::Resources::LoadTemplate("Prefabs/Linked");
        ASSERT_NE(linked_, nullptr);
        outside_ = engine::GameObject::Create("Outside");
        // Set on the template itself, so that each copy made from it carries the reference along.
        linked_->GetComponent<TestLinker>()->outside = outside_;
    }

    engine::ScopedAssetsRoot root_{content_test::FixturesDir()};
    engine::HeadlessRuntime rt_;
    engine::GameObject* linked_ = nullptr;
    engine::GameObject* outside_ = nullptr;
};

// Every reference of the copy that pointed inside the original points at the copy's own part.
void ExpectLinkedTo(engine::GameObject* copy, engine::GameObject* original, engine::GameObject* outside) {
    auto* linker = copy->GetComponent<TestLinker>();
    ASSERT_NE(linker, nullptr);
    engine::Transform* arm = copy->transform()->Find("Body/Arm");
    // Ends just this helper on failure, not the calling test, and keeps the lines below from using
    // a null pointer.
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(linker->sibling.Get(), copy->GetComponent<TestPart>());
    EXPECT_EQ(linker->child.Get(), arm->gameObject());
    EXPECT_EQ(linker->childTransform.Get(), arm);
    ASSERT_EQ(linker->parts.size(), 2u);
    EXPECT_EQ(linker->parts[0].Get(), copy->GetComponent<TestPart>());
    EXPECT_EQ(linker->parts[1].Get(), arm->gameObject()->GetComponent<TestPart>());
    EXPECT_EQ(linker->outside.Get(), outside);
    auto* originalLinker = original->GetComponent<TestLinker>();
    // Refers to neither part of this tree nor anything remapped, so copy and original must hold
    // the same reference.
    EXPECT_EQ(linker->otherTemplate, originalLinker->otherTemplate);
    EXPECT_EQ(linker->text, originalLinker->text);
    // Rules out that the copy still shares the original's part.
    EXPECT_NE(linker->sibling.Get(), originalLinker->sibling.Get());
    EXPECT_EQ(linker->fSpeed, 2.5f);
}

TEST_F(InstantiateTest, shouldRemapReferencesInsideTheCopyAndKeepOutsideOnes) {
    engine::GameObject* copy = engine::Instantiate(linked_);
    ASSERT_NE(copy, nullptr);
    ExpectLinkedTo(copy, linked_, outside_);
    EXPECT_EQ(copy->Tag(), "Enemy");
    EXPECT_EQ(copy->Layer(), 3);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    engine::Transform* arm = copy->transform()->Find("Body/Arm");
    // The root is active while this child is switched off and its part disabled. Both states must
    // survive the copy.
    EXPECT_FALSE(arm->gameObject()->ActiveSelf());
    EXPECT_FALSE(arm->gameObject()->GetComponent<TestPart>()->Enabled());
    EXPECT_EQ(arm->gameObject()->GetComponent<TestPart>()->iValue, 7);
}

TEST_F(InstantiateTest, shouldCopyALiveObjectTheSameWay) {
    engine::GameObject* first = engine::Instantiate(linked_);
    // Lets the first copy live through a frame, so the second is made from a running object and
    // not from a template.
    rt_.Step();
    engine::GameObject* second = engine::Instantiate(first);
    ExpectLinkedTo(second, first, outside_);
    // The suffix is added to whatever name the original has, so a copy of a copy carries it twice.
    EXPECT_EQ(second->Name(), "Linked(Clone)(Clone)");
}

TEST_F(InstantiateTest, shouldNameOnlyTheRootClone) {
    engine::GameObject* copy = engine::Instantiate(linked_);
    EXPECT_EQ(copy->Name(), "Linked(Clone)");
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->Name(), "Body");
    EXPECT_EQ(linked_->Name(), "Linked");
}

TEST_F(InstantiateTest, shouldPlaceTheCopyAsAsked) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // Moved off the origin so that world and local positions differ below.
    parent->transform()->SetPosition({10, 0, 0});

    engine::GameObject* plain = engine::Instantiate(linked_);
    EXPECT_EQ(plain->transform()->Parent(), nullptr);
    EXPECT_EQ(plain->transform()->Position(), engine::Vec3(1, 2, 3));

    // Without a position of its own the copy keeps the template's (1, 2, 3) as its local position
    // under the parent.
    engine::GameObject* under = engine::Instantiate(linked_, parent->transform());
    EXPECT_EQ(under->transform()->Parent(), parent->transform());
    EXPECT_EQ(under->transform()->LocalPosition(), engine::Vec3(1, 2, 3));

    // The position given here is in world space: x = 0 under a parent at x = 10 becomes -10
    // locally.
    engine::GameObject* placed =
        engine::Instantiate(linked_, {0, 0, 7}, engine::math::kIdentity, parent->transform());
    EXPECT_EQ(placed->transform()->Parent(), parent->transform());
    EXPECT_EQ(placed->transform()->Position(), engine::Vec3(0, 0, 7));
    EXPECT_EQ(placed->transform()->LocalPosition(), engine::Vec3(-10, 0, 7));

    // Given a component, Instantiate copies the whole object and returns the matching component of
    // the copy.
    auto* linker = engine::Instantiate(linked_->GetComponent<TestLinker>());
    ASSERT_NE(linker, nullptr);
    EXPECT_NE(linker, linked_->GetComponent<TestLinker>());
    EXPECT_EQ(linker->gameObject()->Name(), "Linked(Clone)");
}

TEST_F(InstantiateTest, shouldCopyAnObjectIntoItsOwnTree) {
    engine::GameObject* live = engine::Instantiate(linked_);
    engine::Transform* arm = live->transform()->Find("Body/Arm");
    // The new parent lies inside the tree being copied. Were the copy attached before the children
    // are walked, the walk would meet the copy itself.
    engine::GameObject* copy = engine::Instantiate(live, arm);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->Parent(), arm);
    EXPECT_EQ(arm->ChildCount(), 1);
    EXPECT_EQ(copy->transform()->Find("Body/Arm")->ChildCount(), 0);  // the copy was not copied into itself
    ExpectLinkedTo(copy, live, outside_);
}

TEST_F(InstantiateTest, shouldRunEveryAwakeAndOnEnableParentFirstBeforeAnyStart) {
    engine::GameObject* hooks = engine::Resources::LoadTemplate("Prefabs/Hooks");
    ASSERT_NE(hooks, nullptr);
    EXPECT_TRUE(TestRecorder::Log().empty());  // templates never wake

    engine::Instantiate(hooks);
    // Depth first: an object gets both its hooks before its children do, and a1 below a comes
    // before a's sibling b.
    const std::vector<std::string> created = {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable",
                                              "a1.Awake",   "a1.OnEnable",   "b.Awake", "b.OnEnable"};
    EXPECT_EQ(TestRecorder::CreationLog(), created);

    // The Start calls arrive with this step, after the creation hooks of the whole tree and in the
    // same parent-first order.
    rt_.Step();
    std::vector<std::string> started = created;
    for (const char* s : {"root.Start", "a.Start", "a1.Start", "b.Start"}) {
        started.push_back(s);
    }
    EXPECT_EQ(TestRecorder::CreationLog(), started);
}

TEST_F(InstantiateTest, shouldLogAndReturnNothingForAnEmptyOriginal) {
    engine::LogCapture log(false);
    // The cast picks the GameObject overload, since a bare nullptr names no type.
    EXPECT_EQ(engine::Instantiate(static_cast<engine::GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
