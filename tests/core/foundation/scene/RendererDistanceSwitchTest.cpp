// Renderers switched by the target's distance, at most once per drawn interval of real time.
#include "core/foundation/scene/RendererCloseOpenDistanceFromTransformAssistant.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RendererDistanceSwitch : public ::testing::Test {
protected:
    // A unit with its own renderer, an active and an inactive child renderer; the assistant is
    // created when the unit is activated, after its fields are set.
    RendererCloseOpenDistanceFromTransformAssistant* MakeUnit(bool includeChildren) {
        engine::GameObject* unit = engine::GameObject::Create("Unit");
        unit->SetActive(false);
        // Each call overwrites own, child and hiddenChild, so after several calls they point to
        // the renderers of the latest unit.
        own = unit->AddComponent<engine::Renderer>();
        child = engine::GameObject::Create("Part", unit->transform())->AddComponent<engine::Renderer>();
        engine::GameObject* hidden = engine::GameObject::Create("Hidden", unit->transform());
        hidden->SetActive(false);
        hiddenChild = hidden->AddComponent<engine::Renderer>();
        auto* a = unit->AddComponent<RendererCloseOpenDistanceFromTransformAssistant>();
        // Must be set while the unit is still inactive: the renderer list is filled on activation
        // according to this flag.
        a->bSetRendererIncludeChildren = includeChildren;
        unit->SetActive(true);
        return a;
    }
    engine::Transform* Target(float x) {
        engine::Transform* t = engine::GameObject::Create("Hero")->transform();
        t->SetPosition({x, 0, 0});
        return t;
    }
    // Moves the real clock past any drawn interval.
    void PastInterval() { rt.Clock().Advance(1.6); }

    // Supplies the clock and the steps the tests drive by hand. The pointers below do not own
    // their renderers, so a test must not use one after destroying its object.
    engine::HeadlessRuntime rt{0.1};
    engine::Renderer* own = nullptr;
    engine::Renderer* child = nullptr;
    engine::Renderer* hiddenChild = nullptr;
};

TEST_F(RendererDistanceSwitch, shouldDrawTheIntervalWithinItsBounds) {
    // The interval is drawn anew for each unit, so one unit would prove little; fifty make a bound
    // that is off likely to show.
    for (int i = 0; i < 50; ++i) {
        auto* a = MakeUnit(false);
        EXPECT_GE(a->fCheckPause, 0.3f);
        EXPECT_LE(a->fCheckPause, 1.5f);
    }
}

TEST_F(RendererDistanceSwitch, shouldTakeTheOwnRendererOrTheWholeTree) {
    auto* single = MakeUnit(false);
    // The unit has three renderers in its tree, yet without the flag only the one on the
    // assistant's own object is taken.
    ASSERT_EQ(single->MyRenderer.size(), 1u);
    EXPECT_EQ(single->MyRenderer[0].Get(), own);

    auto* tree = MakeUnit(true);
    std::vector<engine::Renderer*> got;
    for (const auto& r : tree->MyRenderer) {
        got.push_back(r.Get());
    }
    // Comparing whole vectors also fixes the order, own renderer first and then the children, and
    // requires the renderer on the inactive child to be included.
    EXPECT_EQ(got, (std::vector<engine::Renderer*>{own, child, hiddenChild}));

    auto* bare =
        engine::GameObject::Create("Bare")->AddComponent<RendererCloseOpenDistanceFromTransformAssistant>();
    // Without a renderer the list stays empty rather than holding a null entry.
    EXPECT_TRUE(bare->MyRenderer.empty());
}

struct DistanceCase {
    float targetX;
    bool visible;
};

class RendererDistanceLimit : public RendererDistanceSwitch,
                              public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(RendererDistanceLimit, shouldShowTheRenderersExactlyWhileTheTargetIsWithinTheLimit) {
    auto* a = MakeUnit(true);
    a->DstTransform = Target(GetParam().targetX);
    // Starting from the opposite state means the update has to write the expected value; a
    // renderer left alone would fail.
    own->SetEnabled(!GetParam().visible);
    // 1.6 seconds is past the longest interval that can be drawn, 1.5, so the next update is sure
    // to test the distance.
    PastInterval();
    a->OnUpdate();
    EXPECT_EQ(own->Enabled(), GetParam().visible);
    EXPECT_EQ(child->Enabled(), GetParam().visible);
    // The flag is switched on the renderer itself, so it changes even though its object is
    // inactive.
    EXPECT_EQ(hiddenChild->Enabled(), GetParam().visible);
}

// The default limit of 20 counts as within. -300 shows that the distance is measured without sign:
// a plain comparison of x would call it near.
INSTANTIATE_TEST_SUITE_P(Distances, RendererDistanceLimit,
                         ::testing::ValuesIn(std::vector<DistanceCase>{
                             {0.0f, true}, {19.0f, true}, {20.0f, true}, {20.5f, false}, {-300.0f, false}}));

TEST_F(RendererDistanceSwitch, shouldTestAtMostOncePerInterval) {
    auto* a = MakeUnit(false);
    // Replaces the drawn interval after activation, so the times below can be exact.
    a->fCheckPause = 1.0f;
    a->DstTransform = Target(50.0f);
    PastInterval();
    a->OnUpdate();
    ASSERT_FALSE(own->Enabled());

    a->DstTransform->SetPosition({1, 0, 0});
    // 0.9 is short of the interval of 1.0 and the update must be ignored. The further 0.2 makes
    // 1.1 since the last real test, which also shows that an ignored update does not restart the
    // wait.
    rt.Clock().Advance(0.9);
    a->OnUpdate();
    EXPECT_FALSE(own->Enabled());  // too soon
    rt.Clock().Advance(0.2);
    a->OnUpdate();
    EXPECT_TRUE(own->Enabled());
}

TEST_F(RendererDistanceSwitch, shouldDoNothingWithoutATargetAndSkipRenderersThatWent) {
    auto* a = MakeUnit(true);
    PastInterval();
    a->OnUpdate();
    // With no target the update leaves the renderers as they were instead of treating the distance
    // as too far.
    EXPECT_TRUE(own->Enabled());

    // The assistant's list still has an entry for the destroyed child. The later update has to
    // pass over it and still switch off the unit's own renderer.
    engine::Destroy(child->gameObject());
    rt.Step();
    a->DstTransform = Target(100.0f);
    PastInterval();
    a->OnUpdate();
    EXPECT_FALSE(own->Enabled());
}

}  // namespace
