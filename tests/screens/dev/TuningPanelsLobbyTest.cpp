// The tuning panels in the booted game: opened one at a time from the GM menu of a development run,
// a tuned joystick value reaches the save and comes back after a restart, values out of range are
// kept in range before they are saved, and a normal run has none of the panels.
#include "core/data/TuningLimits.h"
#include "engine/core/Engine.h"
#include "screens/dev/TuningPanelParts.h"
#include "screens/dev/UICameraParamAdjustment.h"
#include "screens/dev/UIForPlayerXMapMove.h"
#include "screens/dev/UIJoystickParamAdjust.h"
#include "tests/screens/dev/DevToolsPaths.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the panels as a user would, by pressing buttons found by path, and then compares three
// places: the panel's field, the label of its row and the save record. The entry paths are buttons
// of the GM menu, the panel paths the objects those buttons open, and Row builds the path of one
// part of a row. A test boots first, then calls Open, then presses row buttons; Restart ends the
// run and boots again on the save it left. Some checks announce events directly, with no panel
// involved, to reach the limits on the save's side.
constexpr const char* kJoystickEntry = "UIDevTools/GMPanel/TuningJoystickParamAdjust";
constexpr const char* kCameraEntry = "UIDevTools/GMPanel/TuningCameraParamAdjustment";
const std::string kJoystickPanel = "UIDevTools/OptionGroup/UIJoystickParamAdjust";
const std::string kCameraPanel = "UIDevTools/OptionGroup/UICameraParamAdjustment";
constexpr int kWidthRow = 13;  // the joystick width's row
constexpr int kFovRow = 3;

class TuningPanels : public lobby_test::LobbyBoot {
protected:
    // Expects the GM menu to be closed, since it presses the GM button first to show the entries.
    // A fatal failure only leaves this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE again.
    void Open(const char* entry) {
        ASSERT_NO_FATAL_FAILURE(Press(dev_tools_test::kGMButtonPath));
        ASSERT_NO_FATAL_FAILURE(Press(entry));
    }
    // Row(kCameraPanel, 3, "Add") gives "UIDevTools/OptionGroup/UICameraParamAdjustment/Row3/Add".
    static std::string Row(const std::string& panel, int row, const char* part) {
        return panel + "/Row" + std::to_string(row) + "/" + part;
    }
    // The order matters: the engine is shut down while its runtime still exists, then the runtime
    // is dropped, and the preferences are reloaded before the new boot so that it doesn't run on
    // values left in memory. developmentRun_ is not touched, so the panels are there again.
    void Restart() {
        rt_->GetEngine().Shutdown();
        rt_.reset();
        engine::Preferences::Reload();
        ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    }
};

