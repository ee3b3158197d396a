// The backpack in the game's window: the lobby on a save with equipment and fragments, the equipment
// tab pressed and the blade put on from the grid, and a frame saved. Its parts are found where the page
// lays them out: the worn blade's slot, the grid's helmet tile and the attack total.
#include "PanelPixels.h"
#include "Picture.h"
#include "XvfbDisplay.h"
#include "engine/window/Window.h"
#include "tests/screens/backpack/BackpackBoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace backpack_test;

constexpr const char* kPicture = "backpack.png";  // left in the build root, where the tests run

class BackpackPicture : public Backpack {
protected:
    windowtest::XvfbDisplay display;
};

TEST_F(BackpackPicture, shouldShowTheWornBladeTheGridAndTheTotals) {
    if (!display.Ready()) {
        GTEST_SKIP() << "no display for the backpack picture: " << display.Why();
    }
    WriteItemSave();
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    engine::Window window;  // opened on the running engine
    engine::WindowOptions wo;
    wo.hidden = true;
    if (!window.Open(wo)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipmentSlidingCenter/Tile0/Button").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/ButtonList/PutOn").c_str()));
    rt_->RunFor(0.3);
    const fs::path shot = fs::current_path() / kPicture;
    ASSERT_TRUE(window.SaveScreenshot(rt_->GetEngine(), shot.string()));

    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    EXPECT_GT(windowtest::LightPixelsIn(picture, At("BlackBar/Attack/AttackNumber")), 20)
        << "the attack total";
    EXPECT_GT(windowtest::LightPixelsIn(picture, At("UpBackground/Weapons/Caption")), 20) << "近战武器";
    EXPECT_GT(windowtest::LightPixelsIn(picture, At("Tabs/EquipmentTab/Label"), 0), 0);
    const unsigned char* slot =
        windowtest::PixelOf(picture, At("UpBackground/Weapons/WeaponsButtonback/Button"), {0.03f, 0.5f});
    const unsigned char* bar = windowtest::PixelOf(picture, At("UpBackground"), {0.01f, 0.02f});
    EXPECT_NE(slot[0] + slot[1] + slot[2], bar[0] + bar[1] + bar[2])
        << "the worn blade's tile is drawn on the bar";
}

}  // namespace
