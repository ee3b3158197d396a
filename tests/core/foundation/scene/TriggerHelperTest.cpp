// The trigger volume's record of what is inside it, fed by the physics step, and its layer and tag
// queries.
#include "core/foundation/scene/TriggerHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Away from layer 0, which the crate uses, so that queries by layer can tell the two objects
// apart.
constexpr int kPlayerLayer = 9;

class TriggerHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Queries by layer name can match only once the number has this name.
        rt.GetEngine().Layers().SetName(kPlayerLayer, "Player");
        auto* box = engine::GameObject::Create("Volume")->AddComponent<engine::BoxCollider>();
        // The box reaches 2 from its centre on each axis. A sphere of radius 0.25 at x = 0.5 spans
        // 0.25 to 0.75 and lies well inside, while x = 20 is far outside.
        box->SetSize({4, 4, 4});
        box->SetIsTrigger(true);
        helper = box->gameObject()->AddComponent<TriggerHelper>();
    }
    // A kinematic body with a small sphere, placed inside the volume.
    engine::SphereCollider* Enter(const std::string& name, int layer, const std::string& tag) {
        // Only places the object; the volume's record appears with the next rt.Step(), so callers
        // step before they query.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->SetTag(tag);
        go->transform()->SetPosition({0.5f, 0, 0});
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.25f);
        // The volume is given no body of its own, so the entering object brings one. Being
        // kinematic, it stays where the test puts it.
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return sphere;
    }

    engine::HeadlessRuntime rt{0.02};
    TriggerHelper* helper = nullptr;
};

TEST_F(TriggerHelperTest, shouldRecordWhatEntersWithItsTimeAndForgetItWhenItLeaves) {
    // Moves the clock off zero first, so that an entry time that was never filled in would fail
    // the check on fEnteredTime.
    rt.Clock().Advance(5.0);
    engine::SphereCollider* hero = Enter("Hero", kPlayerLayer, "Player");
    rt.Step();
    ASSERT_EQ(helper->ExistColliderInfo().size(), 1u);
    // A reference into the helper's own map: it is valid only while the record exists and must not
    // be read after the object leaves.
    const auto& info = helper->ExistColliderInfo().begin()->second;
    // Records are keyed by the instance id of the game object, not of the collider, which is why
    // two colliders on one object share a record.
    EXPECT_EQ(helper->ExistColliderInfo().begin()->first, hero->gameObject()->GetInstanceID());
    EXPECT_GE(info.fEnteredTime, 5.0f);
    EXPECT_EQ(info.HosterLayer(), kPlayerLayer);
    EXPECT_EQ(info.HosterTag(), "Player");

    hero->transform()->SetPosition({20, 0, 0});
    rt.Step();
    EXPECT_TRUE(helper->ExistColliderInfo().empty());
}

// One query with its expected answer. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits.
struct QueryCase {
    const char* name;
    std::function<bool(TriggerHelper&)> ask;
    bool expected;
};

class TriggerHelperQuery : public TriggerHelperTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(TriggerHelperQuery, shouldMatchEveryGivenConditionOnOneColliderInside) {
    // Two objects that share neither layer nor tag: the queries can then tell one object meeting
    // both conditions from two objects meeting one each.
    Enter("Hero", kPlayerLayer, "Player");
    Enter("Crate", 0, "Box");
    rt.Step();
    ASSERT_EQ(helper->ExistColliderInfo().size(), 2u);
    EXPECT_EQ(GetParam().ask(*helper), GetParam().expected);
}

