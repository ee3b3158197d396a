// The settlement in the game's window: chapter 0 on a fresh data directory, a run with gold and blind
// boxes picked up ended as the wave spawner ends a passed chapter, the blind box left to pay and fly
// its prizes, and a frame saved once the settlement shows. Its parts are found where the panel lays
// them out: the dark panel, the new-record sign, the gold cell, the level and the two buttons.
#include "GunChosenPicture.h"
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
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "screens/inlevel/UIGameFinishSettlemetPanal.h"

#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kPicture = "settlement.png";  // left in the build root, where the tests run
constexpr const char* kPanel = "UIGameInside/UIGameFinish/Panel";

class SettlementPicture : public windowtest::GunChosenPicture {
protected:
    // Gold twice and three of the chapter's blind boxes, as the character's pickups do.
    static void PickUp() {
        LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
        ASSERT_NE(drops, nullptr);
        for (int i = 0; i < 5; ++i) {
            auto item = std::make_shared<DropItemBase>();
            item->dropItemId = i < 2 ? 1 : 201;
            item->dropItemNum = i < 2 ? 2 : 1;
            item->dropItemIconName = i < 2 ? "Icon_Gold" : "Icon_BlindBox";
            item->dropItemType = i < 2 ? MAIN_BASE_PROP::GOLD : MAIN_BASE_PROP::BLINDBOX;
            drops->OnPickedItem(item);
        }
    }

    static const unsigned char* PixelOf(const windowtest::Picture& picture, const std::string& part,
                                        engine::Vec2 at) {
        return windowtest::PixelOf(picture, Path(part), at);
    }
    static int LightPixelsIn(const windowtest::Picture& picture, const std::string& part) {
        return windowtest::LightPixelsIn(picture, Path(part));
    }
    static std::string Path(const std::string& part) {
        return part.empty() ? std::string(kPanel) : std::string(kPanel) + "/" + part;
    }
};

TEST_F(SettlementPicture, shouldShowThePassedChapterWithItsRecordGoldAndButtonsInPlace) {
    engine::Window window;
    engine::WindowOptions wo;
    wo.hidden = true;
    if (!window.Open(wo)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    ASSERT_NO_FATAL_FAILURE(PickUp());
    SceneGenEnemyStateRunningBase::Instance()->iCurrentIndex =
        LevelSettingManager::KInstance->GetCurrentChapterLevelCount();
    EventManager::Call(EventDefine::E_GameFinishDisplayEvent(true));
    ASSERT_TRUE(StepUntil(*rt, 4.0, [] {
        const UIGameFinishSettlemetPanal* panel = UIGameFinishSettlemetPanal::Instance();
        return panel && panel->SelfActived();
    })) << "the blind box hands over to the settlement";
    rt->RunFor(0.2);
    const fs::path shot = fs::current_path() / kPicture;
    ASSERT_TRUE(window.SaveScreenshot(rt->GetEngine(), shot.string()));

    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    const unsigned char* bg = PixelOf(picture, "", {0.03f, 0.5f});
    EXPECT_TRUE(bg[2] > bg[0] && bg[2] < 90) << "the panel's dark blue";
    const unsigned char* record = PixelOf(picture, "NewRecord", {0.04f, 0.5f});
    EXPECT_TRUE(record[0] > 180 && record[1] < 90 && record[2] < 90) << "the red new-record sign";
    const unsigned char* gold = PixelOf(picture, "ItemListPanel/Item0", {0.04f, 0.04f});
    EXPECT_TRUE(gold[0] > 200 && gold[1] > 140 && gold[1] < 200 && gold[2] < 90) << "the gold cell's frame";
    const unsigned char* back = PixelOf(picture, "ReturnButton", {0.04f, 0.5f});
    EXPECT_TRUE(back[2] > back[0] && back[2] > 110 && back[2] < 170) << "the back-to-lobby button";
    const unsigned char* again = PixelOf(picture, "AgainButton", {0.04f, 0.5f});
    EXPECT_TRUE(again[1] > 140 && again[0] < 90 && again[2] < 120) << "the green again button";
    EXPECT_GT(LightPixelsIn(picture, "LevelText"), 40) << "the level reached";
    EXPECT_GT(LightPixelsIn(picture, "ItemListPanel/Item0/Count"), 20) << "the gold total";
    EXPECT_GT(LightPixelsIn(picture, "ReturnButton/Label"), 40) << "返回大厅";
    EXPECT_GT(LightPixelsIn(picture, "AgainButton/Label"), 40) << "再来一次";
}

}  // namespace
