// The level-up skill choice in chapter 0, pressed by path as the player does: the offers drawn from the
// pool fill the slots (those left when fewer than three are, the empty slots hidden), a press applies its
// skill and closes the choice, and a level-up with nothing left closes at once and lets the game go on,
// in the checkpoint start's form while one is under way. The owned-skills page lists the skills taken.
#include "core/data/SaveLoadData.h"
#include "core/data/save/CBreakThroughModeData.h"
#include "core/data/save/cGameSaveData.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"
#include "screens/inlevel/UISkillSelectPanel.h"
#include "tests/screens/inlevel/InLevelScreensFixture.h"

#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using SkillType = PublicConst::SKILL_ROGUE_TYPE;

constexpr const char* kChoice = "UISkillSelect";
constexpr const char* kOffers = "UISkillSelect/SkillSelectPanel";
constexpr const char* kOwned = "UISkillSelect/HavedSkillBGPanel";

// Slots count from zero: Slot(2) is the third and last one.
std::string Slot(int _iIndex) {
    return std::string(kOffers) + "/SkillItem" + std::to_string(_iIndex);
}

// Shared base of the suites below. Skill picks are recorded from the event in the order they are
// announced, so a test can tell a pick from a choice that merely closed.
class SkillChoice : public InLevelScreens {
protected:
    void SetUp() override {
        InLevelScreens::SetUp();
        // The handler holds this fixture's pointer, so TearDown removes it before the base class
        // is torn down.
        chosenIds_ = EventManager::Register<E_MainRoleSkillChooseEvent>(
            [this](E_MainRoleSkillChooseEvent e) { chosen.push_back(e.skillType); });
    }
    void TearDown() override {
        EventManager::Remove(chosenIds_);
        InLevelScreens::TearDown();
    }
    // Plays into the first level with the gun chosen; the assistant weapon choice never comes due.
    void EnterTheLevel(std::function<void()> _kOnEntry = {}) {
        // The callback given to Boot owns the caller's function, moved into it. The caller's part
        // runs after the weapon count is set and could therefore override it. The check matters
        // because calling an empty std::function throws.
        ASSERT_NO_FATAL_FAILURE(Boot([f = std::move(_kOnEntry)] {
            GameInsideWeaponManager::KInstance->playerCanSelectPairWeaponCount = 1000;
            if (f) {
                f();
            }
        }));
    }
    // Leaves `_iLeft` rows in the chapter's pool.
    static void LeaveInThePool(std::size_t _iLeft) {
        // Keeps the first rows and drops the rest. The size is checked first because resize would
        // otherwise lengthen the pool with default-made entries that no table row backs. Call it
        // before the level-up, as the offers are drawn from what the pool holds then.
        auto& pool = MainRoleGradeUpSkillManager::kInstance->BusingSkillUnits;
        ASSERT_GE(pool.size(), _iLeft);
        pool.resize(_iLeft);
    }
    // Returns a copy, so a test can still compare with the offers after the panel has changed or
    // closed.
    static std::vector<MainRoleGradeUpSkillManager::SkillUnitPtr> Offers() {
        return UISkillSelectPanel::Instance()->skillUnits;
    }

    std::vector<SkillType> chosen;

private:
    std::uint64_t chosenIds_ = 0;
};

struct LeftCase {
    const char* name;
    std::size_t left;
};

class SkillChoiceLeft : public SkillChoice, public ::testing::WithParamInterface<LeftCase> {};

