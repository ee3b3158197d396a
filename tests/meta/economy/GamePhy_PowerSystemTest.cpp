// Stamina regained over the wall clock: on load, on lobby frames only, and when the settlement's
// replay spends in a game scene; the spending and refill operations and what they announce.
#include "core/data/save/cGameSaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/meta/economy/StaminaFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stamina_test::PowerChange;
using stamina_test::StaminaFixture;

// One saved state, the clock reading it is loaded at, and what the load must make of it. The
// interval the rows work with is 400 seconds: 1000 seconds hold 2 whole intervals, so 17 becomes
// 19 and the other 200 seconds are lost.
struct LoadCase {
    const char* name;
    std::int32_t current;
    std::int64_t secondsSinceLastCredit;  // negative: the clock was set back
    std::int32_t after;
    std::int32_t announced;  // intervals counted, before the limit
};

class StaminaOnLoad : public StaminaFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(StaminaOnLoad, shouldCreditWholeIntervalsUpToTheLimitAndRestartTheIntervalAtTheLoad) {
    const LoadCase& c = GetParam();
    Load();
    // Dating the last credit back, instead of advancing the clock, keeps Now() the same for the
    // comparison below.
    SetStamina(c.current, 20, Now() - c.secondsSinceLastCredit);
    EventManager::Call(EventDefine::E_LoadDataFinished());  // as a load of that save ends
    EXPECT_EQ(power_->CurrentPhy_Power(), c.after);
    EXPECT_EQ(Section().lastReplyTime, Now()) << "the part of an interval already run is dropped";
    // Exactly one announcement is expected per load, even when nothing is gained. It carries the
    // intervals counted, not the points added: longAbsence goes from 19 to 20 but announces 10.
    EXPECT_EQ(changes_, (std::vector<PowerChange>{{true, c.announced}}));
}

// In clockSetBack the last credit lies 7200 seconds ahead of the clock. The load must take no
// stamina away, announce 0 and pull the credit time back to now.
const LoadCase kLoadCases[] = {
    {"belowTheLimit", 17, 1000, 19, 2},
    {"longAbsence", 19, 4000, 20, 10},
    {"atTheLimit", 20, 4000, 20, 10},
    {"clockSetBack", 15, -7200, 15, 0},
};

// The row names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, StaminaOnLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaminaFixture, shouldGiveANewSaveItsOwnLimitFull) {
    // The limit has to change before Load(), because a new save copies it from the component at
    // that moment.
    power_->Phy_PowerUPLimit = 25;
    Load();
    EXPECT_EQ(Section().Phy_PowerUpperLimit, 25);
    EXPECT_EQ(Section().CurrentPhy_Power, 25);
    EXPECT_EQ(Section().lastReplyTime, Now());
    EXPECT_EQ(power_->ReplayLaveTime(), 0) << "full: no countdown";
}

TEST_F(StaminaFixture, shouldRefillAtOnceOnTheNextLobbyFrameAfterSpendingFromAFullHour) {
    Load();
    // While stamina is full the credit time is left an hour old, and spending does not restart it.
    // After 5 points go, the next lobby frame counts 3600 / 400 = 9 intervals at once: 15 + 9 is
    // cut to 20, yet 9 is announced.
    SetStamina(20, 20, Now() - 3600);
    rt_->Step();
    EXPECT_TRUE(changes_.empty()) << "full: the frame check does nothing";

    ASSERT_TRUE(power_->UsedPhy_Power(5));
    EXPECT_EQ(changes_, (std::vector<PowerChange>{{false, 5}}));
    rt_->Step();
    EXPECT_EQ(power_->CurrentPhy_Power(), 20);
    EXPECT_EQ(changes_, (std::vector<PowerChange>{{false, 5}, {true, 9}}));
}

TEST_F(StaminaFixture, shouldRegainOnlyInLobbyScenesAndOnlyOnceAWholeIntervalHasPassed) {
    Load();
    SetStamina(10, 20, Now());
    // One second short of an interval, so nothing is credited and the countdown reads 1.
    clock_.Advance(399);
    rt_->Step();
    EXPECT_EQ(power_->CurrentPhy_Power(), 10);
    EXPECT_EQ(power_->ReplayLaveTime(), 1);

    scenes_->CurrentSceneIndex = GameSceneManager::FirstSwitchSceneGameCoreSceneIndex;
    clock_.Advance(801);  // two whole intervals since the last credit, spent in a chapter
    rt_->Step();
    EXPECT_EQ(power_->CurrentPhy_Power(), 10) << "nothing regains in a game scene";

    // Time spent in the chapter is held back, not lost: the credit time has not moved, so the
    // first lobby frame counts 399 + 801 = 1200 seconds, gives 3 points and starts a new countdown
    // of 400.
    scenes_->CurrentSceneIndex = GameSceneManager::MiddleSceneIndex;
    rt_->Step();
    EXPECT_EQ(power_->CurrentPhy_Power(), 13);
    EXPECT_EQ(changes_, (std::vector<PowerChange>{{true, 3}}));
    EXPECT_EQ(power_->ReplayLaveTime(), 400);
}

