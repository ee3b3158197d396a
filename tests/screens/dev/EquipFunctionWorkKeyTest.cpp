// The backpack detail panel's development key: in a --dev run, A pressed while the panel is open starts
// a run of every work job that has none and logs it; with the panel closed, or in a normal run, it does
// nothing.
#include "core/data/save/WorkSaveLoadData.h"
#include "engine/core/Input.h"
#include "meta/work/GameWorkManager.h"
#include "screens/dev/EquipFunctionWorkKey.h"
#include "tests/screens/backpack/BackpackBoot.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using backpack_test::At;

// Boots the game on a written save, strips two work jobs of their runs, queues one press of A and
// checks which runs exist afterwards. Each KeyCase row fixes the kind of run and the state of the
// panel, and `starts` says whether the press must take effect, so one test body covers both
// conditions. A plain test at the end builds a run by hand and pins the text that RunText makes of
// it.
struct KeyCase {
    const char* name;
    bool developmentRun;
    bool panelOpen;
    bool starts;
};

class WorkKey : public backpack_test::Backpack, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WorkKey, shouldStartTheIdleJobsOnlyInADevelopmentRunWithTheDetailPanelOpen) {
    const KeyCase& c = GetParam();
    // Set before the boot, so that start-up itself already belongs to the chosen kind of run.
    developmentRun_ = c.developmentRun;
    WriteItemSave();
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    GameWorkManager& work = *GameWorkManager::KInstance;
    work.UnLockWorkingSystem();
    const std::vector<std::int32_t> idle{2001, 2002};
    // Makes these two jobs idle whatever the save or the unlocking gave them; the other jobs keep
    // their runs, which the count at the end relies on.
    for (std::int32_t id : idle) {
        work.DeleteWorkSaveDataUnit(id);
    }
    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());
    if (c.panelOpen) {
        ASSERT_NO_FATAL_FAILURE(Press(At("EquipmentSlidingCenter/Tile0/Button").c_str()));
        ASSERT_TRUE(Shown("EquipFunPanel/EquipPanel"));
    }
    // Drops the lines of the boot and the panel's opening, so that only what the key press logs
    // can match below.
    log_.Clear();
    engine::Input::QueueKeyDown(engine::KeyCode::A);
    rt_->RunFor(0.1);
    for (std::int32_t id : idle) {
        const auto unit = work.GetWorkSaveDataUnitById(id);
        EXPECT_EQ(unit != nullptr, c.starts) << id;
        if (unit) {
            // The trailing space closes the chapter number: an expected 1 can't match a logged 12.
            EXPECT_TRUE(log_.Contains(fmt::format("{} {} {} ", id, unit->startTime, unit->startChapterLv)));
        }
    }
    // With ten jobs this expects 10 runs after a start and 8 otherwise, so a key press that
    // removed or doubled another job's run would show.
    EXPECT_EQ((*work.GetAllWorkSaveDataUnit())->size(),
              work.workUnitBases.size() - (c.starts ? 0 : idle.size()))
        << "the running jobs keep their runs";
}

// The second and third rows each take one condition away from the first, so each condition is
// shown to be needed.
const KeyCase kKeyCases[] = {
    {"developmentRunPanelOpen", true, true, true},
    {"developmentRunPanelClosed", true, false, false},
    {"normalRun", false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, WorkKey, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EquipFunctionWorkKeyTest, shouldWriteARunAsIdStartChapterAndItsRewards) {
    WorkSaveDataUnit unit;
    unit.workItemId = 2003;
    unit.startTime = 42;
    unit.startChapterLv = 1;
    for (auto [type, id, num] : {std::tuple{WORK_ITEM_REWARD_TYPE::ITEM_REWARD_GOLD, 0, 5},
                                 std::tuple{WORK_ITEM_REWARD_TYPE::ITEM_REWARD_EQ_TETTER, 2001, 2}}) {
        auto reward = std::make_shared<WorkItemReward>();
        reward->workRewardType = type;
        reward->rewardId = id;
        reward->rewardNum = num;
        unit.workItemRewards->push_back(reward);
    }
    // Each reward is written as type:id:number with the type as its numeric value, and rewards are
    // joined by "||": five gold gives 0:0:5, two of item 2001 give 2:2001:2.
    EXPECT_EQ(EquipFunctionWorkKey::RunText(unit), "2003 42 1 0:0:5||2:2001:2");
}

}  // namespace
