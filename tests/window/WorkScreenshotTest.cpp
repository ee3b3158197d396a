// The work screen in the game's window: the lobby with work unlocked, the first job finished, the work
// tab pressed, and a frame saved. Its parts are found where the screen lays them out: the first row's
// name, its full bar and its reward cell, and the collect button.
#include "PanelPixels.h"
#include "Picture.h"
#include "XvfbDisplay.h"
#include "engine/window/Window.h"
#include "tests/screens/work/WorkBoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace work_screen_test;

constexpr const char* kPicture = "work.png";  // left in the build root, where the tests run

class WorkPicture : public WorkScreen {
protected:
    windowtest::XvfbDisplay display;
};

TEST_F(WorkPicture, shouldShowTheJobRowsWithTheFinishedOnesBarAndRewards) {
    if (!display.Ready()) {
        GTEST_SKIP() << "no display for the work picture: " << display.Why();
    }
    ASSERT_NO_FATAL_FAILURE(BootUnlocked());
    // No session bus: its autolaunch forks a helper while the save writer's thread runs, and under the
    // address sanitizer that child can hang, and the window's start-up with it.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    engine::Window window;  // opened on the running engine
    engine::WindowOptions wo;
    wo.hidden = true;
    if (!window.Open(wo)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    clock_.Advance(601);  // the first job has finished
    ASSERT_NO_FATAL_FAILURE(OpenTheWorkScreen());
    rt_->RunFor(0.3);
    const fs::path shot = fs::current_path() / kPicture;
    ASSERT_TRUE(window.SaveScreenshot(rt_->GetEngine(), shot.string()));

    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    EXPECT_GT(windowtest::LightPixelsIn(picture, RowPath(0, "Name")), 20) << "搬砖";
    EXPECT_GT(windowtest::LightPixelsIn(picture, RowPath(1, "WorkTime")), 20) << "the second job's time";
    const unsigned char* full = windowtest::PixelOf(picture, RowPath(0, "TimeBar"), {0.95f, 0.5f});
    const unsigned char* empty = windowtest::PixelOf(picture, RowPath(1, "TimeBar"), {0.95f, 0.5f});
    EXPECT_GT(full[1], empty[1] + 60) << "the finished job's bar is full, the running one's is not";
    const unsigned char* cell = windowtest::PixelOf(picture, RowPath(0, "Rewards/Cell0/Icon"), {0.5f, 0.5f});
    EXPECT_GT(cell[0], 200) << "the gold icon";
    EXPECT_GT(cell[1], 150);
    const unsigned char* paid = windowtest::PixelOf(picture, RowPath(0, "GetPaid"), {0.1f, 0.5f});
    EXPECT_GT(paid[0], 180) << "the collect button";
}

}  // namespace
