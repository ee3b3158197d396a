/*
 * Checks that CopyFields gives the target records of its own and, wherever a reference is nested,
 * swaps those listed in the remap table for their counterparts.
 */
#include "engine/content/FieldCopy.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

struct cLeaf {
    int iValue = 0;
    engine::Ref<engine::GameObject> target;
    SB_RECORD(cLeaf, iValue, target)
};

// Holds references behind a shared pointer, an optional, a map and a vector, so the copy has to
// look into each of them. The vector of bool is included because its elements are not ordinary
// bool objects.
struct cTree {
    std::shared_ptr<cLeaf> shared;
    std::optional<cLeaf> maybe;
    std::vector<bool> flags;
    std::map<std::string, cLeaf> byName;
    std::vector<engine::Ref<engine::GameObject>> targets;
    SB_RECORD(cTree, shared, maybe, flags, byName, targets)
};

TEST(FieldCopy, shouldCopySharedRecordsAndRemapEveryNestedReference) {
    engine::HeadlessRuntime rt;
    engine::GameObject* inside = engine::GameObject::Create("Inside");
    engine::GameObject* copyOfInside = engine::GameObject::Create("InsideCopy");
    engine::GameObject* outside = engine::GameObject::Create("Outside");
    // Keyed by the original's instance id. Outside has no entry, so references to it must come
    // through unchanged.
    const engine::RefRemap remap = {{inside->GetInstanceID(), copyOfInside}};

    cTree from;
    from.shared = std::make_shared<cLeaf>(cLeaf{1, inside});
    from.maybe = cLeaf{2, outside};
    from.flags = {true, false};
    from.byName["a"] = cLeaf{3, inside};
    // Mixes the three cases in one list: remapped, kept and null.
    from.targets = {inside, outside, nullptr};

    cTree to;
    engine::CopyFields(from, to, remap);
    ASSERT_TRUE(to.shared);
    EXPECT_NE(to.shared, from.shared);  // a copy of its own, not shared with the original
    EXPECT_EQ(to.shared->iValue, 1);
    EXPECT_EQ(to.shared->target.Get(), copyOfInside);
    ASSERT_TRUE(to.maybe);
    EXPECT_EQ(to.maybe->target.Get(), outside);
    EXPECT_EQ(to.flags, from.flags);
    EXPECT_EQ(to.byName["a"].target.Get(), copyOfInside);
    ASSERT_EQ(to.targets.size(), 3u);
    EXPECT_EQ(to.targets[0].Get(), copyOfInside);
    EXPECT_EQ(to.targets[1].Get(), outside);
    EXPECT_TRUE(to.targets[2].IsNull());
}

}  // namespace
