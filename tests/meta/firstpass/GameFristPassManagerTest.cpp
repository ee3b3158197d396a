// The first-pass manager in the booted lobby: due rewards paid once, every kind, the chapters announced;
// with nothing due, the lobby systems unlocked and announced in their order.
#include "core/foundation/util/UpwardLink.h"
#include "meta/firstpass/GameFristPassManager.h"
#include "meta/items/ItemLogic.h"
#include "meta/training/GameTrainingSystemManager.h"
#include "meta/work/GameWorkManager.h"
#include "tests/meta/firstpass/FirstPassBoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace first_pass_test;

// Boots the lobby, lays down reward configuration and progress records, runs a lobby load step and
// compares the save, the log and the recorded announcements with the values read just before it.
// Boot has to come first, since the managers and the loaded save are there only afterwards;
// Configure and Progress have to come before the step that pays. Forget stands between two load
// steps so that paid_ and unlocked_ hold only what the second one announced. One parameterized
// test covers the reward kinds, and the last tests leave nothing due, so that the step goes on to
// unlocking systems.
class FirstPassRewards : public FirstPassBoot {};

TEST_F(FirstPassRewards, shouldPayTwoDueLevelsInOneStepListTheChapterOnceAndPayNothingOnTheNextLoad) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Configure({Chapter(1, {Level(0, {Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 100)}),
                           Level(1, {Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 1000)}),
                           Level(2, {Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 10)})})});
    // Chapter 1 has reached level 2 and holds entries for levels 0, 2 and 3. An entry is due once
    // its level is reached, so 0 and 2 pay 100 + 10 = 110; the 1000 set for level 1 would show at
    // once if the pass walked the configuration instead of the entries.
    const auto record = Progress(1, 2, {0, 2, 3});
    const std::int32_t gold = Save().PlayerGoldsNum();

    LobbyLoadStep();
    // The outer list counts announcements and the inner one names chapters: one announcement with
    // chapter 1 in it once, although two of its levels paid.
    EXPECT_EQ(paid_, (std::vector<std::vector<std::int32_t>>{{1}}));
    EXPECT_EQ(Save().PlayerGoldsNum(), gold + 110) << "levels 0 and 2 due, level 1 has no entry";
    EXPECT_EQ(Received(*record), (std::vector<bool>{true, true, false})) << "level 3 is not reached yet";
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "开始领取首通奖励"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "首通奖励领取完成"));
    const auto shown = Manager()->GetFristRewardUnitDicByChapterId(1);
    ASSERT_TRUE(shown.has_value());
    ASSERT_EQ(shown->size(), 2u);
    // The two gold rewards stay separate units in level order; they are not summed to 110.
    EXPECT_EQ((*shown)[0].rewardNum, 100);
    EXPECT_EQ((*shown)[1].rewardNum, 10);
    EXPECT_FALSE(Manager()->GetFristRewardUnitDicByChapterId(0).has_value()) << "nothing due there";

    Forget();
    LobbyLoadStep();
    EXPECT_TRUE(paid_.empty());
    EXPECT_EQ(Save().PlayerGoldsNum(), gold + 110);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "没有新的奖励"));
}

TEST_F(FirstPassRewards, shouldMarkADueChapterWithoutConfigurationReceivedWithoutPayingOrListingIt) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Configure({Chapter(1, {Level(0, {Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 100)})})});
    // Level 1 is due here, but chapter 2 is not configured. Chapter 1 beside it shows that such a
    // chapter does not stop the pass from paying the others.
    const auto bare = Progress(2, 4, {1});
    const auto paidOne = Progress(1, 0, {0});
    const std::int32_t gold = Save().PlayerGoldsNum();

    LobbyLoadStep();
    EXPECT_EQ(paid_, (std::vector<std::vector<std::int32_t>>{{1}}));
    EXPECT_EQ(Received(*bare), std::vector<bool>{true});
    EXPECT_EQ(Received(*paidOne), std::vector<bool>{true});
    EXPECT_EQ(Save().PlayerGoldsNum(), gold + 100);
    EXPECT_FALSE(Manager()->GetFristRewardUnitDicByChapterId(2).has_value());
}

