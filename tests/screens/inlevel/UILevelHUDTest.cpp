// The level HUD in chapter 0 through the real frame loop, read from its widgets: the level counter and
// the level banner across levels and after a checkpoint start, the kill percentage, the HP change
// labels, the gold gain label, the banner held by a guide dialog, the experience bar's "Max", the
// cleared sign and the pause button.
#include "core/app/ClientApp.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/growth/MainRoleGradeUpInsideManager.h"
#include "meta/guide/UIStoryPad.h"
#include "screens/inlevel/UILevelHUD.h"
#include "tests/screens/inlevel/InLevelScreensFixture.h"

#include <cmath>
#include <optional>

namespace {

using namespace EventDefine;

constexpr std::int32_t kGuideDialog = 201;  // the chapter's first level guide

// The tests drive the HUD mainly by sending events and then read the result from the widgets below
// UIHUD. Timings come from the HUD's own fields where it has them, so tuning those does not break
// the waits.
class LevelHUD : public InLevelScreens {
protected:
    // Chapter 0 shown with its levels, then emptied of waves before the default gun starts the first
    // level, so that only the test's events reach the HUD.
    void SetUp() override {
        InLevelScreens::SetUp();
        ASSERT_NO_FATAL_FAILURE(Boot());
        ASSERT_TRUE(StepUntilTheMapIsLoaded());
        // Must be read before the chapter is emptied below; the level counter is compared with the
        // number of levels the tables had.
        levelCount = LevelSettingManager::KInstance->GetCurrentChapterLevelCount();
        ASSERT_GT(levelCount, 1);
        EmptyTheChapterLevels();
        // The default gun comes one second after the map and starts level index 0, which the next
        // check confirms. Every test here therefore begins with the first level's banner under
        // way.
        StepFor(1.1);
        ASSERT_EQ(levelStarts, std::vector<std::int32_t>{0});
        hud = UILevelHUD::Instance();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(Shown("UIHUD"));
    }

    // A missing object or Text gives a marker containing the path, so a wrong path fails the
    // comparison with a readable message instead of dereferencing null.
    static std::string TextOf(const std::string& _kPath) {
        const engine::GameObject* obj = Panel("UIHUD/" + _kPath);
        const engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none:" + _kPath + ">";
    }
    // A missing slider gives -1, which lies outside the 0 to 1 range the tests expect and so
    // cannot pass for an empty bar.
    static float SliderOf(const std::string& _kPath) {
        const engine::GameObject* obj = Panel("UIHUD/" + _kPath);
        const engine::Slider* slider = obj ? obj->GetComponent<engine::Slider>() : nullptr;
        return slider ? slider->Value() : -1.0f;
    }
    // Unlike the two readers above, this one does not check for null, so the path must exist.
    // Tests take the value before a label moves and compare it with later ones.
    static float LocalYOf(const std::string& _kPath) {
        return Panel("UIHUD/" + _kPath)->transform()->LocalPosition().y;
    }
    // Takes the level as the player counts it, from 1, whereas the events carry an index from 0.
    // Index 1 in a chapter of 20 levels is level 2 and gives "第2/20关".
    std::string LevelOfCount(std::int32_t _iLevel) const {
        return "第" + std::to_string(_iLevel) + "/" + std::to_string(levelCount) + "关";
    }
    float BannerX() const { return hud->levelstartGameRectTran->AnchoredPosition().x; }
    // Lets the banner of the level just started finish its slides.
    void LetTheBannerPass() { StepFor(hud->levelStartTipsMoveTime * 2 + hud->levelStartTipsPauseTime + 0.1); }
    // A level start as the wave spawner announces it, with that many units to spawn.
    static void StartALevel(std::int32_t _iIndex, std::int32_t _iUnits) {
        SceneGenEnemyStateRunningBase* running = SceneGenEnemyStateRunningBase::Instance();
        // The unit total has to be set before the event, because the HUD takes it while the event
        // is handled. Setting it back to 0 afterwards does not disturb the kill percentage, as the
        // kill cases show.
        running->CurrentlevelEnemyTotalNum = _iUnits;
        EventManager::Call(E_LevelStartEvent(_iIndex));
        running->CurrentlevelEnemyTotalNum = 0;
    }

