// The level-up skill choice in the game's window: chapter 0 on a fresh data directory, entered by itself
// with the default gun, a level-up offered as the character's growth offers it, and a frame saved once
// the choice shows. Its parts are found where the scene lays them out: the three offer slots with their
// icons and descriptions, the hint and the owned-skills button.
#include "GunChosenPicture.h"
#include "PanelPixels.h"
#include "Picture.h"
#include "XvfbDisplay.h"
#include "app/GameBoot.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/window/Window.h"
#include "screens/inlevel/UISkillSelectPanel.h"

#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kPicture = "skill_choice.png";  // left in the build root, where the tests run
constexpr const char* kOffers = "UIGameInside/UISkillSelect/SkillSelectPanel";

class SkillChoicePicture : public windowtest::GunChosenPicture {
protected:
    static std::string Slot(int _iIndex) {
        return std::string(kOffers) + "/SkillItem" + std::to_string(_iIndex);
    }
};

TEST_F(SkillChoicePicture, shouldShowThreeOffersWithTheirIconsAndDescriptionsInPlace) {
    engine::Window window;
    engine::WindowOptions wo;
    wo.hidden = true;
    if (!window.Open(wo)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    rt->RunFor(0.5);
    EventManager::Call(EventDefine::E_LevelUpInStage(5, 2));
    rt->RunFor(0.2);
    ASSERT_TRUE(UISkillSelectPanel::Instance() && UISkillSelectPanel::Instance()->SelfActived());
    ASSERT_EQ(UISkillSelectPanel::Instance()->skillUnits.size(), 3u);
    const fs::path shot = fs::current_path() / kPicture;
    ASSERT_TRUE(window.SaveScreenshot(rt->GetEngine(), shot.string()));

    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    for (int i = 0; i < 3; ++i) {
        const unsigned char* card = windowtest::PixelOf(picture, Slot(i), {0.04f, 0.04f});
        EXPECT_TRUE(card[2] > card[0] && card[2] > 40 && card[2] < 110) << "the dark blue card " << i;
        const unsigned char* icon = windowtest::PixelOf(picture, Slot(i) + "/Icon", {0.5f, 0.1f});
        EXPECT_TRUE(icon[2] > 200 && icon[0] > 110 && icon[0] < 170) << "the light blue icon " << i;
        EXPECT_GT(windowtest::LightPixelsIn(picture, Slot(i) + "/Description"), 40) << "description " << i;
    }
    EXPECT_GT(windowtest::LightPixelsIn(picture, std::string(kOffers) + "/Hint", 190), 40) << "选择一项技能";
    const unsigned char* owned =
        windowtest::PixelOf(picture, std::string(kOffers) + "/SeeHavedButton", {0.04f, 0.5f});
    EXPECT_TRUE(owned[2] > owned[0] && owned[2] > 110) << "the owned-skills button";
    EXPECT_GT(windowtest::LightPixelsIn(picture, std::string(kOffers) + "/SeeHavedButton/Label"), 40)
        << "已有技能";
}

}  // namespace
