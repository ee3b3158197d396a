// Chapter 0 in the game's window: a first start on a fresh data directory enters the chapter by itself;
// the test announces the first level's map as the in-level screens do, presses the start key by its
// path, lets the character run a moment and saves one frame through the window.
#include "Picture.h"
#include "XvfbDisplay.h"
#include "app/GameBoot.h"
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/UILoading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStartKey = "UIRoot/UIJoy/StartKey";
constexpr const char* kPicture = "chapter0.png";  // left in the build root, where the tests run

bool StepUntil(engine::HeadlessRuntime& rt, double seconds, const std::function<bool()>& done) {
    for (int f = 0; f < static_cast<int>(seconds * 60.0) && !done(); ++f) {
        rt.Step();
    }
    return done();
}

RoleBodyShellMain* Character() {
    return ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr;
}

// The character's body colour, whatever the light: red well above green, green well above blue.
bool IsBodyColour(const unsigned char* p) {
    const float r = p[0], g = p[1], b = p[2];
    return r > 60 && g > 0.35f * r && g < 0.6f * r && b < 0.25f * r;
}

TEST(ChapterZeroScreenshotTest, shouldShowTheCharacterRunningOnTheFirstCourse) {
    windowtest::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << "no display for the chapter picture: " << display.Why();
    }
    fs::path dir = fs::temp_directory_path() / ("sb_chapter0_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::DataDirectory::Set(dir.string());
    engine::Preferences::Reload();

    engine::HeadlessRuntime rt(1.0 / 60.0, 7);
    const auto hook = EventManager::Register<EventDefine::E_MainPlayerEnterSceneLoaded>(
        [](EventDefine::E_MainPlayerEnterSceneLoaded) {
            EventManager::Call(
                EventDefine::E_AnnounceLevelMapResBeforeFight("MAP_F_01", "MapBGSection", 0.0f));
        });
    ASSERT_TRUE(GameBoot::Prepare(rt.GetEngine(), false));
    ASSERT_TRUE(StepUntil(rt, 6.0, [] { return Character() && Character()->MainPlayerReallyStarted; }))
        << "a new save enters chapter 0 by itself";
    ASSERT_TRUE(
        StepUntil(rt, 2.0, [] { return UILoading::Instance() && !UILoading::Instance()->SelfActived(); }));
    ASSERT_TRUE(engine::UiSystem::Get().Click(kStartKey));
    ASSERT_TRUE(StepUntil(rt, 0.5, [] { return Character()->RunStarted; }));
    rt.RunFor(0.25);

    engine::Window window;
    engine::WindowOptions wo;
    wo.hidden = true;
    if (!window.Open(wo)) {
        rt.GetEngine().Shutdown();
        EventManager::Remove(hook);
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    const fs::path shot = fs::current_path() / kPicture;
    ASSERT_TRUE(window.SaveScreenshot(rt.GetEngine(), shot.string()));
    // Where the character's middle is in the picture (rows from the top).
    const engine::Vec3 middle = Character()->CurrentPos() + engine::Vec3{0, 0.9f, 0};
    const engine::Vec3 view = engine::Camera::Main()->WorldToViewportPoint(middle);
    rt.GetEngine().Shutdown();
    EventManager::Remove(hook);

    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    const int w = picture.Width(), h = picture.Height();
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";

    ASSERT_GT(view.z, 0.0f) << "the character is in front of the camera";
    const int cx = static_cast<int>(view.x * static_cast<float>(w));
    const int cy = static_cast<int>((1.0f - view.y) * static_cast<float>(h));
    int body = 0;
    for (int y = std::max(0, cy - 25); y <= std::min(h - 1, cy + 25); ++y) {
        for (int x = std::max(0, cx - 25); x <= std::min(w - 1, cx + 25); ++x) {
            body += IsBodyColour(picture.At(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(body, 40) << "the character's body is drawn at (" << cx << ", " << cy << ")";
    engine::DataDirectory::Set("");
    fs::remove_all(dir);
}

}  // namespace