    UILevelHUD* hud = nullptr;
    std::int32_t levelCount = 0;  // the chapter's levels, as the tables had them
};

TEST_F(LevelHUD, shouldCountTheLevelsAndSlideEachBannerAcrossAndAway) {
    // SetUp has already started level index 0, so the counter and the banner show level 1 without
    // any event from this test.
    EXPECT_EQ(TextOf("LevelText"), LevelOfCount(1));
    EXPECT_EQ(TextOf("LevelStartGame/LevelStartText"), "第1关");
    EXPECT_TRUE(Shown("UIHUD/LevelStartGame"));
    EXPECT_EQ(TextOf("LvText"), "Lv.1");
    EXPECT_EQ(TextOf("GoldCoinNumText"), "0");
    const std::int32_t maxHp = static_cast<std::int32_t>(CurrentCharacter()->fMaxHP);
    EXPECT_EQ(TextOf("HPSlider/HPText"), std::to_string(maxHp) + "/" + std::to_string(maxHp));
    EXPECT_FLOAT_EQ(SliderOf("HPSlider"), 1.0f);

    LetTheBannerPass();
    EXPECT_FALSE(Shown("UIHUD/LevelStartGame")) << "the banner goes when its slides end";
    EXPECT_FLOAT_EQ(BannerX(), hud->stratTipsInitPos.x) << "and waits at its rest place";
    EXPECT_GT(BannerX(), 0.0f) << "off to the right";

    StartALevel(1, 3);
    // The point {0, 0.5} is the middle of the banner's left edge. If that edge is at or beyond the
    // screen's width, no part of the banner shows yet; the check allows half a pixel for rounding.
    const std::optional<engine::Vec2> leftEdge =
        engine::UiSystem::Get().ScreenPointOf(Panel("UIHUD/LevelStartGame"), {0.0f, 0.5f});
    ASSERT_TRUE(leftEdge);
    EXPECT_GE(leftEdge->x, static_cast<float>(engine::Screen::Width()) - 0.5f)
        << "it comes in from off the screen";
    EXPECT_EQ(TextOf("LevelStartGame/LevelStartText"), "第2关");
    EXPECT_EQ(TextOf("LevelText"), LevelOfCount(2));
    // A level that has just started shows no percentage at all, not "0%".
    EXPECT_EQ(TextOf("LevelPerText"), "");
    // Just past the slide in and so within the hold. World positions are compared, because the
    // banner and the centre marker are separate objects whose anchored positions need not agree.
    StepFor(hud->levelStartTipsMoveTime + 0.05);
    const float centreX = Panel("UIHUD/LevelStartCenter")->transform()->Position().x;
    EXPECT_NEAR(Panel("UIHUD/LevelStartGame")->transform()->Position().x, centreX, 1e-3f)
        << "held at the centre";
    StepFor(hud->levelStartTipsPauseTime * 0.5);
    EXPECT_NEAR(Panel("UIHUD/LevelStartGame")->transform()->Position().x, centreX, 1e-3f);
    LetTheBannerPass();
    EXPECT_FALSE(Shown("UIHUD/LevelStartGame"));
    EXPECT_FLOAT_EQ(BannerX(), hud->stratTipsInitPos.x);

    // No kill was reported for this level, so the 100% comes from the clear event itself and not
    // from counting deaths.
    EventManager::Call(E_EnemyClearComplteEvent(1));
    EXPECT_TRUE(Shown("UIHUD/ClearComplte"));
    EXPECT_EQ(TextOf("ClearComplte/Label"), "清除完成！");
    EXPECT_EQ(TextOf("LevelPerText"), "100%");
    // The slider is given 0.2 seconds to reach its end. Together with the wait below, that makes
    // 0.2 seconds more than the sign's own display time.
    StepFor(0.2);
    EXPECT_FLOAT_EQ(SliderOf("LevelSlider"), 1.0f);
    StepFor(hud->clearCompltePauseTime);
    EXPECT_FALSE(Shown("UIHUD/ClearComplte")) << "the cleared sign stays a moment only";
}

TEST_F(LevelHUD, shouldShowTheCheckpointLevelAndTheCharacterLevelAfterACheckpointStart) {
    LetTheBannerPass();
    // The first argument is a level index and the second the character's level: index 4 reads as
    // level 5, beside "Lv.3".
    EventManager::Call(E_ChoiceStartCheckLevel(4, 3));
    EXPECT_EQ(TextOf("LevelText"), LevelOfCount(5));
    EXPECT_EQ(TextOf("LvText"), "Lv.3");
    // The checkpoint event has already moved the counter to 5. The start of that same level must
    // leave it there and not count it a second time.
    StartALevel(4, 0);
    EXPECT_EQ(TextOf("LevelStartGame/LevelStartText"), "第5关");
    EXPECT_EQ(TextOf("LevelText"), LevelOfCount(5));
    EXPECT_EQ(hud->currentLevel, 6) << "the next banner shows the level after";
}

struct KillCase {
    const char* name;
    std::int32_t units;
    int kills;
    const char* shown;
    // The exact share, not the rounded one in the text: two kills out of three show "66%" while
    // the bar stands at 0.6667.
    float fill;
};

class LevelHUDKills : public LevelHUD, public ::testing::WithParamInterface<KillCase> {};

// Each case starts a level with a given number of units, reports the kills, and then starts
// another level to see the count cleared.
TEST_P(LevelHUDKills, shouldShowTheKilledShareOfTheLevelsUnitsNeverAboveAHundred) {
    const KillCase c = GetParam();
    StartALevel(1, c.units);
    for (int i = 0; i < c.kills; ++i) {
        EventManager::Call(E_UIHUDMainEmeyOnDeath());
    }
    EXPECT_EQ(TextOf("LevelPerText"), c.shown);
    // The text is right as soon as the event returns, but the slider moves to its value over some
    // frames.
    StepFor(0.1);
    EXPECT_NEAR(SliderOf("LevelSlider"), c.fill, 1e-4f);
    StartALevel(2, c.units);
    EXPECT_EQ(TextOf("LevelPerText"), "") << "a new level starts its count again";
    // Read without a step in between, so the bar must drop to empty at once on a new level and not
    // slide back.
    EXPECT_FLOAT_EQ(SliderOf("LevelSlider"), 0.0f);
}

// The edge cases: with 0 units the first kill reads as 100%, with no division by zero; 2 of 3 is
// 66.67 and is cut to 66; 5 of 3 is held at 100% with a full bar.
INSTANTIATE_TEST_SUITE_P(Cases, LevelHUDKills,
                         ::testing::Values(KillCase{"noUnitsFirstKill", 0, 1, "100%", 1.0f},
                                           KillCase{"aQuarter", 4, 1, "25%", 0.25f},
                                           KillCase{"twoThirdsRoundedDown", 3, 2, "66%", 2.0f / 3.0f},
                                           KillCase{"moreKillsThanUnits", 3, 5, "100%", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HpCase {
    const char* name;
    // True means a heal, which uses the rising HPAddText; false means damage, which uses the
    // falling HPCutText. With a change of 0 this flag alone picks the label and the sign.
    bool replay;
    // Added to full HP, which is why the heal case uses 0: a larger heal would go past the
    // maximum.
    std::int32_t change;
    const char* label;
    const char* shown;
};

class LevelHUDHp : public LevelHUD, public ::testing::WithParamInterface<HpCase> {};

TEST_P(LevelHUDHp, shouldShowTheChangeOnItsLabelMovingAwayAndBack) {
    const HpCase c = GetParam();
    // SetUp leaves the character at full HP, so the HUD's current value also serves as the
    // maximum.
    const std::int32_t max = hud->fCurrentHp;
    const std::int32_t now = max + c.change;
    const std::string label = c.label;
    const float rest = LocalYOf(label);
    // The 0.7 added to the current HP checks that fractions are dropped, not rounded. With a
    // maximum of 100 and a change of -12, the event carries 88.7, and the HUD must show "88/100"
    // and "-12", not 89 and -11.
    EventManager::Call(E_MainPlayerHPChanged(static_cast<float>(now) / static_cast<float>(max),
                                             static_cast<float>(now) + 0.7f, static_cast<float>(max),
                                             c.replay));
    EXPECT_TRUE(Shown("UIHUD/" + label));
    EXPECT_EQ(TextOf(label), c.shown);
    EXPECT_EQ(TextOf("HPSlider/HPText"), std::to_string(now) + "/" + std::to_string(max)) << "whole units";
    EXPECT_EQ(hud->fCurrentHp, now);
    StepFor(hud->HPChangeTextMoveTime * 0.5);
    const float moved = LocalYOf(label) - rest;
    // Halfway through, the label must be more than 5 units from its rest place. Damage moves it
    // down, so the sign is turned round to let one check serve both directions.
    EXPECT_GT(c.replay ? moved : -moved, 5.0f) << "a heal rises, damage falls";
    StepFor(hud->HPChangeTextMoveTime * 0.5 + 0.1);
    EXPECT_FALSE(Shown("UIHUD/" + label));
    EXPECT_FLOAT_EQ(LocalYOf(label), rest);
    EXPECT_NEAR(SliderOf("HPSlider"), static_cast<float>(now) / static_cast<float>(max), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelHUDHp,
                         ::testing::Values(HpCase{"healUnchanged", true, 0, "HPAddText", "+0"},
                                           HpCase{"damageUnchanged", false, 0, "HPCutText", "-0"},
                                           HpCase{"damageOfTwelve", false, -12, "HPCutText", "-12"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelHUD, shouldHideAndResetTheHpLabelWhenTheFirstOfTwoMovesEnds) {
    const float rest = LocalYOf("HPCutText");
    const std::int32_t max = hud->fCurrentHp;
    // The first hit takes 10 and starts the label's move. The second comes at 0.4 of that move and
    // brings the total loss to 25, so its label reads "-15", the difference from the last HP shown
    // and not from the maximum.
    EventManager::Call(
        E_MainPlayerHPChanged(0.9f, static_cast<float>(max - 10), static_cast<float>(max), false));
    StepFor(hud->HPChangeTextMoveTime * 0.4);
    EventManager::Call(
        E_MainPlayerHPChanged(0.8f, static_cast<float>(max - 25), static_cast<float>(max), false));
    EXPECT_EQ(TextOf("HPCutText"), "-15");
    // 0.4 and 0.6 make one whole move since the first hit, while the second hit's move is only a
    // little over 0.6 through. The label is hidden all the same.
    StepFor(hud->HPChangeTextMoveTime * 0.6 + 0.05);
    EXPECT_FALSE(Shown("UIHUD/HPCutText")) << "the first move to end hides it";
    // Long enough for the second move to end as well, so that its end is also shown to leave the
    // label hidden and at its rest place.
    StepFor(hud->HPChangeTextMoveTime);
    EXPECT_FALSE(Shown("UIHUD/HPCutText"));
    EXPECT_FLOAT_EQ(LocalYOf("HPCutText"), rest) << "and both leave it at its rest place";
    EXPECT_EQ(TextOf("HPSlider/HPText"), std::to_string(max - 25) + "/" + std::to_string(max));
}

TEST_F(LevelHUD, shouldRiseTheGoldLabelOnceForTwoPickupsAndShowTheTotal) {
    const float rest = LocalYOf("GoldAddText");
    EventManager::Call(E_EnemyDropItemGold(5));
    EXPECT_TRUE(Shown("UIHUD/GoldAddText"));
    EXPECT_EQ(TextOf("GoldAddText"), "+5");
    EXPECT_EQ(TextOf("GoldCoinNumText"), "0") << "the first pick-up's total comes when the label has risen";
    StepFor(0.1);
    // Arrives 0.1 seconds into the first rise. The label changes to the new amount, "+7", while
    // the counter goes straight to 5 + 7 = 12.
    EventManager::Call(E_EnemyDropItemGold(7));
    EXPECT_EQ(TextOf("GoldAddText"), "+7");
    EXPECT_EQ(TextOf("GoldCoinNumText"), "12") << "a pick-up during the rise shows the total at once";
    // Now 0.35 seconds after the first pick-up but 0.25 after the second. The label is already
    // gone, so the second pick-up did not start the rise afresh.
    StepFor(0.25);
    EXPECT_FALSE(Shown("UIHUD/GoldAddText")) << "the first rise only";
    EXPECT_FALSE(hud->goldAddMoving);
    EXPECT_FLOAT_EQ(LocalYOf("GoldAddText"), rest);
    EXPECT_EQ(TextOf("GoldCoinNumText"), "12");
    // A second rise queued behind the first would show in this time or leave the label away from
    // its rest place.
    StepFor(0.4);
    EXPECT_FALSE(Shown("UIHUD/GoldAddText"));
    EXPECT_FLOAT_EQ(LocalYOf("GoldAddText"), rest);
}

TEST_F(LevelHUD, shouldHoldTheBannerOffScreenWhileAGuideDialogShows) {
    LetTheBannerPass();
    // The dialog is announced before the level starts, so the banner is switched on but its slide
    // in has to wait.
    EventManager::Call(E_ChangeDialogShowByIniID(kGuideDialog));
    StartALevel(1, 0);
    EXPECT_TRUE(Shown("UIHUD/LevelStartGame"));
    StepFor(3.0);
    EXPECT_FLOAT_EQ(BannerX(), hud->stratTipsInitPos.x) << "the banner waits for the dialog";
    EXPECT_TRUE(Shown("UIHUD/LevelStartGame"));

    // The player dismisses the story: the pad closes and announces the dialog's end.
    EventManager::Call(E_OpenCloseStoryPad(false, "", "", "", ""));
    // The end of the dialog lets the banner go. The slide in begins from here, so the wait below
    // is one move time and a little more, however long the dialog had been open.
    EventManager::Call(E_ChangeDialogShowFinish());
    StepFor(hud->levelStartTipsMoveTime + 0.05);
    ASSERT_FALSE(UIStoryPad::Instance()->SelfActived());
    EXPECT_NEAR(Panel("UIHUD/LevelStartGame")->transform()->Position().x,
                Panel("UIHUD/LevelStartCenter")->transform()->Position().x, 1e-3f);

    // A dialog in the middle of the hold stops the banner where it is.
    EventManager::Call(E_ChangeDialogShowByIniID(kGuideDialog));
    // The position is noted right after the second dialog opens. Two seconds later it must be the
    // same, so the dialog stops both the hold and the slide out.
    const float held = BannerX();
    StepFor(2.0);
    EXPECT_FLOAT_EQ(BannerX(), held);
    EventManager::Call(E_ChangeDialogShowFinish());
    // A full pass is more than enough here, as the slide in is already over and only the rest of
    // the hold and the slide out remain.
    LetTheBannerPass();
    EXPECT_FALSE(Shown("UIHUD/LevelStartGame"));
    EXPECT_FLOAT_EQ(BannerX(), hud->stratTipsInitPos.x);
}

TEST_F(LevelHUD, shouldMoveTheExperienceBarAndShowMaxOnlyWithTheLastLevelUp) {
    EventManager::Call(E_UIHUDNoticeExpEvent(0.4f));
    StepFor(0.2);
    EXPECT_NEAR(SliderOf("ExpSlider"), 0.4f, 1e-4f);
    EXPECT_EQ(TextOf("LvText"), "Lv.1");
    EventManager::Call(E_UIHUDNoticeExpEvent(-0.5f));
    StepFor(0.2);
    EXPECT_FLOAT_EQ(SliderOf("ExpSlider"), 0.0f) << "a negative fill reads as empty";

    MainRoleGradeUpInsideManager* growth = MainRoleGradeUpInsideManager::KInstance;
    ASSERT_NE(growth, nullptr);
    // With a single level-up the first would also be the last, and the empty text after an
    // ordinary level-up would go unchecked.
    ASSERT_GE(growth->McLvExp.size(), 3u) << "the chapter needs at least two level-ups";
    int levelUps = 0;
    // Experience is added one point at a time so that each level-up is seen separately. The limit
    // of 10000 ends the loop if the top level is never reached, and the assertion after it then
    // fails.
    for (int pick = 0; pick < 10000 && !growth->LvMax(); ++pick) {
        growth->AddMcExp(1.0f);
        if (!growth->McLevelUp()) {
            EXPECT_EQ(TextOf("ExpText"), "") << "no level-up: the bar only";
            continue;
        }
        ++levelUps;
        EXPECT_EQ(TextOf("LvText"), "Lv." + std::to_string(growth->McLv));
        // Gaining a level is not enough for "Max": the text stays empty until the level-up that
        // reaches the top.
        EXPECT_EQ(TextOf("ExpText"), growth->LvMax() ? "Max" : "") << "level-up " << levelUps;
        growth->level_up = false;  // taken, as a skill pick does
    }
    ASSERT_TRUE(growth->LvMax());
    EXPECT_GE(levelUps, 2);
    StepFor(0.2);
    EXPECT_FLOAT_EQ(SliderOf("ExpSlider"), 1.0f);
    EXPECT_EQ(TextOf("ExpText"), "Max");
}

TEST_F(LevelHUD, shouldPauseTheGameAndOpenThePausePanelFromItsButton) {
    ASSERT_FALSE(ClientApp::kInstance->Paused());
    std::vector<bool> pauseShows;
    // Records each pause event during the press, so the comparison below also catches a second
    // event or one that closes the panel. The callback refers to a local vector and is removed
    // right after the press.
    const std::uint64_t hook = EventManager::Register<E_UIOnPauseShowEvent>(
        [&pauseShows](E_UIOnPauseShowEvent e) { pauseShows.push_back(e.bOpen); });
    EXPECT_TRUE(Press("UIHUD/PauseButton"));
    EventManager::Remove(hook);
    EXPECT_EQ(pauseShows, std::vector<bool>{true});
    EXPECT_TRUE(ClientApp::kInstance->Paused());
    EXPECT_TRUE(Shown("UIOnPause"));
    // The press really paused the game, so it is resumed before the fixture is torn down.
    ClientApp::kInstance->ResumeGame();
}

}  // namespace
