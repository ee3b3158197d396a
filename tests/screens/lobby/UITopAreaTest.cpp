// The lobby's top bar against the real stamina component and save layer on a fake wall clock: its
// labels follow gold and stamina once the save has loaded, and its countdown shows only while stamina
// is below its limit.
#include "core/data/save/cGameSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "screens/lobby/UITopArea.h"
#include "tests/meta/economy/StaminaFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// These tests build a small top bar by hand and compare its labels with the save and the stamina
// component. The fixture creates the hierarchy while it is inactive, and a test then chooses
// whether the save loads before or after the bar is shown. Gold and stamina are changed through
// the save and the stamina component, never by writing to the bar, so a label can only follow if
// the bar reads them. The countdown is checked after frames have run, because it is updated over
// time and not by the stamina change alone.
engine::Text* Label(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Text>();
}

class TopBar : public stamina_test::StaminaFixture {
protected:
    void SetUp() override {
        StaminaFixture::SetUp();
        root_ = engine::GameObject::Create("UITopArea");
        // The root stays inactive until Show, so the bar first becomes active with its labels
        // already in place. Nothing hands it those labels, so the object names and their nesting
        // below matter.
        root_->SetActive(false);
        root_->AddComponent<engine::RectTransform>();
        engine::GameObject* gold = engine::GameObject::Create("CoinCLBac", root_->transform());
        engine::GameObject* power = engine::GameObject::Create("CoinBunsBac", root_->transform());
        gold_ = Label(gold, "NumTxt");
        power_label_ = Label(power, "NumTxt");
        time_ = Label(power, "TimeText");
        bar_ = root_->AddComponent<UITopArea>();
    }
    void Show() {
        root_->SetActive(true);
        rt_->Step();
    }

    engine::GameObject* root_ = nullptr;
    UITopArea* bar_ = nullptr;
    engine::Text* gold_ = nullptr;
    engine::Text* power_label_ = nullptr;
    engine::Text* time_ = nullptr;
};

TEST_F(TopBar, shouldLeaveTheLabelsAloneUntilTheSaveHasLoaded) {
    gold_->SetText("?");
    Show();
    EXPECT_EQ(gold_->GetText(), "?");
    Load();
    bar_->RefreshOnce();
    EXPECT_EQ(gold_->GetText(), "0");
    EXPECT_EQ(power_label_->GetText(), "20/20");
    EXPECT_EQ(UITopArea::KInstance, bar_);
}

TEST_F(TopBar, shouldShowStaminaAfterEachChangeAndTheCountdownOnlyBelowTheLimit) {
    Load();
    Show();
    // The stamina number is expected right after a change, while the countdown gets more than a
    // second of frames before each check.
    rt_->RunFor(1.1);
    EXPECT_FALSE(time_->gameObject()->ActiveSelf()) << "full: no countdown";

    // Spending from full keeps the time of the last credit: 275 s gone and 125 s left make a 400 s
    // period, and 125 s reads as 2 minutes 5 seconds.
    SetStamina(20, 20, Now() - 275);  // spent from full 275 s after the last credit: 125 s to go
    ASSERT_TRUE(power_->UsedPhy_Power(4));
    EXPECT_EQ(power_label_->GetText(), "16/20");
    rt_->RunFor(1.1);
    EXPECT_TRUE(time_->gameObject()->ActiveSelf());
    EXPECT_EQ(time_->GetText(), "在2分5秒后恢复1点体力") << "the wall clock stands while the frames run";
    // Below one minute the minutes part is dropped.
    EXPECT_EQ(UITopArea::CountdownText(59), "在59秒后恢复1点体力");

    power_->ReplayPhy_PowerToUpperLimit();
    EXPECT_EQ(power_label_->GetText(), "20/20");
    rt_->RunFor(1.1);
    EXPECT_FALSE(time_->gameObject()->ActiveSelf());
}

struct WealthCase {
    const char* name;
    std::int32_t goldStart, goldChange;
    bool goldTaken;
    std::int32_t goldShown;
    std::int32_t vipStart, vipChange;
    bool vipTaken;
    std::int32_t vipAfter;
};

class TopBarWealth : public TopBar, public ::testing::WithParamInterface<WealthCase> {};

TEST_P(TopBarWealth, shouldShowGoldAsTheSaveBoundsIt) {
    const WealthCase& c = GetParam();
    Load();
    cGameSaveData& data = *save_->MyGameSaveData();
    // The starting amounts are written straight into the fields, so the bounds are exercised only
    // by the change calls that follow.
    data.playerGoldsUnitData->playerGoldsNum = c.goldStart;
    data.playerVipCardUnitData->playerVipCardNum = c.vipStart;
    EXPECT_EQ(data.PlayerGoldsDataChange(c.goldChange), c.goldTaken);
    EXPECT_EQ(data.PlayerVipCardDataChange(c.vipChange), c.vipTaken);
    Show();
    EXPECT_EQ(gold_->GetText(), std::to_string(c.goldShown));
    // The bar built here has no VIP label, so the card count is read from the save.
    EXPECT_EQ(data.PlayerVipCardNum(), c.vipAfter);
}

// Going past a cap is accepted and clamped: 999999990 + 20 gives 1000000000, and 99990 + 20 gives
// 100000. A change that would go below zero is refused whole, so 5 - 6 leaves 5, while 5 - 5 is
// accepted and leaves 0.
const WealthCase kWealthCases[] = {
    {"pastTheCaps", 999999990, 20, true, 1000000000, 99990, 20, true, 100000},
    {"belowZero", 5, -6, false, 5, 3, -4, false, 3},
    {"downToZero", 5, -5, true, 0, 3, -3, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, TopBarWealth, ::testing::ValuesIn(kWealthCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