TEST_F(FirstPassRewards, shouldAnswerTheConfiguredLevelsOfAChapter) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Configure({});
    EXPECT_FALSE(Manager()->GetChapterFristRewardUnitsByCharpterId(0).has_value()) << "no configuration";
    Configure({Chapter(0, {Level(1, {}), Level(3, {})}), Chapter(1, {})});
    EXPECT_EQ(Manager()->GetChapterFristRewardUnitsByCharpterId(0), (std::vector<std::int32_t>{1, 3}));
    // Without any configuration the answer is nullopt, while an unknown chapter within a
    // configuration gives an empty list, so the two cases stay distinct.
    EXPECT_EQ(Manager()->GetChapterFristRewardUnitsByCharpterId(7), std::vector<std::int32_t>{});
    // Chapter 1 has no levels and still yields a list object; null is kept for a chapter that is
    // not configured.
    EXPECT_NE(Manager()->GetCurrentChapterRewardListByChapterId(1), nullptr);
    EXPECT_EQ(Manager()->GetCurrentChapterRewardListByChapterId(7), nullptr);
    EXPECT_EQ(UpwardLink<FirstPassRewardSource>::Get(), Manager())
        << "the save's reward table while it lives";
}

// One kind of reward paid into the save: what it pays, read before and after.
struct KindCase {
    std::string name;
    FRIST_REWARD_TYPE type;
    std::int32_t num;
    // The item id for equipment; the other kinds in the table pass 0.
    std::int32_t prop;
    // A function and not a value, because the table is built when the tests are registered, before
    // a test has booted a save to read from.
    std::function<std::int32_t()> read;
    // The expected difference between the two reads, 0 where the kind or the item is unknown and
    // nothing may be paid.
    std::int32_t gained;
    // True demands at least one error line in the log, false demands none.
    bool error;
};

// Looks the save up through the singleton on each call, so one table of plain functions serves
// each test's own boot. It needs a loaded save.
cGameSaveData& Loaded() {
    return *SaveLoadData::kInstance->MyGameSaveData();
}
std::int32_t Gold() {
    return Loaded().PlayerGoldsNum();
}
std::int32_t Cards() {
    return Loaded().PlayerVipCardNum();
}
std::int32_t Stamina() {
    return Loaded().kPhy_PowerUnitData->CurrentPhy_Power;
}
// Item 1001 is the one the equipment case pays. The unknown-equipment case reads the same count to
// show that id 999999 did not turn into a helmet.
std::int32_t Helmets() {
    return ItemLogic::Instance->GetItemNum(1001);
}

class FirstPassKinds : public FirstPassBoot, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FirstPassKinds, shouldPayEachKindIntoItsPlace) {
    const KindCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Boot());
    Configure({Chapter(0, {Level(0, {Reward(c.type, c.num, c.prop)})})});
    Progress(0, 0, {0});
    // Read right before the step, so whatever the boot put into the save cancels out: stamina
    // starts at 20, and 20 + 10 must be read as 30 afterwards.
    const std::int32_t before = c.read();
    LobbyLoadStep();
    EXPECT_EQ(c.read(), before + c.gained);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error) > 0, c.error) << Errors();
    EXPECT_EQ(paid_, (std::vector<std::vector<std::int32_t>>{{0}})) << "the chapter is listed all the same";
}

// The name of a case becomes the test's suffix, which GoogleTest requires to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FirstPassKinds,
    ::testing::ValuesIn(std::vector<KindCase>{
        {"gold", FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 100, 0, Gold, 100, false},
        {"vipCards", FRIST_REWARD_TYPE::REWARD_TYPE_VIPCARD, 5, 0, Cards, 5, false},
        // The written save's stamina is full (20 of 20): the gift goes past the limit.
        {"staminaAboveTheLimit", FRIST_REWARD_TYPE::REWARD_TYPE_PHY_POWER, 10, 0, Stamina, 10, false},
        {"equipment", FRIST_REWARD_TYPE::REWARD_TYPE_EQUIP, 2, 1001, Helmets, 2, false},
        {"unknownEquipment", FRIST_REWARD_TYPE::REWARD_TYPE_EQUIP, 1, 999999, Helmets, 0, true},
        {"unknownKind", FRIST_REWARD_TYPE::REWARD_TYPE_DEFFULTE, 7, 0, Gold, 0, true},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(FirstPassRewards, shouldPayGoldAndCardsOfOneLevelTogether) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    // Two kinds on a single level: paying one must not end the level before the other is paid.
    Configure({Chapter(0, {Level(0, {Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 100),
                                     Reward(FRIST_REWARD_TYPE::REWARD_TYPE_VIPCARD, 5)})})});
    Progress(0, 0, {0});
    const std::int32_t gold = Gold();
    const std::int32_t cards = Cards();
    LobbyLoadStep();
    EXPECT_EQ(Gold(), gold + 100);
    EXPECT_EQ(Cards(), cards + 5);
}

