// The joystick tuning panel in the game's window: a development run in the lobby, the panel opened
// from the GM menu and its width stepped once, and a frame saved. Its parts are found where the panel
// lays them out: the title, the rows' names and values and the step buttons.
#include "PanelPixels.h"
#include "Picture.h"
#include "XvfbDisplay.h"
#include "engine/window/Window.h"
#include "tests/screens/dev/DevToolsPaths.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kPicture = "tuning_panel.png";  // left in the build root, where the tests run
const std::string kPanel = "UIDevTools/OptionGroup/UIJoystickParamAdjust";

class TuningPanelPicture : public lobby_test::LobbyBoot {
protected:
    windowtest::XvfbDisplay display;
};

TEST_F(TuningPanelPicture, shouldShowTheJoystickPanelWithItsRowsAndButtons) {
    if (!display.Ready()) {
        GTEST_SKIP() << "no display for the tuning panel picture: " << display.Why();
    }
    developmentRun_ = true;
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    engine::Window window;  // opened on the running engine
    engine::WindowOptions wo;
    wo.hidden = true;
    if (!window.Open(wo)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    ASSERT_NO_FATAL_FAILURE(Press(dev_tools_test::kGMButtonPath));
    ASSERT_NO_FATAL_FAILURE(Press("UIDevTools/GMPanel/TuningJoystickParamAdjust"));
    ASSERT_NO_FATAL_FAILURE(Press((kPanel + "/Row13/Add").c_str()));
    rt_->RunFor(0.3);
    const fs::path shot = fs::current_path() / kPicture;
    ASSERT_TRUE(window.SaveScreenshot(rt_->GetEngine(), shot.string()));

    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    EXPECT_GT(windowtest::LightPixelsIn(picture, kPanel + "/Title"), 40) << "摇杆参数";
    EXPECT_GT(windowtest::LightPixelsIn(picture, kPanel + "/Row0/Name"), 20) << "the first row's name";
    EXPECT_GT(windowtest::LightPixelsIn(picture, kPanel + "/Row13/Value"), 10) << "the stepped width";
    const unsigned char* add = windowtest::PixelOf(picture, kPanel + "/Row13/Add", {0.1f, 0.1f});
    const unsigned char* back = windowtest::PixelOf(picture, kPanel, {0.01f, 0.5f});
    EXPECT_NE(add[0] + add[1] + add[2], back[0] + back[1] + back[2])
        << "the step button is drawn on the panel";
}

}  // namespace
