// The pause panel in chapter 0, opened and worked by presses as the player does: the character's values
// and the skills of the run (levels brought up to date, new ones appended), the three switches' icons,
// continue and leave (both resume; leaving ends the run through the blind box), and its owned-skill
// list cleared when the game scene is left.
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/inlevel/UIOnPausePanel.h"
#include "tests/screens/inlevel/InLevelScreensFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using SkillType = PublicConst::SKILL_ROGUE_TYPE;

// The tests append a slash and a child's name to these paths, so they end without a slash.
constexpr const char* kPause = "UIOnPause";
constexpr const char* kPanel = "UIOnPause/Panel";
constexpr const char* kList = "UIOnPause/Panel/SkillList";

// The name becomes part of the test's name, which GoogleTest wants unique and made of letters,
// digits and underscores.
struct HPCase {
    const char* name;
    float hp;
    const char* shown;
};

class PauseHP : public ::testing::TestWithParam<HPCase> {};

// Fractions are cut off, not rounded, so 37.9 shows "37". A positive value below one is the
// exception: 0.4 shows "1", so a living character is not shown with the "0" that stands for
// exactly zero.
TEST_P(PauseHP, shouldShowTheWholeHPAndASliverAsOne) {
    EXPECT_EQ(UIOnPausePanel::HPText(GetParam().hp), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseHP,
                         ::testing::Values(HPCase{"sliver", 0.4f, "1"}, HPCase{"dead", 0.0f, "0"},
                                           HPCase{"fraction", 37.9f, "37"}, HPCase{"whole", 1000.0f, "1000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rate is a fraction of one: 0.225 times 100 gives "22.5%", while 0.2 gives "20%" with no ".0"
// behind it.
TEST(PauseCrit, shouldShowTheRateAsAPercentageWithDecimalsOnlyWhenItHasThem) {
    EXPECT_EQ(UIOnPausePanel::CritText(0.2f), "20%");
    EXPECT_EQ(UIOnPausePanel::CritText(0.225f), "22.5%");
    EXPECT_EQ(UIOnPausePanel::CritText(0.0f), "0%");
}

class PausePanel : public InLevelScreens {
protected:
    // A fatal assertion returns only from the function it stands in, so the helper calls are
    // wrapped to stop SetUp as well when one of them fails. The character is fetched last, once
    // the first level is being played.
    void SetUp() override {
        InLevelScreens::SetUp();
        ASSERT_NO_FATAL_FAILURE(Boot());
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstLevel());
        hero = CurrentCharacter();
        ASSERT_NE(hero, nullptr);
    }
    // The owned-skill cells shown, in list order, as (icon, level).
    static std::vector<std::pair<std::string, std::string>> Cells() {
        // Walks the children in sibling order and skips the inactive ones, because the template
        // cell stays in the list, hidden, when there is nothing to show. The level is kept as its
        // displayed text, so expected values are strings too.
        std::vector<std::pair<std::string, std::string>> out;
        const engine::Transform* list = Panel(kList)->transform();
        for (int i = 0; i < list->ChildCount(); ++i) {
            const engine::GameObject* cell = list->GetChild(i)->gameObject();
            if (cell->ActiveSelf()) {
                out.emplace_back(
                    cell->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>()->Sprite(),
                    cell->transform()->Find("LvText")->gameObject()->GetComponent<engine::Text>()->GetText());
            }
        }
        return out;
    }
    // Goes through the HUD button rather than calling the panel, so the button's wiring is covered
    // as well. Callers wrap it, since its assertions end only this helper.
    void OpenByTheHUD() {
        ASSERT_TRUE(Press("UIHUD/PauseButton"));
        ASSERT_TRUE(Shown(kPause));
        ASSERT_TRUE(ClientApp::kInstance->Paused());
    }

    RoleBodyShellMain* hero = nullptr;
};

TEST_F(PausePanel, shouldShowTheCharactersValuesAndTheRunsSkillsAndContinue) {
    // Both values are set before the panel opens, because the checks below read what the opening
    // filled in.
    hero->fCurrentHP = 37.9f;
    // The map holds one entry per skill with its level as the value, so a skill at level 2 must
    // give one cell reading "2", not two cells.
    hero->BUsingSkillTypeDic = {{SkillType::ROG_NRES_NOR_1VALUE_ATK, 2}};
    ASSERT_NO_FATAL_FAILURE(OpenByTheHUD());
    // Attack and defence lose their fraction just as HP does: 12.7 would show "12". The expected
    // text comes from the character itself, so changed balance values do not break the test.
    EXPECT_EQ(TextAt(std::string(kPanel) + "/AttackValue"),
              std::to_string(static_cast<int>(std::trunc(hero->MCATK()))));
    EXPECT_EQ(TextAt(std::string(kPanel) + "/DefineValue"),
              std::to_string(static_cast<int>(std::trunc(hero->MCDEF()))));
    EXPECT_EQ(TextAt(std::string(kPanel) + "/HPValue"), "37");
    EXPECT_EQ(TextAt(std::string(kPanel) + "/CritValue"), UIOnPausePanel::CritText(hero->CRITRate()));
    EXPECT_EQ(Cells(), (std::vector<std::pair<std::string, std::string>>{{"Icon_Skill_ATK", "2"}}))
        << "a skill taken twice shows level 2 in its new cell";

    ASSERT_TRUE(Press(std::string(kPanel) + "/ContinueButton"));
    EXPECT_FALSE(Shown(kPause));
    EXPECT_FALSE(ClientApp::kInstance->Paused());

    // Changed while the panel is closed, so the second opening meets one skill it already has a
    // cell for and one it has not. A panel that only appended would list attack twice, and one
    // that only added missing skills would leave the old "2" standing.
    hero->BUsingSkillTypeDic[SkillType::ROG_NRES_NOR_1VALUE_ATK] = 3;
    hero->BUsingSkillTypeDic[SkillType::ROG_NRES_NOR_1VALUE_MAXHP] = 1;
    ASSERT_NO_FATAL_FAILURE(OpenByTheHUD());
    EXPECT_EQ(Cells(), (std::vector<std::pair<std::string, std::string>>{{"Icon_Skill_ATK", "3"},
                                                                         {"Icon_Skill_MaxHP", "1"}}))
        << "each skill once, its level brought up to date, the new one appended";
    EXPECT_TRUE(ClientApp::kInstance->Paused());
}

TEST_F(PausePanel, shouldSwitchEachToggleBetweenItsTwoIcons) {
    ASSERT_NO_FATAL_FAILURE(OpenByTheHUD());
    // Each switch must start with its open icon showing. Two presses take it to the close icon and
    // back, and both icons are checked every time, so showing both or neither fails.
    for (const auto& [toggle, open, close] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"MusicToggle", "MusicOpen", "MusicClose"},
             {"SolEffToggle", "SolEffOpen", "SolEffClose"},
             {"ShakeToggle", "ShakeOpen", "ShakeClose"}}) {
        const std::string at = std::string(kPanel) + "/" + toggle;
        EXPECT_TRUE(Shown(at + "/" + open)) << toggle;
        EXPECT_FALSE(Shown(at + "/" + close)) << toggle;
        ASSERT_TRUE(Press(at));
        EXPECT_FALSE(Shown(at + "/" + open)) << toggle << " on";
        EXPECT_TRUE(Shown(at + "/" + close)) << toggle << " on";
        ASSERT_TRUE(Press(at));
        EXPECT_TRUE(Shown(at + "/" + open)) << toggle << " off";
        EXPECT_FALSE(Shown(at + "/" + close)) << toggle << " off";
    }
    EXPECT_TRUE(Shown(kPause)) << "the switches leave the panel open";
}

TEST_F(PausePanel, shouldEndTheRunThroughTheBlindBoxWhenLeaving) {
    std::vector<bool> finishes;
    // The handler writes into the local vector through a reference, so it must not outlive this
    // test.
    const auto hook = EventManager::Register<E_GameFinishDisplayEvent>(
        [&finishes](E_GameFinishDisplayEvent e) { finishes.push_back(e.isSucorFail); });
    ASSERT_NO_FATAL_FAILURE(OpenByTheHUD());
    ASSERT_TRUE(Press(std::string(kPanel) + "/ReturnButton"));
    // Removed straight after the press: the finish event has to be announced within the press
    // itself to be counted.
    EventManager::Remove(hook);
    EXPECT_FALSE(Shown(kPause));
    EXPECT_FALSE(ClientApp::kInstance->Paused());
    // Exactly one finish, with isSucorFail false. A second announcement would fail the comparison
    // too.
    EXPECT_EQ(finishes, std::vector<bool>{false});
    EXPECT_TRUE(Shown("UIGameOpenBlindBox"));
}

TEST_F(PausePanel, shouldClearItsSkillListWhenTheGameSceneIsLeft) {
    hero->BUsingSkillTypeDic = {{SkillType::ROG_NRES_NOR_1VALUE_ATK, 1},
                                {SkillType::ROG_NRES_NOR_1VALUE_CRIT, 1}};
    ASSERT_NO_FATAL_FAILURE(OpenByTheHUD());
    // Two skills give two children, not three: the template HaveSkill serves as the first cell and
    // only the second is a clone. This is why one child remains after the clearing.
    ASSERT_EQ(Cells().size(), 2u);
    ASSERT_EQ(Panel(kList)->transform()->ChildCount(), 2);
    ASSERT_TRUE(Press(std::string(kPanel) + "/ContinueButton"));

    // What a load started from the game scene announces first.
    EventManager::Call(E_BeforeCallLoadGameLevel(GameSceneManager::MiddleSceneIndex));
    // One event clears two lists, this panel's and the one on the skill choice's owned page, and
    // each logs under its own object's name.
    EXPECT_TRUE(log->Contains("已有技能补给清除完成：UIOnPause"));
    EXPECT_TRUE(log->Contains("已有技能补给清除完成：HavedSkillBGPanel"));
    // The panel was closed by the press on continue, yet it still exists and can be looked up.
    // Clearing must work on it in that state.
    const UIOnPausePanel* pause = Panel(kPause)->GetComponent<UIOnPausePanel>();
    EXPECT_TRUE(pause->skillTypeDic.empty());
    EXPECT_FALSE(Panel(kList + std::string("/HaveSkill"))->ActiveSelf()) << "the template cell hidden";
    // The emptied map and the hidden template are checked before any frame runs. The child count
    // is read only after one, when the destroyed clones have left the list.
    rt->Step();
    EXPECT_EQ(Panel(kList)->transform()->ChildCount(), 1) << "the clones destroyed";
}

}  // namespace
