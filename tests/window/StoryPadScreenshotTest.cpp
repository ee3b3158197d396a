// The story pad in the game's window: chapter 0 on a fresh data directory, the swipe story asked for as
// a level start asks for it, and a frame saved once the first line is typed out. The dialog's parts are
// found where the pad lays them out: its background, the head and the illustration (plain white while
// they have no art), the name plate, the Chinese line and the continue button.
#include "PanelPixels.h"
#include "Picture.h"
#include "XvfbDisplay.h"
#include "app/GameBoot.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "meta/guide/UIStoryPad.h"

#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kPicture = "storypad.png";  // left in the build root, where the tests run
constexpr const char* kPad = "UIRoot/UIStoryPad/Root/";

class StoryPadPicture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        if (!display.Ready()) {
            GTEST_SKIP() << "no display for the story pad picture: " << display.Why();
        }
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        hook = LayTheTestCourseOnEntry();
        ASSERT_TRUE(GameBoot::Prepare(rt->GetEngine(), false));
        ASSERT_TRUE(StepUntilOnTheFirstCourse(*rt, 8.0)) << "a new save enters chapter 0 by itself";
    }
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
            EventManager::Remove(hook);
            SaveDirFixture::TearDown();
        }
    }

    static const unsigned char* PixelOf(const windowtest::Picture& picture, const std::string& part,
                                        engine::Vec2 at) {
        return windowtest::PixelOf(picture, kPad + part, at);
    }
    static int LightPixelsIn(const windowtest::Picture& picture, const std::string& part) {
        return windowtest::LightPixelsIn(picture, kPad + part);
    }

    windowtest::XvfbDisplay display;
    std::unique_ptr<engine::HeadlessRuntime> rt;
    std::uint64_t hook = 0;
};

TEST_F(StoryPadPicture, shouldShowTheFirstLineOfTheSwipeStoryWithItsPartsInPlace) {
    engine::Window window;
    engine::WindowOptions wo;
    wo.hidden = true;
    if (!window.Open(wo)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    EventManager::Call(EventDefine::E_ChangeDialogShowByIniID(UIStoryPad::ciStoryMainSlashRoll));
    EventManager::Call(EventDefine::E_MainPlayerStopOrResume(true));
    const UIStoryPad* pad = UIStoryPad::Instance();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(StepUntil(*rt, 3.0, [pad] {
        return pad->kDialogButtonSure->gameObject()->ActiveInHierarchy();
    })) << "the line is typed out and the continue button is back";
    rt->RunFor(0.3);  // the illustration has popped in
    const fs::path shot = fs::current_path() / kPicture;
    ASSERT_TRUE(window.SaveScreenshot(rt->GetEngine(), shot.string()));

    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    const unsigned char* bg = PixelOf(picture, "DialogBG", {0.97f, 0.03f});
    EXPECT_TRUE(bg[2] > bg[0] && bg[2] < 90) << "the dialog's dark blue background";
    for (const char* white : {"DialogNPC", "DialogShowPic"}) {
        const unsigned char* p = PixelOf(picture, white, {0.5f, 0.5f});
        EXPECT_TRUE(p[0] > 240 && p[1] > 240 && p[2] > 240) << white << " shows its picture";
    }
    const unsigned char* plate = PixelOf(picture, "DialogNPCNameBG", {0.05f, 0.5f});
    EXPECT_TRUE(plate[0] > 180 && plate[1] > 100 && plate[1] < 170 && plate[2] < 80) << "the name plate";
    const unsigned char* sure = PixelOf(picture, "DialogButtonSure", {0.05f, 0.5f});
    EXPECT_TRUE(sure[0] > 200 && sure[1] > 70 && sure[1] < 130 && sure[2] < 80) << "the continue button";
    EXPECT_GT(LightPixelsIn(picture, "Dialog"), 400) << "the typed Chinese line";
    EXPECT_GT(LightPixelsIn(picture, "DialogNPCNameBG/DialogNPCName"), 40) << "the speaker's name";
    EXPECT_EQ(pad->kDialog->GetText(), pad->TargetDialogString());
}

}  // namespace
