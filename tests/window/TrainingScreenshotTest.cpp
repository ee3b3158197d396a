// The training screen in the game's window: the lobby on a save with training unlocked, the training
// tab pressed and the first item trained, and a frame saved. Its parts are found where the screen lays
// them out: the header's totals, a row's name and its train button, a locked row's cover.
#include "PanelPixels.h"
#include "Picture.h"
#include "XvfbDisplay.h"
#include "engine/window/Window.h"
#include "tests/screens/training/TrainingBoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace training_screen_test;

constexpr const char* kPicture = "training.png";  // left in the build root, where the tests run

std::string At(const std::string& path) {
    return std::string(kScreen) + "/" + path;
}

class TrainingPicture : public TrainingScreen {
protected:
    windowtest::XvfbDisplay display;
};

TEST_F(TrainingPicture, shouldShowTheTotalsTheRowsAndTheLockedCover) {
    if (!display.Ready()) {
        GTEST_SKIP() << "no display for the training picture: " << display.Why();
    }
    WriteTrainingSave(500, 3, false);
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    engine::Window window;  // opened on the running engine
    engine::WindowOptions wo;
    wo.hidden = true;
    if (!window.Open(wo)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    ASSERT_NO_FATAL_FAILURE(OpenTheTrainingScreen());
    ASSERT_NO_FATAL_FAILURE(PressTrain(0));
    rt_->RunFor(0.3);
    const fs::path shot = fs::current_path() / kPicture;
    ASSERT_TRUE(window.SaveScreenshot(rt_->GetEngine(), shot.string()));

    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    EXPECT_GT(windowtest::LightPixelsIn(picture, At("UpImage/Value/TraingAttack/TraingAttackNumber")), 20)
        << "the attack total";
    EXPECT_GT(windowtest::LightPixelsIn(picture, At("UpImage/Title")), 20) << "训练";
    EXPECT_GT(windowtest::LightPixelsIn(picture, At("BlackBar/VIP/VIPText")), 5) << "the VIP cards";
    EXPECT_GT(windowtest::LightPixelsIn(picture, At(Row(0, "TrainingButton/Label"))), 10) << "训练";
    const unsigned char* button = windowtest::PixelOf(picture, At(Row(0, "TrainingButton")), {0.05f, 0.5f});
    const unsigned char* row = windowtest::PixelOf(picture, At(Row(0, "Background")), {0.5f, 0.1f});
    EXPECT_NE(button[0] + button[1] + button[2], row[0] + row[1] + row[2])
        << "the button is drawn on its row";
    const unsigned char* cover = windowtest::PixelOf(picture, At(Row(5, "Lock")), {0.2f, 0.5f});
    EXPECT_LT(cover[0] + cover[1] + cover[2], row[0] + row[1] + row[2]) << "a locked row is covered dark";
}

}  // namespace