// The cases ending in OnTwo are the important ones: layer 9 is inside on the hero and tag Box on
// the crate, but no single object has both, so the answer is false. Layer 0 answers to the name
// Default, and tags are compared with their case.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerHelperQuery,
    ::testing::ValuesIn(std::vector<QueryCase>{
        {"layerNumber", [](TriggerHelper& h) { return h.IfExistLayer(kPlayerLayer); }, true},
        {"otherLayerNumber", [](TriggerHelper& h) { return h.IfExistLayer(5); }, false},
        {"layerName", [](TriggerHelper& h) { return h.IfExistLayer("Player"); }, true},
        {"unknownLayerName", [](TriggerHelper& h) { return h.IfExistLayer("Nowhere"); }, false},
        {"emptyLayerName", [](TriggerHelper& h) { return h.IfExistLayer(std::string_view()); }, false},
        {"tag", [](TriggerHelper& h) { return h.IfExistTag("Box"); }, true},
        {"tagOtherCase", [](TriggerHelper& h) { return h.IfExistTag("box"); }, false},
        {"emptyTag", [](TriggerHelper& h) { return h.IfExistTag(""); }, false},
        {"layerAndTagOnOne", [](TriggerHelper& h) { return h.IfExistLayerAndTag(kPlayerLayer, "Player"); },
         true},
        {"layerAndTagOnTwo", [](TriggerHelper& h) { return h.IfExistLayerAndTag(kPlayerLayer, "Box"); },
         false},
        {"layerNameAndTag", [](TriggerHelper& h) { return h.IfExistLayerAndTag("Default", "Box"); }, true},
        {"layerNameAndTagOnTwo", [](TriggerHelper& h) { return h.IfExistLayerAndTag("Player", "Box"); },
         false},
        {"emptyTagWithLayer", [](TriggerHelper& h) { return h.IfExistLayerAndTag(kPlayerLayer, ""); }, false},
        {"emptyLayerNameWithTag", [](TriggerHelper& h) { return h.IfExistLayerAndTag("", "Box"); }, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerHelperTest, shouldKeepOneRecordPerObjectAndWarnForItsSecondCollider) {
    engine::LogCapture log(false);
    engine::SphereCollider* first = Enter("Hero", kPlayerLayer, "Player");
    // Both colliders lie inside the volume and belong to one object, so the second entry finds the
    // key taken and must warn instead of adding a record.
    auto* second = first->gameObject()->AddComponent<engine::BoxCollider>();
    second->SetSize({0.2f, 0.2f, 0.2f});
    rt.Step();
    EXPECT_EQ(helper->ExistColliderInfo().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "已经存在同样的COLLIDER:Hero"));

    // Both leave in one step: the record goes with the first exit, the second finds nothing.
    first->transform()->SetPosition({20, 0, 0});
    rt.Step();
    EXPECT_TRUE(helper->ExistColliderInfo().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "没有存在同样的COLLIDER:Hero"));
}

// One query with the warning it must log when it meets a record whose collider is gone.
struct StaleCase {
    const char* name;
    std::function<bool(TriggerHelper&)> ask;
    const char* warning;
};

class TriggerHelperStale : public TriggerHelperTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(TriggerHelperStale, shouldWarnSkipAndDropARecordWhoseColliderWasDestroyed) {
    engine::SphereCollider* gone = Enter("Gone", kPlayerLayer, "Player");
    rt.Step();
    engine::Destroy(gone->gameObject());
    rt.Step();
    // Destroying the object does not remove its record; it stays until a query comes across it.
    // This check makes sure there is a stale record to find.
    ASSERT_EQ(helper->ExistColliderInfo().size(), 1u);
    // Opened only now, so warnings from the setup cannot satisfy the check below.
    engine::LogCapture log(false);
    EXPECT_FALSE(GetParam().ask(*helper));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, GetParam().warning));
    EXPECT_TRUE(helper->ExistColliderInfo().empty());
}

// Each query has its own warning text, so a match also shows which overload ran. The arguments fit
// the destroyed object, so false can only come from skipping its record.
INSTANTIATE_TEST_SUITE_P(
    Queries, TriggerHelperStale,
    ::testing::ValuesIn(std::vector<StaleCase>{
        {"layerNumber", [](TriggerHelper& h) { return h.IfExistLayer(kPlayerLayer); },
         "IfExistLayer 存在空1"},
        {"layerName", [](TriggerHelper& h) { return h.IfExistLayer("Player"); }, "IfExistLayer2 存在空2"},
        {"tag", [](TriggerHelper& h) { return h.IfExistTag("Player"); }, "IfExistTag 存在空2"},
        {"layerAndTag", [](TriggerHelper& h) { return h.IfExistLayerAndTag(kPlayerLayer, "Player"); },
         "IfExistLayerAndTag 存在空2"},
        {"layerNameAndTag", [](TriggerHelper& h) { return h.IfExistLayerAndTag("Player", "Player"); },
         "IfExistLayerAndTag s 存在空2："},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerHelperTest, shouldDropDeadRecordsEvenWhenALiveOneMatches) {
    engine::SphereCollider* gone = Enter("A", kPlayerLayer, "Player");
    Enter("B", kPlayerLayer, "Player");
    rt.Step();
    engine::Destroy(gone->gameObject());
    rt.Step();
    // The query must return true for B and still go through the remaining records: stopping at the
    // first match could leave A's dead record behind. The one record left is B's.
    EXPECT_TRUE(helper->IfExistTag("Player"));
    EXPECT_EQ(helper->ExistColliderInfo().size(), 1u);
}

}  // namespace