TEST_F(TuningPanels, shouldSaveATunedJoystickWidthAndShowItAgainAfterARestart) {
    developmentRun_ = true;
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    ASSERT_NO_FATAL_FAILURE(Open(kJoystickEntry));
    auto* panel = engine::GameObject::Find(kJoystickPanel.c_str())->GetComponent<UIJoystickParamAdjust>();
    // Read from the panel instead of being written as a number, so the test holds for another
    // starting width.
    const float before = panel->fUseDynamicJoyWidth;
    ASSERT_EQ(dev_tools_test::LabelAt(Row(kJoystickPanel, kWidthRow, "Value").c_str()),
              tuning_panel::NumberText(before));
    // Each press adds 5, so two of them make the 10 expected below: a width of 50 would end at 60.
    ASSERT_NO_FATAL_FAILURE(Press(Row(kJoystickPanel, kWidthRow, "Add").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(Row(kJoystickPanel, kWidthRow, "Add").c_str()));
    EXPECT_FLOAT_EQ(Save().fUseDynamicJoyWidth, before + 10.0f);
    EXPECT_EQ(dev_tools_test::LabelAt(Row(kJoystickPanel, kWidthRow, "Value").c_str()),
              tuning_panel::NumberText(before + 10.0f));

    // `panel` belongs to the runtime that ends here and must not be used afterwards; the checks
    // below go through the save and the label's path.
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_FLOAT_EQ(Save().fUseDynamicJoyWidth, before + 10.0f);
    ASSERT_NO_FATAL_FAILURE(Open(kJoystickEntry));
    EXPECT_EQ(dev_tools_test::LabelAt(Row(kJoystickPanel, kWidthRow, "Value").c_str()),
              tuning_panel::NumberText(before + 10.0f))
        << "the panel reads the saved width";
}

TEST_F(TuningPanels, shouldKeepTunedValuesInRangeBeforeTheyAreSaved) {
    developmentRun_ = true;
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    ASSERT_NO_FATAL_FAILURE(Open(kJoystickEntry));
    auto* joystick = engine::GameObject::Find(kJoystickPanel.c_str())->GetComponent<UIJoystickParamAdjust>();
    // Written straight into the field, so it starts under the least width; the cut must then raise
    // it to the limit before it is saved.
    joystick->fUseDynamicJoyWidth = 3.0f;
    ASSERT_NO_FATAL_FAILURE(Press(Row(kJoystickPanel, kWidthRow, "Cut").c_str()));
    EXPECT_FLOAT_EQ(Save().fUseDynamicJoyWidth, tuning_limits::kMinJoyWidth);
    ASSERT_NO_FATAL_FAILURE(Press((kJoystickPanel + "/CloseButton").c_str()));  // back to the GM menu
    EXPECT_FALSE(engine::GameObject::Find(kJoystickPanel.c_str()));

    // Pressed without Open: the menu is already showing after the close, and the GM button that
    // Open presses is hidden meanwhile.
    ASSERT_NO_FATAL_FAILURE(Press(kCameraEntry));
    auto* camera = engine::GameObject::Find(kCameraPanel.c_str())->GetComponent<UICameraParamAdjustment>();
    camera->fov = 179.0f;
    ASSERT_NO_FATAL_FAILURE(Press(Row(kCameraPanel, kFovRow, "Add").c_str()));
    EXPECT_FLOAT_EQ(Save().fCameraFOV, 179.0f);

    // Whoever announces, the save keeps the ranges.
    EventManager::Call(EventDefine::E_CameraAdjustment(3.0f, -2.0f, 1.0f, 500.0f));
    // The fourth argument, 500, is brought down to the greatest field of view, and the second, -2,
    // is raised to the least distance.
    EXPECT_FLOAT_EQ(Save().fCameraFOV, tuning_limits::kMaxCameraFov);
    EXPECT_FLOAT_EQ(Save().fCameraDistanceFromMainRole, tuning_limits::kMinCameraDistance);
    // The same event from the other side: 0 must be raised to the least field of view, with a
    // distance of 5 that is positive this time.
    EventManager::Call(EventDefine::E_CameraAdjustment(3.0f, 5.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(Save().fCameraFOV, tuning_limits::kMinCameraFov);
    // The width is the last argument; -50 must end at the same least width that the panel's own
    // cut reached.
    EventManager::Call(EventDefine::E_JoyDynamicalSpeedDebug(true, 0.0f, 0.0f, 0.0f, true, -50.0f));
    EXPECT_FLOAT_EQ(Save().fUseDynamicJoyWidth, tuning_limits::kMinJoyWidth);
}

TEST_F(TuningPanels, shouldBuildNoTuningPanelInANormalRun) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    engine::Engine& engine = engine::Engine::Current();
    EXPECT_TRUE(engine.FindObjectsOfType<UIJoystickParamAdjust>(true).empty());
    EXPECT_TRUE(engine.FindObjectsOfType<UICameraParamAdjustment>(true).empty());
    // Searched by type because the walk below can't catch it: its name has no "Adjust" in it.
    EXPECT_TRUE(engine.FindObjectsOfType<UIForPlayerXMapMove>(true).empty());
    std::vector<std::string> panels;
    engine.WalkObjects([&panels](engine::GameObject* g) {
        // rfind with position 0 matches only at the start of the name. UICameraParamAdjustment
        // passes both conditions, which also covers the adjusting panels that have no search by
        // type above.
        if (g->Name().rfind("UI", 0) == 0 && g->Name().find("Adjust") != std::string::npos) {
            panels.push_back(g->Name());
        }
        return true;
    });
    EXPECT_TRUE(panels.empty());
}

}  // namespace