// The number of filled slots is the smaller of the pool's size and three: 3 left fill three, 2
// left fill two, 0 left fill none. The last case ends early, since there is no slot to press.
TEST_P(SkillChoiceLeft, shouldOfferWhatIsLeftAndGoOnWhenNothingIs) {
    const std::size_t left = GetParam().left;
    ASSERT_NO_FATAL_FAILURE(EnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstLevel());
    ASSERT_NO_FATAL_FAILURE(LeaveInThePool(left));
    // Later counts are compared with this value and not with zero, so whatever entering the level
    // added does not matter.
    const int powerUpsBefore = powerUps;

    EventManager::Call(E_LevelUpInStage(0, 2));
    rt->Step();
    const std::size_t shown = std::min<std::size_t>(left, 3);
    // An empty choice must still announce the power-up. Without that event the game would wait for
    // a pick that cannot be made.
    if (shown == 0) {
        EXPECT_FALSE(Shown(kChoice)) << "nothing to take: the choice closes at once";
        EXPECT_EQ(powerUps, powerUpsBefore + 1) << "and the game goes on as after a pick";
        EXPECT_EQ(checkpointPowerUps, 0);
        EXPECT_FALSE(manager->SkillSelectionPanOpen());
        EXPECT_TRUE(chosen.empty());
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, UISkillSelectPanel::kNoSkillText));
        return;
    }
    ASSERT_TRUE(Shown(kChoice));
    EXPECT_TRUE(manager->SkillSelectionPanOpen());
    EXPECT_TRUE(manager->GamingRogueUIOpen()) << "the character holds still while it chooses";
    const auto offers = Offers();
    ASSERT_EQ(offers.size(), shown);
    // All three slots are visited, so a slot left showing without an offer fails as well. Texts
    // and icon are compared with the offer of the same index, which fixes the order too.
    for (int i = 0; i < 3; ++i) {
        const bool offered = static_cast<std::size_t>(i) < shown;
        EXPECT_EQ(Shown(Slot(i)), offered) << "slot " << i;
        if (offered) {
            EXPECT_EQ(TextAt(Slot(i) + "/Name"), offers[static_cast<std::size_t>(i)]->TLTName);
            EXPECT_EQ(TextAt(Slot(i) + "/Description"), offers[static_cast<std::size_t>(i)]->TLTDescribe);
            EXPECT_EQ(Panel(Slot(i) + "/Icon")->GetComponent<engine::Image>()->Sprite(),
                      offers[static_cast<std::size_t>(i)]->TLTIconName)
                << "the UI root knows the skill icons";
        }
    }
    if (shown < 3) {
        EXPECT_FALSE(Press(Slot(2))) << "a hidden slot takes no press";
    }
    // The value of shown is the first index without an offer: 3 lies past the last slot, while 2
    // with two offers is the hidden third slot. The handler is called directly because such a slot
    // cannot be pressed.
    UISkillSelectPanel::Instance()->GetCurrentSkillType(static_cast<std::int32_t>(shown));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "技能选择按钮下标越界"));
    if (shown < 3) {
        EXPECT_TRUE(chosen.empty()) << "a slot without an offer applies nothing";
        EXPECT_TRUE(Shown(kChoice));
    }

    // From here on only what the press announces should be in the list.
    chosen.clear();
    // Read before the press. The last offer belongs to slot shown minus one, so three offers press
    // slot 2 and two offers press slot 1; a panel that always applied its first offer would fail.
    const SkillType last = offers.back()->TLTType;
    ASSERT_TRUE(Press(Slot(static_cast<int>(shown) - 1)));
    EXPECT_EQ(chosen, std::vector<SkillType>{last});
    // The event alone does not prove that the skill was applied, so the character's own map is
    // checked as well.
    EXPECT_EQ(CurrentCharacter()->BUsingSkillTypeDic.count(last), 1u);
    EXPECT_FALSE(Shown(kChoice));
    EXPECT_FALSE(manager->SkillSelectionPanOpen());
    EXPECT_EQ(powerUps, powerUpsBefore + 1);
}

