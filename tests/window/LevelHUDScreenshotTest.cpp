// The level HUD in the game's window: chapter 0 on a fresh data directory, entered by itself, its first
// level started by the in-level screens with the default gun, some damage and gold taken, and a frame
// saved while the level banner holds at the centre. The HUD's parts are found where the scene lays them
// out: the pause button, the level counter, the kill bar, the HP and experience bars, the gold and the
// banner.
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
#include "game/player/RoleBodyShellMain.h"
#include "screens/inlevel/UILevelHUD.h"

#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kPicture = "level_hud.png";  // left in the build root, where the tests run
constexpr const char* kHud = "UIGameInside/UIHUD/";

class LevelHUDPicture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        if (!display.Ready()) {
            GTEST_SKIP() << "no display for the HUD picture: " << display.Why();
        }
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        hook = EventManager::Register<EventDefine::E_LevelStartEvent>(
            [this](EventDefine::E_LevelStartEvent) { ++levelStarts; });
        ASSERT_TRUE(GameBoot::Prepare(rt->GetEngine(), false));
        ASSERT_TRUE(StepUntil(*rt, 10.0, [this] { return levelStarts > 0; }))
            << "a new save enters chapter 0 and its first level starts by itself";
    }
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
            EventManager::Remove(hook);
            SaveDirFixture::TearDown();
        }
    }

    // Where a place in a part of the HUD lands in the picture: (0,0) its lower left corner, (1,1) its
    // upper right.
    static const unsigned char* PixelOf(const windowtest::Picture& picture, const std::string& part,
                                        engine::Vec2 at) {
        return windowtest::PixelOf(picture, kHud + part, at);
    }
    // Light pixels (every channel above 190) in the rectangle of a part: its drawn letters.
    static int LightPixelsIn(const windowtest::Picture& picture, const std::string& part) {
        return windowtest::LightPixelsIn(picture, kHud + part, 190);
    }

    windowtest::XvfbDisplay display;
    std::unique_ptr<engine::HeadlessRuntime> rt;
    std::uint64_t hook = 0;
    int levelStarts = 0;
};

TEST_F(LevelHUDPicture, shouldShowTheHudOfTheFirstLevelWithItsPartsInPlace) {
    engine::Window window;
    engine::WindowOptions wo;
    wo.hidden = true;
    if (!window.Open(wo)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    const UILevelHUD* hud = UILevelHUD::Instance();
    ASSERT_NE(hud, nullptr);
    const RoleBodyShellMain* hero = CurrentCharacter();
    ASSERT_NE(hero, nullptr);
    const float max = hero->fMaxHP;
    EventManager::Call(EventDefine::E_MainPlayerHPChanged(0.6f, max * 0.6f, max, false));
    EventManager::Call(EventDefine::E_EnemyDropItemGold(25));
    rt->RunFor(hud->levelStartTipsMoveTime + 0.2);  // the banner holds at the centre, the gold has risen
    const fs::path shot = fs::current_path() / kPicture;
    ASSERT_TRUE(window.SaveScreenshot(rt->GetEngine(), shot.string()));

    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    const unsigned char* hp = PixelOf(picture, "HPSlider", {0.3f, 0.5f});
    EXPECT_TRUE(hp[0] > 150 && hp[1] < 90 && hp[2] < 90) << "the HP bar's red fill";
    const unsigned char* lost = PixelOf(picture, "HPSlider", {0.9f, 0.15f});
    EXPECT_TRUE(lost[0] < 110 && lost[1] < 60) << "the lost HP shows the bar's dark back";
    const unsigned char* gold = PixelOf(picture, "GoldIcon", {0.5f, 0.5f});
    EXPECT_TRUE(gold[0] > 200 && gold[1] > 150 && gold[2] < 110) << "the gold icon";
    const unsigned char* pause = PixelOf(picture, "PauseButton", {0.06f, 0.06f});
    EXPECT_TRUE(pause[0] < 70 && pause[1] < 70 && pause[2] < 90) << "the pause button, top left";
    const unsigned char* banner = PixelOf(picture, "LevelStartGame", {0.03f, 0.06f});
    EXPECT_TRUE(banner[2] >= banner[0] && banner[2] < 90) << "the level banner at the centre";
    EXPECT_GT(LightPixelsIn(picture, "LevelText"), 150) << "the level counter";
    EXPECT_GT(LightPixelsIn(picture, "HPSlider/HPText"), 60) << "the HP numbers";
    EXPECT_GT(LightPixelsIn(picture, "LvText"), 12) << "the character level";
    EXPECT_GT(LightPixelsIn(picture, "PauseButton/Label"), 40) << "the pause button's label";
    const engine::GameObject* total = engine::GameObject::Find(std::string(kHud) + "GoldCoinNumText");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->GetComponent<engine::Text>()->GetText(), "25");
}

}  // namespace
