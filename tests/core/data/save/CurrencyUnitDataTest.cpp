/*
 * Checks how gold, VIP cards and physical power change at their limits. Gold and VIP cards refuse
 * a change that would go below zero and clamp a gain at a cap, while power has an adjustable upper
 * limit and records the time of its last reply. The gold cases also listen on EventManager to see
 * which changes are announced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/data/save/CurrencyUnitData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"

namespace {

struct GoldCase {
    const char* name;
    std::int32_t start;
    std::int32_t change;
    bool accepted;
    std::int32_t after;
    bool eventFired;
};

class GoldChange : public ::testing::TestWithParam<GoldCase> {};

// A clamped gain is accepted yet fires no event, so listeners cannot rely on hearing of every
// accepted change.
TEST_P(GoldChange, shouldRefuseBelowZeroAndClampAtTheCapWithoutTheEvent) {
    const GoldCase& c = GetParam();
    std::vector<std::int32_t> fired;
    // The handler captures the local vector by reference, so it must be removed before the test
    // returns. The checks use EXPECT, which carries on after a failure and still reaches Remove.
    const auto id = EventManager::Register<EventDefine::E_PlayerGoldsChangeEvent>(
        [&](EventDefine::E_PlayerGoldsChangeEvent e) { fired.push_back(e.changeNum); });
    GoldsUnitData gold;
    gold.playerGoldsNum = c.start;
    EXPECT_EQ(gold.PlayerGoldsNumChange(c.change), c.accepted);
    EXPECT_EQ(gold.playerGoldsNum, c.after);
    EXPECT_EQ(fired, c.eventFired ? std::vector<std::int32_t>{c.change} : std::vector<std::int32_t>{});
    EventManager::Remove(id);
}

// 999999990 + 20 would be 1000000010 and is cut to 1000000000, whereas + 10 lands exactly on the
// cap and still fires. The two huge changes would overflow a 32-bit sum.
const GoldCase kGoldCases[] = {
    {"OverTheCap", 999999990, 20, true, 1000000000, false},
    {"ExactlyTheCap", 999999990, 10, true, 1000000000, true},
    {"BelowZero", 5, -6, false, 5, false},
    {"DownToZero", 5, -5, true, 0, true},
    {"HugeGainDoesNotWrap", 1000000000, 2147483647, true, 1000000000, false},
    {"HugeLossDoesNotWrap", 0, -2147483647 - 1, false, 0, false},
};

// GoogleTest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, GoldChange, ::testing::ValuesIn(kGoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VipCardUnitData, shouldRefuseBelowZeroAndClampAtTheCap) {
    struct Case {
        std::int32_t start, change;
        bool accepted;
        std::int32_t after;
    };
    const Case cases[] = {
        {99990, 20, true, 100000}, {3, -4, false, 3}, {3, -3, true, 0}, {0, 2147483647, true, 100000}};
    for (const Case& c : cases) {
        VipCardUnitData vip;
        vip.playerVipCardNum = c.start;
        EXPECT_EQ(vip.PlayerVipCardNumChange(c.change), c.accepted) << c.start << " " << c.change;
        EXPECT_EQ(vip.playerVipCardNum, c.after) << c.start << " " << c.change;
    }
}

TEST(Phy_PowerUnitData, shouldRegenerateUpToTheLimitOnlyWhenBelowIt) {
    Phy_PowerUnitData p;
    p.InitPhy_PowerUnitData(20, 100);
    EXPECT_TRUE(p.Phy_PowerMax());
    // A cost above the current power is refused whole, with nothing deducted.
    EXPECT_FALSE(p.DepletePower(21));
    EXPECT_EQ(p.CurrentPhy_Power, 20);
    EXPECT_TRUE(p.DepletePower(3));
    p.ReplyPhy_Power(200, 2);
    EXPECT_EQ(p.CurrentPhy_Power, 19);
    EXPECT_EQ(p.lastReplyTime, 200);
    // 20 - 3 + 2 gave 19; adding 10 more stops at the limit of 20.
    p.ReplyPhy_Power(300, 10);
    EXPECT_EQ(p.CurrentPhy_Power, 20);

    p.AddPhy_PowerUpperLimit(-5);  // above the limit now: nothing is added, nothing taken
    // The reply time moves on even when no power is gained.
    p.ReplyPhy_Power(400, 1);
    EXPECT_EQ(p.CurrentPhy_Power, 20);
    EXPECT_EQ(p.lastReplyTime, 400);
    // Emptying the power first makes the refill show the lowered limit, 20 - 5 = 15.
    p.DepletePower(20);
    p.ReplayPhy_PowerToUpperLimit(500);
    EXPECT_EQ(p.CurrentPhy_Power, 15);
    EXPECT_EQ(p.lastReplyTime, 500);
}

}  // namespace