TEST_F(StaminaFixture, shouldRefuseToSpendMoreThanHeldAndChangeNothing) {
    Load();
    SetStamina(3, 20, Now());
    engine::LogCapture log(false);
    EXPECT_FALSE(power_->UsedPhy_Power(4));
    EXPECT_EQ(power_->CurrentPhy_Power(), 3);
    EXPECT_TRUE(changes_.empty());
    EXPECT_FALSE(log.Contains("消耗体力"));
    // Spending exactly what is held is allowed and leaves 0.
    EXPECT_TRUE(power_->UsedPhy_Power(3));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "消耗体力：3"));
}

TEST_F(StaminaFixture, shouldCreditTheTimeBeforeAReplaySpendsAndAnnounceNothing) {
    Load();
    // 900 seconds hold 2 intervals, so 3 + 2 = 5 just covers the cost. Without the credit coming
    // first, the spending would be refused.
    SetStamina(3, 20, Now() - 900);
    EXPECT_TRUE(power_->UsedPhy_PowerWhenOnceAngin(5));
    EXPECT_EQ(power_->CurrentPhy_Power(), 0);
    EXPECT_EQ(Section().lastReplyTime, Now());
    EXPECT_TRUE(changes_.empty());

    SetStamina(1, 20, Now() - 100);
    EXPECT_FALSE(power_->UsedPhy_PowerWhenOnceAngin(5));
    EXPECT_EQ(power_->CurrentPhy_Power(), 1);
    EXPECT_EQ(Section().lastReplyTime, Now() - 100) << "no whole interval: the credit time stays";
}

TEST_F(StaminaFixture, shouldFillToTheLimitAndAnnounceThePointsAdded) {
    Load();
    // Here the announcement is the real difference, 20 - 7 = 13, and the 50 seconds already run
    // are dropped.
    SetStamina(7, 20, Now() - 50);
    power_->ReplayPhy_PowerToUpperLimit();
    EXPECT_EQ(power_->CurrentPhy_Power(), 20);
    EXPECT_EQ(Section().lastReplyTime, Now());
    EXPECT_EQ(changes_, (std::vector<PowerChange>{{true, 13}}));
}

TEST_F(StaminaFixture, shouldAnswerNothingAndSpendNothingBeforeTheSaveIsBound) {
    // Load() is left out on purpose: the component lives, but no save has reached it.
    EXPECT_EQ(power_->CurrentPhy_Power(), 0);
    EXPECT_EQ(power_->Phy_PowerMaxValue(), 0);
    EXPECT_EQ(power_->ReplayLaveTime(), 0);
    EXPECT_FALSE(power_->UsedPhy_Power(1));
    EXPECT_FALSE(power_->UsedPhy_PowerWhenOnceAngin(1));
    power_->ReplayPhy_PowerToUpperLimit();
    rt_->Step();
    EXPECT_TRUE(changes_.empty());
}

TEST_F(StaminaFixture, shouldRegainNothingWithAnIntervalThatIsNotPositive) {
    Load();
    // Set after Load(), so only the event and the frame below meet the zero. With 400 the same
    // 4000 seconds would count 10 intervals.
    power_->replySpeed = 0;
    SetStamina(5, 20, Now() - 4000);
    engine::LogCapture log(false);
    EventManager::Call(EventDefine::E_LoadDataFinished());
    rt_->Step();
    EXPECT_EQ(power_->CurrentPhy_Power(), 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "replySpeed 0 is not positive"));
}

TEST_F(StaminaFixture, shouldStopAnsweringForTheSavesLimitOnceItGoes) {
    EXPECT_EQ(StaminaUpperLimit(), power_->Phy_PowerUPLimit);
    power_->Phy_PowerUPLimit = 31;
    EXPECT_EQ(StaminaUpperLimit(), 31);
    // The frame that follows lets the destruction take effect; after it the limit is answered by
    // the constant, no longer by the component's 31.
    engine::Destroy(power_->gameObject());
    rt_->Step();
    EXPECT_EQ(GamePhy_PowerSystem::KInstance, nullptr);
    EXPECT_EQ(StaminaUpperLimit(), ciDefaultPhy_PowerUPLimit);
}

}  // namespace