// Two left covers a choice with both filled and hidden slots, and none left covers the one that
// closes by itself.
INSTANTIATE_TEST_SUITE_P(Cases, SkillChoiceLeft,
                         ::testing::Values(LeftCase{"threeLeft", 3}, LeftCase{"twoLeft", 2},
                                           LeftCase{"noneLeft", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillChoice, shouldListTheTakenSkillsOnItsSecondPageAndReturnToTheOffers) {
    ASSERT_NO_FATAL_FAILURE(EnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstLevel());
    // The skill is put into the character's map directly, so the page has a known content without
    // a pick that would fill the chosen list.
    CurrentCharacter()->BUsingSkillTypeDic = {{SkillType::ROG_NRES_NOR_1VALUE_ATK, 2}};

    EventManager::Call(E_LevelUpInStage(0, 2));
    rt->Step();
    // The two pages replace each other: opening one hides the other, while the choice around them
    // stays open.
    ASSERT_TRUE(Press(std::string(kOffers) + "/SeeHavedButton"));
    EXPECT_FALSE(Shown(kOffers));
    ASSERT_TRUE(Shown(kOwned));
    // A single skill is shown in the template cell itself, so the cell is found under the
    // template's name and no clone is needed.
    EXPECT_TRUE(Shown(std::string(kOwned) + "/SkillList/HaveSkill"));
    EXPECT_EQ(TextAt(std::string(kOwned) + "/SkillList/HaveSkill/LvText"), "2");
    EXPECT_EQ(
        Panel(std::string(kOwned) + "/SkillList/HaveSkill/Icon")->GetComponent<engine::Image>()->Sprite(),
        "Icon_Skill_ATK");

    ASSERT_TRUE(Press(std::string(kOwned) + "/ReturnButton"));
    EXPECT_TRUE(Shown(kOffers));
    EXPECT_FALSE(Shown(kOwned));
    EXPECT_TRUE(Shown(kChoice)) << "the choice stays open";
    // Looking at the owned skills and coming back must not count as a pick.
    EXPECT_TRUE(chosen.empty());
}

// A checkpoint start's replay of level-ups goes through the same choice: each pick, and a level-up with
// nothing left, hands on to the replay instead of starting the level.
struct CheckpointCase {
    const char* name;
    std::size_t left;
};

// Uses its own entry through the checkpoint dialog, because the ordinary way into the first level
// does not replay level-ups.
class SkillChoiceAtACheckpoint : public SkillChoice, public ::testing::WithParamInterface<CheckpointCase> {};

TEST_P(SkillChoiceAtACheckpoint, shouldHandThePickOnToTheCheckpointReplay) {
    const std::size_t left = GetParam().left;
    // Runs on entry, ahead of the press on the jump button: it switches level jumping on, gives
    // the chapter a single start row and records finished levels for chapter 0.
    ASSERT_NO_FATAL_FAILURE(EnterTheLevel([] {
        LevelSettingManager* tables = LevelSettingManager::KInstance;
        tables->busedLevelJump = true;
        tables->CurrentChapter()->kChioseStartLevelInit = std::vector<ChioseStartLevelInit>{{2, 2}};
        SaveLoadData::kInstance->MyGameSaveData()
            ->cBreakThroughModeData->GetChapterPlayingRecordByChapterID(0)
            ->iFinishedLevel = 4;
    }));
    rt->Step();
    ASSERT_TRUE(Press("UICheckStartLevel/SelectPanel/JumpButton"));
    ASSERT_TRUE(StepUntilTheMapIsLoaded());
    // The pool is cut after the map has loaded but before the replay's first level-up. Any later,
    // and the offers would already be drawn from the full pool.
    ASSERT_NO_FATAL_FAILURE(LeaveInThePool(left));
    // Waits for the count to reach exactly one, for at most three seconds. The extra frame after
    // it lets the choice open, or close again when nothing is left.
    ASSERT_TRUE(StepUntil(*rt, 3.0, [this] { return levelUpOffers == 1; })) << "the replay's first level-up";
    rt->Step();

    if (left == 0) {
        EXPECT_FALSE(Shown(kChoice));
    } else {
        ASSERT_TRUE(Shown(kChoice));
        ASSERT_TRUE(Press(Slot(0)));
        EXPECT_EQ(chosen.size(), 1u);
        EXPECT_FALSE(Shown(kChoice));
    }
    // The two counters tell the two ways on apart. Announcing the level's form here would start
    // the level in the middle of the replay.
    EXPECT_EQ(checkpointPowerUps, 1) << "the checkpoint form";
    EXPECT_EQ(powerUps, 0) << "not the level's";
    EXPECT_TRUE(LevelSettingManager::KInstance->ChoiseStartCheckLeveling) << "one more level-up to replay";
    // The flag alone could stay set on a replay that is stuck. A second level-up within a second
    // proves that the first was really handed on, with or without a pick.
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return levelUpOffers == 2; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, SkillChoiceAtACheckpoint,
                         ::testing::Values(CheckpointCase{"aPick", 3}, CheckpointCase{"noneLeft", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
