/*
 * Checks which loaded templates and texts are released when unused ones are unloaded. A resource
 * stays if a field of a live object reaches it, directly or through another resource that is kept;
 * the fixture's own references only watch and keep nothing alive. Release is counted at once, but
 * the objects go when the next frame runs, so tests step the runtime before looking at them.
 * Tables vary how a template is held and how it is let go, and the last tests cover a load still
 * in progress and an engine with no resources yet.
 */
#include "TestComponents.h"
#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using content_test::TestLinker;
using content_test::TestPart;

// Linked refers to the template Plain and the text Texts/Hello; Group/One refers to nothing.
class UnloadUnusedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        content_test::RegisterTestComponents();
        linked_ = engine::Resources::LoadTemplate("Prefabs/Linked");
        plain_ = engine::Resources::LoadTemplate("Prefabs/Plain");
        hello_ = engine::Resources::LoadText("Texts/Hello");
        loose_ = engine::Resources::LoadTemplate("Prefabs/Group/One");
        ASSERT_TRUE(linked_ && plain_ && hello_ && loose_);
        // Its reference fields start empty, so all four resources count as unused until a test
        // points a field at one.
        holder_ = engine::GameObject::Create("Holder")->AddComponent<TestLinker>();
    }
    // Unloads, then lets the frame's destroy queue run.
    std::size_t Unload() {
        // The count is taken before the step because the released objects are only queued for
        // destruction at this point.
        const std::size_t n = engine::Resources::UnloadUnusedAssets();
        rt_.Step();
        return n;
    }

    engine::ScopedAssetsRoot root_{content_test::FixturesDir()};
    engine::HeadlessRuntime rt_;
    engine::Ref<engine::GameObject> linked_, plain_, loose_;
    engine::Ref<engine::TextAsset> hello_;
    TestLinker* holder_ = nullptr;  // a live object whose fields may refer to the resources
};

TEST_F(UnloadUnusedAssets, shouldReleaseWhatNoFieldReachesAndLoadItAfreshLater) {
    holder_->otherTemplate = linked_;
    // Linked is held by the holder, and Plain and Hello by fields of Linked, which leaves only
    // Group/One to release.
    EXPECT_EQ(Unload(), 1u);
    EXPECT_FALSE(loose_) << "nothing refers to it";
    EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/Linked"), linked_.Get());
    EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/Plain"), plain_.Get())
        << "a field of Linked refers to it";
    EXPECT_EQ(engine::Resources::LoadText("Texts/Hello"), hello_.Get());

    engine::GameObject* again = engine::Resources::LoadTemplate("Prefabs/Group/One");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "One");
    // The reloaded template is registered under its path again, although the old one was released
    // from that same path.
    EXPECT_EQ(engine::Resources::Current().PathOf(again), "Prefabs/Group/One");

    // The holder must be gone before the next count, otherwise its field would still keep Linked
    // and what Linked refers to.
    engine::Destroy(holder_->gameObject());
    rt_.Step();
    EXPECT_EQ(Unload(), 4u) << "Linked, Plain, Hello and the second One";
    EXPECT_FALSE(linked_ || plain_ || hello_);
    EXPECT_EQ(engine::Resources::Current().PathOf(engine::Resources::LoadTemplate("Prefabs/Linked")),
              "Prefabs/Linked");
}

TEST_F(UnloadUnusedAssets, shouldLetAnInstanceKeepWhatItRefersToButNotItsTemplate) {
    // The clone's fields were copied from Linked, so they reach Plain and Hello directly; nothing
    // in the clone points back to Linked.
    engine::GameObject* clone = engine::Instantiate(linked_.Get());
    ASSERT_NE(clone, nullptr);
    Unload();
    EXPECT_FALSE(linked_);
    EXPECT_TRUE(plain_ && hello_);
    EXPECT_EQ(clone->GetComponent<TestLinker>()->otherTemplate, plain_);
}

// letGo starts the old template's removal without stepping the frame, so it still exists when the
// test loads the path again. PrintTo makes a failure show the name instead of raw bytes.
struct GoingCase {
    std::string name;
    std::function<void(engine::GameObject& old)> letGo;
    friend void PrintTo(const GoingCase& c, std::ostream* os) { *os << c.name; }
};

class UnloadReloadTable : public UnloadUnusedAssets, public ::testing::WithParamInterface<GoingCase> {};

TEST_P(UnloadReloadTable, shouldKeepATemplateLoadedAgainBeforeTheOldOneGoes) {
    GetParam().letGo(*loose_);
    engine::GameObject* fresh = engine::Resources::LoadTemplate("Prefabs/Group/One");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, loose_.Get()) << "a template on its way out is not handed out";
    // The old template goes here. Its removal must not take the cache entry with it, since that
    // path now belongs to the fresh one.
    rt_.Step();
    EXPECT_FALSE(loose_);
    EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/Group/One"), fresh);
    EXPECT_EQ(engine::Resources::Current().PathOf(fresh), "Prefabs/Group/One");
}

// The released case expects 4 because the holder's fields are empty: Linked, Plain, Hello and
// Group/One all go.
INSTANTIATE_TEST_SUITE_P(
    OldOne, UnloadReloadTable,
    ::testing::ValuesIn(std::vector<GoingCase>{
        {"released", [](engine::GameObject&) { EXPECT_EQ(engine::Resources::UnloadUnusedAssets(), 4u); }},
        {"destroyed", [](engine::GameObject& old) { engine::Destroy(&old); }},
    }),
    [](const auto& info) { return info.param.name; });

