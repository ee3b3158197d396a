// The checkpoint start in chapter 0 once the save has reached a checkpoint: the panel replaces the map
// announcement on entry; its jump announces the checkpoint level's map behind the mask and, after the
// gun, replays the character's level-ups as skill offers 0.5 s apart until the checkpoint's level, then
// hands over to the level; its close starts the first level without any replay.
#include "core/data/SaveLoadData.h"
#include "core/data/save/CBreakThroughModeData.h"
#include "core/data/save/cGameSaveData.h"
#include "screens/UILoading.h"
#include "screens/inlevel/UICheckStartLevelPanel.h"
#include "tests/screens/inlevel/InLevelScreensFixture.h"

namespace {

using namespace EventDefine;

// Map lookups, the checkpoint event and the level start count from 0, so the checks below use
// kCheckpointLevel - 1, which is 1.
constexpr std::int32_t kCheckpointLevel = 2;  // 1-based level number, the last of the shortest chapter

class CheckpointStart : public InLevelScreens {
protected:
    // Enters with checkpoints at levels 1 and 2 (the latter at character level `_iMcLv`) and a saved
    // best level past both.
    void EnterWithACheckpoint(std::int32_t _iMcLv) {
        // Tables and save are changed in the function handed to Boot, because the entry into the
        // chapter decides whether the panel opens.
        ASSERT_NO_FATAL_FAILURE(Boot([_iMcLv] {
            LevelSettingManager* tables = LevelSettingManager::KInstance;
            tables->busedLevelJump = true;
            // Each pair holds a level number counted from 1 and the character level to replay
            // there; for _iMcLv = 3 the list is {1, 1}, {2, 3}.
            tables->CurrentChapter()->kChioseStartLevelInit =
                std::vector<ChioseStartLevelInit>{{1, 1}, {kCheckpointLevel, _iMcLv}};
            SaveLoadData::kInstance->MyGameSaveData()
                ->cBreakThroughModeData->GetChapterPlayingRecordByChapterID(0)
                ->iFinishedLevel = 4;
        }));
        rt->Step();
        ASSERT_TRUE(Shown("UICheckStartLevel"));
        EXPECT_TRUE(announcedMaps.empty()) << "the panel starts the level";
        EXPECT_TRUE(Shown("UIHUD"));
        EXPECT_FALSE(UILoading::Instance()->SelfActived()) << "the loading screen gives way to the choice";
        // Of the two checkpoints the button offers the later one, and it shows the number counted
        // from 1.
        EXPECT_EQ(Panel("UICheckStartLevel/SelectPanel/JumpButton/LevelIndexText")
                      ->GetComponent<engine::Text>()
                      ->GetText(),
                  "前往第2关");
    }
    // Takes an index counted from 0 and reads the live level tables, so it can be called only
    // after Boot.
    static std::string MapOf(std::int32_t _iLevelIndex) {
        return LevelSettingManager::KInstance->GetCurrentMapPattern(_iLevelIndex)->kMapPatternPrefabName;
    }
};

// The number of offers is given apart from the character level because they differ at level 0,
// which still makes one offer.
struct ReplayCase {
    const char* name;
    std::int32_t mcLv;
    int offers;
};

class CheckpointReplay : public CheckpointStart, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(CheckpointReplay, shouldReplayTheLevelUpsOfTheCheckpointThenStartItsLevel) {
    const ReplayCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterWithACheckpoint(c.mcLv));
    ASSERT_TRUE(Press("UICheckStartLevel/SelectPanel/JumpButton"));
    // Exactly one event is expected, carrying the level index counted from 0 and the checkpoint's
    // character level.
    EXPECT_EQ(checkpointStarts,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{kCheckpointLevel - 1, c.mcLv}}));
    EXPECT_EQ(announcedMaps, std::vector<std::string>{MapOf(kCheckpointLevel - 1)});
    // The flag is on from the jump until the last pick, and is checked to be off again at the end.
    EXPECT_TRUE(LevelSettingManager::KInstance->ChoiseStartCheckLeveling);
    EXPECT_FALSE(Shown("UICheckStartLevel/SelectPanel"));
    EXPECT_TRUE(Shown("UICheckStartLevel/MaskPanel"));

    ASSERT_TRUE(StepUntilTheMapIsLoaded());
    StepFor(0.6);
    EXPECT_FALSE(Shown("UICheckStartLevel/MaskPanel")) << "the mask goes half a second after the map";
    EXPECT_TRUE(Shown("UICheckStartLevel"));
    // About 1.1 s after the map the gun is equipped but no skill has been offered; the next 0.6 s
    // bring the first offer.
    StepFor(0.5);
    ASSERT_EQ(gunPicks.size(), 1u) << "the fresh save's default gun";
    EXPECT_EQ(startKeys, 0) << "the run waits for the replay";
    EXPECT_TRUE(levelStarts.empty());
    StepFor(0.6);
    ASSERT_EQ(levelUpOffers, 1);
    EXPECT_TRUE(Shown("UISkillSelect"));

    // Each pick triggers the next offer half a second later: after 0.4 s the count is unchanged,
    // after 0.6 s it has grown by one. With three offers, picks 1 and 2 lead to offers 2 and 3,
    // and pick 3 ends the replay.
    for (int pick = 1; pick <= c.offers; ++pick) {
        EventManager::Call(E_SelectPowerUpInCkeakStartLevel(true));  // as the skill manager sends a pick
        if (pick == c.offers) {
            break;
        }
        StepFor(0.4);
        EXPECT_EQ(levelUpOffers, pick) << "not before half a second";
        StepFor(0.2);
        EXPECT_EQ(levelUpOffers, pick + 1);
    }
    // The hand-over after the last pick needs no half second; two frames are enough.
    rt->Step();
    rt->Step();
    EXPECT_EQ(levelUpOffers, c.offers);
    // Every offer carries the checkpoint's character level and not a rising count: level 3 gives
    // 3, 3, 3 and level 0 a single 0.
    EXPECT_EQ(levelUpLevels, std::vector<std::int32_t>(static_cast<std::size_t>(c.offers), c.mcLv));
    EXPECT_EQ(checkpointFinishes, 1);
    EXPECT_FALSE(LevelSettingManager::KInstance->ChoiseStartCheckLeveling);
    EXPECT_FALSE(Shown("UICheckStartLevel"));
    // ActiveSelf reads the child's own flag, which can be on while the panel above it is closed.
    EXPECT_TRUE(Panel("UICheckStartLevel/SelectPanel")->ActiveSelf()) << "ready for the next use";
    EXPECT_TRUE(Panel("UICheckStartLevel/MaskPanel")->ActiveSelf());
    // The counter ends at 1 in every case, however many offers were made.
    EXPECT_EQ(UICheckStartLevelPanel::Instance()->selectTimes, 1);
    EXPECT_EQ(startKeys, 1);
    EXPECT_EQ(levelStarts, std::vector<std::int32_t>{kCheckpointLevel - 1});
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckpointReplay,
                         ::testing::Values(ReplayCase{"characterLevelThree", 3, 3},
                                           ReplayCase{"characterLevelOne", 1, 1},
                                           ReplayCase{"characterLevelZero", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckpointStart, shouldStartTheFirstLevelWithoutReplayWhenClosed) {
    // With character level 3 a replay would make three offers, so the zero at the end shows that
    // closing skips it.
    ASSERT_NO_FATAL_FAILURE(EnterWithACheckpoint(3));
    ASSERT_TRUE(Press("UICheckStartLevel/SelectPanel/CloseButton"));
    EXPECT_EQ(announcedMaps, std::vector<std::string>{MapOf(0)});
    EXPECT_TRUE(checkpointStarts.empty());
    ASSERT_TRUE(StepUntilTheMapIsLoaded());
    StepFor(0.5);
    EXPECT_FALSE(Shown("UICheckStartLevel")) << "closed 0.4 s after the map";
    StepFor(0.7);
    EXPECT_EQ(gunPicks.size(), 1u);
    EXPECT_EQ(startKeys, 1);
    EXPECT_EQ(levelStarts, std::vector<std::int32_t>{0});
    // Twice the gap between offers, so a replay that had wrongly begun would show by now.
    StepFor(1.0);
    EXPECT_EQ(levelUpOffers, 0);
}

}  // namespace
