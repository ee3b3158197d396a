/*
 * Checks how the loading screen pairs a requested scene with its load event and a minimum showing
 * time, and how its bar and percent text move. The fixture builds a small panel by hand, fires
 * load events without loading a scene, and advances a headless runtime while the callback records
 * when it ran.
 */
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "screens/PanelParts.h"
#include "screens/UILoading.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using EventDefine::E_LoadedGameLevelSuccessful;

class LoadingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto* panel = engine::GameObject::Create("UILoading");
        panel->AddComponent<engine::RectTransform>();
        panel->AddComponent<engine::Canvas>();
        auto* root = engine::GameObject::Create("Root", panel->transform());
        root->AddComponent<engine::RectTransform>();
        // UILoading is handed no pointers to its widgets, so keep these object names and their
        // place under Root as they are.
        for (const char* n : {"LoadingText", "PerTxt"}) {
            auto* t = engine::GameObject::Create(n, root->transform());
            t->AddComponent<engine::RectTransform>();
            t->AddComponent<engine::Text>();
        }
        auto* bar = engine::GameObject::Create("Progress", root->transform());
        bar->AddComponent<engine::RectTransform>();
        bar_ = bar->AddComponent<engine::Slider>();
        // UILoading is added while the panel is inactive, so it first becomes active with its
        // widgets already in place.
        panel->SetActive(false);
        loading_ = panel->AddComponent<UILoading>();
        panel->SetActive(true);
        loading_->CloseSelf();
        rt_.Step();
    }
    float Now() const { return engine::Time::RealtimeSinceStartup(); }
    std::string Percent() const { return loading_->kPer->GetText(); }
    // Wraps the call under test; the final true asks the panel to close itself after the callback.
    void Request(int scene, float len) {
        loading_->SetAutoShowLoadingAndThenCloseIt(
            len, scene,
            [this](std::int32_t i) {
                calls_.push_back({i, Now()});
            },
            true);
    }
    void Loaded(int scene) { EventManager::Call(E_LoadedGameLevelSuccessful(scene)); }
    struct Call {
        int scene;
        float at;
    };
    engine::HeadlessRuntime rt_;
    UILoading* loading_ = nullptr;
    engine::Slider* bar_ = nullptr;
    std::vector<Call> calls_;
};

// The wait counts from the request and is 0.1 s longer than the length given: 1.5 becomes 1.6. The
// scene loads at 0.5, nothing has run at 1.5, and the callback has run by 1.7. The tolerance
// allows one 60 Hz frame plus rounding.
TEST_F(LoadingFixture, shouldRunTheCallbackWhenItsSceneHasLoadedAndTheTimeHasPassed) {
    const float start = Now();
    Request(1, 1.5f);
    EXPECT_TRUE(loading_->SelfActived());
    rt_.RunFor(0.5);
    Loaded(1);
    rt_.RunFor(1.0);
    EXPECT_TRUE(calls_.empty()) << "due 1.6 s after the request";
    rt_.RunFor(0.2);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_NEAR(calls_[0].at - start, 1.6f, 1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(Percent(), "100%");
    EXPECT_FALSE(loading_->SelfActived()) << "the added close action ran";
}

// A load of scene 3 neither consumes nor triggers the request for scene 2, even after its time has
// passed.
TEST_F(LoadingFixture, shouldKeepTheRequestWhenAnotherSceneLoads) {
    Request(2, 0.2f);
    Loaded(3);
    EXPECT_TRUE(loading_->HasPendingLoadedAction());
    rt_.RunFor(1.0);
    EXPECT_TRUE(calls_.empty());
    Loaded(2);
    rt_.Step();
    ASSERT_EQ(calls_.size(), 1u) << "a load after the due time runs the callback at once";
    EXPECT_EQ(calls_[0].scene, 2);
    EXPECT_FALSE(loading_->HasPendingLoadedAction());
    Loaded(2);
    rt_.Step();
    EXPECT_EQ(calls_.size(), 1u) << "a request serves one load";
}

// Each call breaks one condition only, so a zero length and a null action are each enough to be
// ignored.
TEST_F(LoadingFixture, shouldIgnoreRequestsWithoutLengthOrAction) {
    loading_->SetAutoShowLoadingAndThenCloseIt(
        0.0f, 1, [](std::int32_t) {}, true);
    loading_->SetAutoShowLoadingAndThenCloseIt(1.0f, 1, nullptr, false);
    EXPECT_FALSE(loading_->HasPendingLoadedAction());
    EXPECT_FALSE(loading_->SelfActived());
}

TEST_F(LoadingFixture, shouldRunTheBarFromThreePercentOnEveryOpen) {
    loading_->OpenSelf();
    EXPECT_FLOAT_EQ(bar_->Value(), 0.03f);
    // The text starts at 0% although the bar starts at 0.03, so the two do not agree at the moment
    // of opening.
    EXPECT_EQ(Percent(), "0%");
    rt_.RunFor(1.2);
    EXPECT_FLOAT_EQ(bar_->Value(), 1.0f);
    EXPECT_EQ(Percent(), "100%");
    loading_->CloseSelf();
    loading_->OpenSelf();
    EXPECT_FLOAT_EQ(bar_->Value(), 0.03f);
}

TEST(PercentText, shouldTruncateToAWholePercent) {
    EXPECT_EQ(panel_parts::PercentText(0.999f), "99%");
    // 0.03f lies slightly below 0.03; multiplied by 100 in double precision it would truncate to
    // 2, while the float product rounds to 3.
    EXPECT_EQ(panel_parts::PercentText(0.03f), "3%");
    EXPECT_EQ(panel_parts::PercentText(1.0f), "100%");
}

}  // namespace