struct HoldCase {
    std::string name;
    // Points a field of the live holder at Linked, in one way or another.
    std::function<void(TestLinker& holder, engine::GameObject& linked)> hold;
    // Whether Linked, and with it Plain, should survive the unload.
    bool kept;
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class UnloadHoldTable : public UnloadUnusedAssets, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(UnloadHoldTable, shouldKeepATemplateAnyLiveFieldReaches) {
    GetParam().hold(*holder_, *linked_);
    Unload();
    EXPECT_EQ(static_cast<bool>(linked_), GetParam().kept);
    EXPECT_EQ(static_cast<bool>(plain_), GetParam().kept) << "kept through Linked's own field";
    // No case points a field at Group/One, so it goes in every row and shows that the unload did
    // run.
    EXPECT_FALSE(loose_);
}

// Relies on Linked having a Body/Arm child; the result of Find is used without a check.
engine::GameObject& Arm(engine::GameObject& linked) {
    return *linked.transform()->Find("Body/Arm")->gameObject();
}

// Reaching any part of a template keeps the whole of it: a component, a nested object or a
// transform does as well as the root.
INSTANTIATE_TEST_SUITE_P(
    Fields, UnloadHoldTable,
    ::testing::ValuesIn(std::vector<HoldCase>{
        {"theRoot", [](TestLinker& h, engine::GameObject& l) { h.otherTemplate = &l; }, true},
        {"aComponentOfTheRoot",
         [](TestLinker& h, engine::GameObject& l) { h.sibling = l.GetComponent<TestPart>(); }, true},
        {"aPartInside", [](TestLinker& h, engine::GameObject& l) { h.child = &Arm(l); }, true},
        {"theTransformOfAPart",
         [](TestLinker& h, engine::GameObject& l) { h.childTransform = Arm(l).transform(); }, true},
        {"anEntryOfAList",
         [](TestLinker& h, engine::GameObject& l) {
             // The null entry comes first, so the search has to pass over it and still see the
             // second one.
             h.parts = {nullptr, Arm(l).GetComponent<TestPart>()};
         },
         true},
        {"aFieldOfAnInactiveObject",
         [](TestLinker& h, engine::GameObject& l) {
             h.child = &l;
             // Being inactive does not make an object dead: its fields still count.
             h.gameObject()->SetActive(false);
         },
         true},
        {"aFieldOfAChild",
         [](TestLinker& h, engine::GameObject& l) {
             engine::GameObject::Create("Child", h.transform())->AddComponent<TestLinker>()->otherTemplate =
                 &l;
         },
         true},
        {"aFieldOfAnObjectOnItsWayOut",
         [](TestLinker& h, engine::GameObject& l) {
             h.otherTemplate = &l;
             // The destroy is only queued, so the holder still exists when Unload runs, yet its
             // fields no longer count.
             engine::Destroy(h.gameObject());
         },
         false},
        {"noField", [](TestLinker&, engine::GameObject&) {}, false},
    }),
    [](const auto& info) { return info.param.name; });

// Reading its fields unloads whatever is unused: a load that is still resolving its references.
class UnloadsWhenRead : public engine::Behaviour {
public:
    // Static, so the test can read the result without finding the component that was read.
    static inline std::size_t releasedWhileLoading = 0;
};

TEST(UnloadUnusedAssetsWhileLoading, shouldKeepATemplateWhoseLoadIsInProgress) {
    engine::ComponentType type;
    type.name = "UnloadsWhenRead";
    type.type = typeid(UnloadsWhenRead);
    type.create = [] { return std::make_unique<UnloadsWhenRead>(); };
    type.read = [](const nlohmann::json&, engine::Component&, engine::JsonDiagnostics&) {
        // Runs in the middle of a load, when nothing but the load itself refers to the templates
        // being built.
        UnloadsWhenRead::releasedWhileLoading = engine::Resources::UnloadUnusedAssets();
    };
    engine::ComponentRegistry::RegisterType(type);
    content_test::RegisterTestComponents();
    engine::ScopedAssetsRoot root(content_test::FixturesDir());
    engine::HeadlessRuntime rt;

    // Outer is cached and resolving its reference when Inner's fields are read.
    engine::Ref<engine::GameObject> outer = engine::Resources::LoadTemplate("Prefabs/Unload/Outer");
    ASSERT_TRUE(outer);
    EXPECT_EQ(UnloadsWhenRead::releasedWhileLoading, 0u);
    // A template wrongly queued for destruction during the load would disappear in this frame,
    // hence the second check of outer.
    rt.Step();
    ASSERT_TRUE(outer);
    EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/Unload/Outer"), outer.Get());
    EXPECT_EQ(outer->GetComponent<TestLinker>()->otherTemplate.Get(),
              engine::Resources::LoadTemplate("Prefabs/Unload/Inner"));
}

TEST(UnloadUnusedAssetsWithoutResources, shouldReleaseNothingBeforeAnyLoad) {
    engine::HeadlessRuntime rt;
    EXPECT_EQ(engine::Resources::UnloadUnusedAssets(), 0u);
    // Resources joins the engine's systems on first use, and an unload request does not count as
    // one.
    EXPECT_EQ(rt.GetEngine().GetSystem<engine::Resources>(), nullptr) << "asking adds no resources";
}

}  // namespace
