/*
 * Checks that UIUnitAutoAddjustPosBYWH only reports where a widget would go and leaves its
 * anchored position alone. Each case describes a small scene, which the test builds with the
 * widget inactive and then activates under a log capture. Three cases end in a complaint about the
 * set-up, and two log the source position and the computed one.
 */
#include "core/foundation/ui/UIUnitAutoAddjustPosBYWH.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// The scaler flag decides whether the report is handed the root's scaler; the root has one in
// either case. The errors are fragments to look for, and their number must equal the number of
// errors logged. The name becomes part of the gtest name, so it must be unique and free of spaces.
struct ReportCase {
    std::string name;
    bool scaler;
    bool rect;
    engine::CanvasScaler::Mode mode;
    float match;
    std::vector<std::string> errors;
};

class UnitAutoAddjustPosTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(UnitAutoAddjustPosTest, shouldReportWithoutMovingTheWidget) {
    const ReportCase& c = GetParam();
    engine::HeadlessRuntime rt;
    engine::Engine::Current().ScreenData() = {1080, 2400};  // taller than the 9:16 design
    engine::GameObject* root = engine::GameObject::Create("Root");
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(c.mode);
    scaler->SetMatchWidthOrHeight(c.match);
    engine::GameObject* widget = engine::GameObject::Create("Widget", root->transform());
    // Inactive until the scaler reference is assigned, because the report does its work on
    // activation.
    widget->SetActive(false);
    engine::RectTransform* rect = nullptr;
    if (c.rect) {
        rect = widget->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({100, 50});
    }
    auto* report = widget->AddComponent<UIUnitAutoAddjustPosBYWH>();
    if (c.scaler) {
        report->kMyRootCanvasScaler = engine::Ref<engine::CanvasScaler>(scaler);
    }
    engine::LogCapture log(false);
    widget->SetActive(true);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors.size());
    for (const std::string& e : c.errors) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, e)) << e;
    }
    if (rect) {
        EXPECT_EQ(rect->AnchoredPosition(), engine::Vec2(100, 50));
    }
}

// A 9:16 design at width 1080 is 1920 high, so the 2400 high screen gives 2400 / 1920 = 1.25.
// Matching the height turns x from 100 into 125, while a match of 0.5 leaves it at 100. Both
// positions are logged as errors, hence two entries each.
INSTANTIATE_TEST_SUITE_P(Widgets, UnitAutoAddjustPosTest,
                         ::testing::ValuesIn(std::vector<ReportCase>{
                             {"noScaler",
                              false,
                              true,
                              engine::CanvasScaler::Mode::ScaleWithScreenSize,
                              1,
                              {"kMyRootCanvasScaler 为空"}},
                             {"noRect",
                              true,
                              false,
                              engine::CanvasScaler::Mode::ScaleWithScreenSize,
                              1,
                              {"UIUnitAutoAddjustPosBYWH ==null:Widget"}},
                             {"notMatchingByWidthOrHeight",
                              true,
                              true,
                              engine::CanvasScaler::Mode::ConstantPixelSize,
                              1,
                              {"MatchWidthOrHeight ==error:Widget"}},
                             {"matchingTheHeightScalesX",
                              true,
                              true,
                              engine::CanvasScaler::Mode::ScaleWithScreenSize,
                              1,
                              {"Src_ Pos:(100, 50)", "Current pos:(125.0"}},
                             {"matchingTheWidthKeepsX",
                              true,
                              true,
                              engine::CanvasScaler::Mode::ScaleWithScreenSize,
                              0.5f,
                              {"Src_ Pos:(100, 50)", "Current pos:(100, 50)"}},
                         }),
                         [](const auto& info) { return info.param.name; });

}  // namespace
