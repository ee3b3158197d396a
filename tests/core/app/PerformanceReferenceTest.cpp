// The reference data kept beside the device tier: the chip list and the performance-test switches.
#include "core/app/PerformanceTestMgr.h"
#include "core/app/PhonePerformance_Type.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Collecting the names in a set drops repeats, so if one chip's name were replaced by a copy of
// another the size would fall to 17 and the test would fail.
TEST(PhonePerformance_Type, shouldKeepEighteenDistinctChipsWithThreeTabbedNames) {
    const auto& socs = PhonePerformance_Type::SocTable;
    EXPECT_EQ(std::set<std::string_view>(socs.begin(), socs.end()).size(), 18u);
    EXPECT_EQ(socs.front(), "骁龙888");
    EXPECT_EQ(socs.back(), "天玑800");
    // The positions are collected, not just counted: a tab moved from entry 8 to entry 9 still
    // leaves three tabbed names but fails the comparison.
    std::set<std::size_t> tabbed;
    for (std::size_t i = 0; i < socs.size(); ++i) {
        if (socs[i].starts_with('\t')) {
            tabbed.insert(i);
        }
    }
    EXPECT_EQ(tabbed, (std::set<std::size_t>{5, 8, 10}));
    EXPECT_EQ(socs[10], "\t骁龙 855") << "the space inside stays too";
}

// The instance pointer follows the component created last, and a component that goes clears it
// only if it is still the one pointed at. Each Destroy is followed by a frame step before the
// pointer is read.
TEST(PerformanceTestMgr, shouldBeTheInstanceFromItsCreationUntilItGoes) {
    engine::HeadlessRuntime rt;
    auto* first = engine::GameObject::Create("PerformanceTest")->AddComponent<PerformanceTestMgr>();
    EXPECT_EQ(PerformanceTestMgr::KInstance, first);
    EXPECT_FALSE(first->EnemyAllMaterialChange || first->SceneStuffAllMaterialChange);
    auto* second = engine::GameObject::Create("PerformanceTest")->AddComponent<PerformanceTestMgr>();
    EXPECT_EQ(PerformanceTestMgr::KInstance, second) << "the one made last";
    engine::Destroy(first->gameObject());
    rt.Step();
    EXPECT_EQ(PerformanceTestMgr::KInstance, second) << "another one going leaves it";
    engine::Destroy(second->gameObject());
    rt.Step();
    EXPECT_EQ(PerformanceTestMgr::KInstance, nullptr);
}

}  // namespace