class SystemUnlocks : public FirstPassBoot {
protected:
    // Training locked again, as on a save made before the lobby's first step.
    static void LockTraining() {
        // The boot's own load step has already opened training, so the whole training record is
        // replaced by a fresh one, which is initialised at once so that the next step does not
        // meet a bare object.
        Save().kTrainingItemSaveLoadData = std::make_shared<TrainingItemSaveLoadData>();
        Save().kTrainingItemSaveLoadData->OnInitTrainingItemSaveLoadData();
    }
};

TEST_F(SystemUnlocks, shouldUnlockTrainingAtOnceWhenNothingIsDue) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    LockTraining();
    LobbyLoadStep();
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "没有新的奖励"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "解锁训练系统"));
    EXPECT_TRUE(Save().TrainingSystemUnLock());
    EXPECT_EQ(unlocked_, (std::vector<std::vector<SYSTEM_FUN_TYPE>>{{SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING}}));
    EXPECT_EQ(trainingItemAnnouncements_, 0) << "the pass after an unlock is silent";
    EXPECT_FALSE(Save().equipSysTemUnLock) << "the second chapter is still locked";
}

TEST_F(SystemUnlocks, shouldUnlockEquipmentAndWorkOnceTheSecondChapterIsUnlockedWithOneRunPerJob) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(Save().TrainingSystemUnLock()) << "the boot's step opened training";
    // Training is already open, so only what the second chapter brings can be announced below.
    // Both systems must come in a single list, equipment first.
    UnlockSecondChapter();
    LobbyLoadStep();
    EXPECT_EQ(unlocked_, (std::vector<std::vector<SYSTEM_FUN_TYPE>>{
                             {SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP, SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK}}));
    EXPECT_TRUE(Save().equipSysTemUnLock);
    ASSERT_NE(GameWorkManager::KInstance, nullptr);
    EXPECT_TRUE(GameWorkManager::KInstance->WorkSystemUnLock());
    const auto* runs = Save().GetAllWorkSaveDataUnit();
    // The getter gives a pointer to a holder that can itself be empty, so both levels are checked
    // before the size is read.
    ASSERT_TRUE(runs && *runs);
    // The equality alone would also hold for 0 and 0, which is why the runs are checked for not
    // being empty as well.
    EXPECT_EQ((*runs)->size(), GameWorkManager::KInstance->workUnitBases.size());
    EXPECT_FALSE((*runs)->empty());

    Forget();
    LobbyLoadStep();
    EXPECT_TRUE(unlocked_.empty()) << "an unlock is announced once";
    EXPECT_EQ((*Save().GetAllWorkSaveDataUnit())->size(), GameWorkManager::KInstance->workUnitBases.size())
        << "one run per job, not one more per load";
}

TEST_F(SystemUnlocks, shouldRunTheAnnouncedTrainingPassWhenNoSystemIsNew) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    GameTrainingSystemManager* training = GameTrainingSystemManager::KInstance;
    ASSERT_NE(training, nullptr);
    // An empty item table would leave the pass nothing to find, and the test would say nothing
    // about announcing.
    ASSERT_FALSE(training->trainingItemUintBases.empty());
    // Every item counts as unlocked, so the pass finds new ones.
    training->UnLockAllItem = true;
    // Training was opened by the boot and the second chapter is still locked, so the step finds no
    // new system and goes on to the announcing pass. When the same step unlocks a system the count
    // stays 0, as the first test of this fixture checks.
    LobbyLoadStep();
    EXPECT_TRUE(unlocked_.empty());
    EXPECT_EQ(trainingItemAnnouncements_, 1);
    EXPECT_FALSE(training->TrainingItemUintList.empty());
}

}  // namespace
