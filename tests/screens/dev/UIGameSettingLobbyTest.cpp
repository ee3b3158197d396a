// The cheat panel of a development run in the lobby: the pause button, and the wealth and stamina
// buttons, whose grants reach the save file.
#include "core/data/save/cItemPackage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "screens/dev/UIGameSetting.h"
#include "tests/screens/dev/DevToolsPaths.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dev_tools_test;

// Presses the cheat panel's buttons in the booted lobby and checks their effect on labels, the
// time scale, the save record in memory and the save file. SetUp asks for a development run before
// any test boots, and each test then boots, opens the panel and presses. The record in memory
// changes with the press, but the file is written later, so SavedWhen keeps stepping the game
// until the file holds the expected values.
class CheatPanelInTheLobby : public lobby_test::LobbyBoot {
protected:
    void SetUp() override {
        LobbyBoot::SetUp();
        developmentRun_ = true;
        // Registered before the boot, so a pause announced during start-up would also land in
        // pauses_ and break the exact list that the pause test expects.
        ids_.push_back(EventManager::Register<EventDefine::E_GamePauseResume>(
            [this](EventDefine::E_GamePauseResume e) { pauses_.push_back(e.bPause); }));
    }
    // Opens the GM panel and, from it, the cheat panel.
    void OpenTheCheatPanel() {
        ASSERT_NO_FATAL_FAILURE(Press(kGMButtonPath));
        ASSERT_NO_FATAL_FAILURE(Press(kCheatEntryPath));
        engine::GameObject* panel = engine::GameObject::Find(kSettingPath);
        ASSERT_NE(panel, nullptr);
        // Asks for the whole chain of parents, so the option group must be shown as well as the
        // panel itself.
        ASSERT_TRUE(panel->ActiveInHierarchy());
    }
    // The record in the main save file, once the writer has put it there with `_kDone` holding.
    std::shared_ptr<cGameSaveData> SavedWhen(const std::function<bool(const cGameSaveData&)>& _kDone) {
        std::shared_ptr<cGameSaveData> found;
        // Reads and decodes the file anew at each check, for up to three seconds of game time.
        StepUntil(*rt_, 3.0, [&] {
            SaveFileForm form;
            try {
                found = SaveFileCodec::Decode(save_file_test::ReadFile(Main()), {}, form);
            } catch (const std::exception&) {
                // A file that can't be decoded at this moment counts as not written yet; dropping
                // the earlier record keeps the condition from being judged on old data.
                found.reset();
            }
            return found && _kDone(*found);
        });
        return found;
    }

    std::vector<bool> pauses_;
};

TEST_F(CheatPanelInTheLobby, shouldPauseAndResumeTheGameWithTheLabelFollowing) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    ASSERT_NO_FATAL_FAILURE(OpenTheCheatPanel());
    EXPECT_EQ(LabelAt(kPauseLabelPath), UIGameSetting::kPauseText);
    ASSERT_NO_FATAL_FAILURE(Press(kPausePath));
    EXPECT_EQ(LabelAt(kPauseLabelPath), UIGameSetting::kResumeText);
    // The press that resumes has to work while the time scale is 0.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_NO_FATAL_FAILURE(Press(kPausePath));
    EXPECT_EQ(LabelAt(kPauseLabelPath), UIGameSetting::kPauseText);
    // Only required to be above 0, since the test doesn't fix the speed the game resumes at.
    EXPECT_GT(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(pauses_, (std::vector<bool>{true, false}));
}

TEST_F(CheatPanelInTheLobby, shouldGrantGoldVipCardsAndEveryItemKindAndSaveThemAtOnce) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    // A save without a backpack counts as zero items, so the comparison after the grant works in
    // both cases.
    const std::size_t itemsBefore =
        Save().kMyBackPackage ? Save().kMyBackPackage->kItemsInPackage->size() : 0;
    ASSERT_NO_FATAL_FAILURE(OpenTheCheatPanel());
    ASSERT_NO_FATAL_FAILURE(Press(kWealthPath));
    // Compared as totals, not as differences: this relies on the fresh save holding no gold and no
    // cards.
    EXPECT_EQ(Save().PlayerGoldsNum(), UIGameSetting::kCheatGold);
    EXPECT_EQ(Save().PlayerVipCardNum(), UIGameSetting::kCheatVipCards);
    ASSERT_TRUE(Save().kMyBackPackage);
    const std::size_t itemsAfter = Save().kMyBackPackage->kItemsInPackage->size();
    EXPECT_GT(itemsAfter, itemsBefore);
    // Waits for the gold alone. Cards and items are then checked in that same record, which shows
    // that one write carried all three.
    const auto saved =
        SavedWhen([](const cGameSaveData& r) { return r.PlayerGoldsNum() == UIGameSetting::kCheatGold; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->PlayerVipCardNum(), UIGameSetting::kCheatVipCards);
    ASSERT_TRUE(saved->kMyBackPackage);
    EXPECT_EQ(saved->kMyBackPackage->kItemsInPackage->size(), itemsAfter);
    // The top bar shows the new gold.
    EXPECT_EQ(LabelAt("UIRoot/UILobby/UITopArea/CoinCLBac/NumTxt"),
              std::to_string(UIGameSetting::kCheatGold));
}

TEST_F(CheatPanelInTheLobby, shouldStopTheGoldAtTheSectionsLimitWhenPressedAgain) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    ASSERT_NO_FATAL_FAILURE(OpenTheCheatPanel());
    // Eleven grants must be enough to reach both limits. If a limit is raised or a grant made
    // smaller, this count has to grow with it.
    for (int i = 0; i < 11; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kWealthPath));
    }
    EXPECT_EQ(Save().PlayerGoldsNum(), GoldsUnitData::ciMaxGolds);
    EXPECT_EQ(Save().PlayerVipCardNum(), VipCardUnitData::ciMaxVipCards);
}

TEST_F(CheatPanelInTheLobby, shouldRefillStaminaToItsLimitAndSaveIt) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    // Lowered directly in the record, so that the refill has something to change.
    Save().kPhy_PowerUnitData->CurrentPhy_Power = 3;
    const std::int32_t limit = Save().kPhy_PowerUnitData->Phy_PowerUpperLimit;
    // With a limit of 3 or less the refill could pass without doing anything.
    ASSERT_GT(limit, 3);
    ASSERT_NO_FATAL_FAILURE(OpenTheCheatPanel());
    ASSERT_NO_FATAL_FAILURE(Press(kStaminaPath));
    EXPECT_EQ(Stamina(), limit);
    const auto saved = SavedWhen([limit](const cGameSaveData& r) {
        // The stamina part is checked for null first, because the record comes from the file and
        // may be decoded without it.
        return r.kPhy_PowerUnitData && r.kPhy_PowerUnitData->CurrentPhy_Power == limit;
    });
    EXPECT_TRUE(saved) << "the refilled stamina never reached the save file";
}

}  // namespace
