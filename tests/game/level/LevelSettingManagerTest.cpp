// The level tables' manager against a real save layer: its chapter ids make the new save's chapter
// records, the save's load unlocks chapters by progress, and the level-count, unlock, map and
// checkpoint answers; it is the save's chapter table exactly while it lives.
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/CBreakThroughModeData.h"
#include "core/data/save/ChapterTable.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/level/LevelSettingManager.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::LogLevel;

// A chapter whose last listed enemy and obstacle levels have these indices (none for -1).
std::shared_ptr<CChapterUnit> Chapter(std::int32_t _iId, std::int32_t _iLastEnemy = -1,
                                      std::int32_t _iLastObstacle = -1) {
    auto chapter = std::make_shared<CChapterUnit>();
    chapter->kChapterId = _iId;
    // Only index 0 and the last index are listed, so the list has gaps: with a last index of 4 it
    // holds two entries. A level count must therefore come from the indices, not from the size of
    // the list.
    for (const std::int32_t index : {0, _iLastEnemy}) {
        if (_iLastEnemy >= 0) {
            chapter->kTotalLevelUnit->push_back(CLevelUnit{});
            chapter->kTotalLevelUnit->back().iIndex = index;
        }
    }
    // A single entry is enough here: chapter 13 lists just obstacle level 1 and still counts as 2
    // levels.
    if (_iLastObstacle >= 0) {
        chapter->kObstacleLevelUint->push_back(CLevelObstacleUint{});
        chapter->kObstacleLevelUint->back().iIndex = _iLastObstacle;
    }
    return chapter;
}

class LevelTablesFixture : public save_file_test::SaveDirFixture {
protected:
    // The order matters: the save directory comes first, then the runtime that holds the
    // components, then the tables. The save itself is left to LoadSave, because a new save takes
    // its chapter records from the tables' ids and so needs the list filled before.
    void SetUp() override {
        SaveDirFixture::SetUp();
        rt_ = std::make_unique<engine::HeadlessRuntime>();
        engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
        tables = engine::GameObject::Create("LevelTables")->AddComponent<LevelSettingManager>();
        // Three chapters of 7, 3 and 2 levels.
        tables->kChapterUnitList =
            std::vector<std::shared_ptr<CChapterUnit>>{Chapter(11, 4, 6), Chapter(12, 2), Chapter(13, -1, 1)};
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the runtime ends before the save directory fixture is torn
        // down. The tables and save pointers must not be used after this.
        rt_.reset();
        SaveDirFixture::TearDown();
    }
    // Loads (here: creates) the save, which unlocks the chapters the progress allows.
    SaveLoadData* LoadSave() {
        save = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
        save->LoadGameSaveData();
        return save;
    }
    // Writes the best level straight into the save's record in memory. It needs LoadSave first and
    // the id of a chapter that has a record, as the answer is used without a check. Unlock flags
    // do not follow until SetChapterUnLockState runs.
    void SetFinished(std::int32_t _iId, std::int32_t _iLevel) {
        save->MyGameSaveData()
            ->cBreakThroughModeData->GetChapterPlayingRecordByChapterID(_iId)
            ->iFinishedLevel = _iLevel;
    }
    // Takes the position in the list from 0, not the chapter id. The list holds shared pointers,
    // so a reference from here stays good when another chapter is pushed.
    CChapterUnit& At(std::size_t _i) { return *(*tables->kChapterUnitList)[_i]; }

    std::unique_ptr<engine::HeadlessRuntime> rt_;
    LevelSettingManager* tables = nullptr;
    SaveLoadData* save = nullptr;
};

TEST_F(LevelTablesFixture, shouldGiveTheNewSaveOneChapterRecordPerChapterInListOrder) {
    EXPECT_EQ(tables->ChapterIdList(), (std::vector<std::int32_t>{11, 12, 13}));
    LoadSave();
    ASSERT_TRUE(save->LoadFinishedFirstCreateSaveData());
    const auto& records = save->MyGameSaveData()->cBreakThroughModeData->kAllBreakThroughChapterPlayingRecord;
    ASSERT_TRUE(records);
    std::vector<std::int32_t> ids;
    for (const auto& record : *records) {
        ids.push_back(record->iChapterID);
        // A record starts at -1, which keeps a chapter never played apart from a stored 0.
        EXPECT_EQ(record->iFinishedLevel, -1);
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{11, 12, 13}));
    // The load unlocked the first chapter only: nothing has been played.
    EXPECT_TRUE(At(0).UnLock);
    EXPECT_FALSE(At(1).UnLock);
    EXPECT_EQ(tables->GetCurrentUnLockMaxChapterIndex(), 1);
    EXPECT_EQ(tables->GetChapter(), 11);
}

TEST_F(LevelTablesFixture, shouldUnlockAChapterOnceTheOneBeforeReachedItsLevelCountAndNeverLockAgain) {
    LoadSave();
    // Chapter 11 has levels 0 to 6, that is 7 levels. A saved 6 is one short, and 7 opens the next
    // chapter.
    SetFinished(11, 6);
    tables->SetChapterUnLockState();
    EXPECT_FALSE(At(1).UnLock) << "6 of 7 levels";
    SetFinished(11, 7);
    // Both records are raised before one call, so a single pass must go down the whole list: 7 of
    // 7 in chapter 11 opens chapter 12, and 3 of 3 in chapter 12 opens chapter 13.
    SetFinished(12, 3);
    tables->SetChapterUnLockState();
    EXPECT_TRUE(At(1).UnLock);
    EXPECT_TRUE(At(2).UnLock);
    EXPECT_EQ(tables->GetCurrentUnLockMaxChapterIndex(), 3) << "all unlocked: the chapter count";
    EXPECT_EQ(tables->GetChapter(), 13);
    // The record falls back below the limit, yet the pass leaves the open chapter open.
    SetFinished(11, 0);
    tables->SetChapterUnLockState();
    EXPECT_TRUE(At(1).UnLock);
    tables->bUsedChapterLock = false;
    // Closed by hand, since the pass above does not close a chapter that is already open.
    At(2).UnLock = false;
    tables->SetChapterUnLockState();
    EXPECT_TRUE(At(2).UnLock) << "no lock: every chapter opens";
}

TEST_F(LevelTablesFixture, shouldCountLevelsOverTheEnemyAndObstacleLists) {
    // The count by id is the highest index of both lists plus one: chapter 11 has a last enemy
    // level 4 and a last obstacle level 6, so 6 + 1 = 7. An unknown id counts as 0.
    EXPECT_EQ(tables->GetChapterLevelMaxCountById(11), 7);
    EXPECT_EQ(tables->GetChapterLevelMaxCountById(12), 3);
    EXPECT_EQ(tables->GetChapterLevelMaxCountById(13), 2) << "obstacle levels count too";
    EXPECT_EQ(tables->GetChapterLevelMaxCountById(99), 0);
    EXPECT_EQ(tables->GetCurrentChapterLevelMaxCount(), 0) << "no chapter yet";
    tables->SetCurrentChapter(0);
    // Mind the difference by one: for the same chapter this answers 6, the highest level index,
    // where the question by id answers 7. It also gives 0 both without a current chapter and for
    // one without levels.
    EXPECT_EQ(tables->GetCurrentChapterLevelMaxCount(), 6);
    tables->kChapterUnitList->push_back(Chapter(14));
    tables->SetCurrentChapter(3);
    EXPECT_EQ(tables->GetCurrentChapterLevelMaxCount(), 0) << "a chapter without levels";
}

TEST_F(LevelTablesFixture, shouldKeepTheIdOfTheLastChapterThatExistedWhenAnIndexHasNone) {
    EXPECT_EQ(tables->CurrentChapter(), nullptr);
    EXPECT_EQ(tables->CurrentSceneChapterId(), -1);
    tables->SetCurrentChapter(1);
    EXPECT_EQ(tables->CurrentChapter()->kChapterId, 12);
    EXPECT_EQ(tables->CurrentSceneChapterId(), 12);
    // An index past the list is stored as it is and there is no current chapter, but the scene's
    // chapter id keeps the 12 of the last chapter found. The two answers can therefore disagree.
    tables->SetCurrentChapter(5);
    EXPECT_EQ(tables->ChapterIndex(), 5);
    EXPECT_EQ(tables->CurrentChapter(), nullptr) << "past the list: none, never out of range";
    EXPECT_EQ(tables->CurrentSceneChapterId(), 12);
    // Despite its name it takes the position counted from 1, not kChapterId: 3 gives the third
    // chapter, whose id is 13, and both 0 and 4 fall outside the list of three.
    EXPECT_EQ(tables->GetChapterUnitById(0), nullptr);
    EXPECT_EQ(tables->GetChapterUnitById(3)->kChapterId, 13);
    EXPECT_EQ(tables->GetChapterUnitById(4), nullptr);
}

TEST_F(LevelTablesFixture, shouldAnswerTheDefaultMapAndRepairAStoredPatternWithoutBackground) {
    tables->SetCurrentChapter(0);
    auto stored = std::make_shared<ClevelMapPattern>();
    // Gives a pattern name and no background, so the entry is incomplete and its own name must
    // give way to the default too.
    stored->kMapPatternPrefabName = "Custom";
    At(0).kChapterMapPatterns->push_back(CChapterMapPattern{0, stored});
    // An entry can exist without a pattern. That also falls back to the default.
    At(0).kChapterMapPatterns->push_back(CChapterMapPattern{1, nullptr});
    {
        // The block ends this capture before the next one starts, so the warning of the -1 lookup
        // does not reach the checks below.
        engine::LogCapture log(false);
        const auto fallback = tables->GetCurrentMapPattern(-1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "获取地图配置错误!! :-1 ,使用默认配置"));
        EXPECT_EQ(fallback->kMapPatternPrefabName, "MAP_F_01");
        EXPECT_EQ(fallback->kMapBGPrefabName, "MapBGSection");
        EXPECT_TRUE(tables->GetCurrentMapPattern(2));
    }
    engine::LogCapture log(false);
    EXPECT_EQ(tables->GetCurrentMapPattern(1)->kMapPatternPrefabName, "MAP_F_01") << "no pattern stored";
    // The repair is made on the stored object itself and the same pointer is handed out. Everyone
    // who holds it sees the default names, and the name Custom is gone for good.
    EXPECT_EQ(tables->GetCurrentMapPattern(0), stored);
    EXPECT_EQ(stored->kMapPatternPrefabName, "MAP_F_01") << "both names replaced, and it stays so";
    EXPECT_EQ(stored->kMapBGPrefabName, "MapBGSection");
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

// One saved best level and the checkpoint it should give. A missing record is a case of its own,
// apart from a record that still stands at -1.
struct CheckpointCase {
    const char* name;
    std::optional<std::int32_t> finished;  // saved best level, none: the chapter has no record
    std::int32_t expected;                 // checkLevelIndex of the answer
    bool canJump;
};

class LevelTablesCheckpoint : public LevelTablesFixture,
                              public ::testing::WithParamInterface<CheckpointCase> {};

TEST_P(LevelTablesCheckpoint, shouldOfferTheLatestCheckpointTheSavedBestReaches) {
    const CheckpointCase& c = GetParam();
    // Each entry pairs a level index with the mcLv that goes with it. A best of 7 reaches 1 and 5
    // but not 10, so the answer is {5, 3}. A best of 0 or -1 reaches none, so the answer is a
    // fresh {1, 1} and no jump is offered.
    At(0).kChioseStartLevelInit = std::vector<ChioseStartLevelInit>{{1, 1}, {5, 3}, {10, 6}};
    tables->busedLevelJump = true;
    LoadSave();
    if (c.finished) {
        SetFinished(11, *c.finished);
        tables->SetCurrentChapter(0);
    } else {
        // Added after the save was made, so chapter 77 has no record. It gets the same checkpoints
        // as the first chapter, which leaves the missing record as the one thing that decides the
        // answer.
        tables->kChapterUnitList->push_back(Chapter(77));
        tables->SetCurrentChapter(3);
        At(3).kChioseStartLevelInit = At(0).kChioseStartLevelInit;
    }
    engine::LogCapture log(false);
    // The 99 lies past the last checkpoint, yet a best of 7 still gives 5 and not 10: the saved
    // best decides, not the argument.
    const ChioseStartLevelInit choice = tables->GetCheckLevelInit(99);
    EXPECT_EQ(choice.checkLevelIndex, c.expected);
    EXPECT_EQ(choice.mcLv, c.expected == 5 ? 3 : 1);
    EXPECT_EQ(tables->CanJumpCheckStartLevel(), c.canJump);
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, LevelTablesCheckpoint,
                         ::testing::Values(CheckpointCase{"bestSevenGivesFive", 7, 5, true},
                                           CheckpointCase{"bestZeroGivesANewFirst", 0, 1, false},
                                           CheckpointCase{"neverPlayedGivesANewFirst", -1, 1, false},
                                           CheckpointCase{"noSavedRecordGivesANewFirst", std::nullopt, 1,
                                                          false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LevelTablesFixture, shouldRefuseTheCheckpointJumpWhenSwitchedOffOrWithoutCheckpoints) {
    tables->SetCurrentChapter(0);
    engine::LogCapture log(false);
    EXPECT_FALSE(tables->CanJumpCheckStartLevel());
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    // With the switch on, the empty checkpoint list is what refuses the jump, and it is logged as
    // an error in the tables.
    tables->busedLevelJump = true;
    EXPECT_FALSE(tables->CanJumpCheckStartLevel());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "关卡检查点配置错误！！没有关卡检查点配置"));
}

TEST_F(LevelTablesFixture, shouldFollowTheCheckpointChoiceEvents) {
    // The flag spans the time between the two events: the choice raises it and the finish event
    // lowers it. No call on the manager is needed.
    EventManager::Call(EventDefine::E_ChoiceStartCheckLevel(2, 3));
    EXPECT_TRUE(tables->ChoiseStartCheckLeveling);
    EventManager::Call(EventDefine::E_ChoiceStartCheckLevelFinish());
    EXPECT_FALSE(tables->ChoiseStartCheckLeveling);
}

TEST_F(LevelTablesFixture, shouldNameEachEnemyTemplateOfAChapterOnceAndNoneWithoutTheEnemyTable) {
    // The list mixes enemy ids with the obstacle id 5001, as a read of the wave table leaves it.
    At(1).TotalGenerateIdList = std::vector<std::int32_t>{1001, 5001, 1002, 1003};
    // The stale entry shows that the output list is emptied even when there is nothing to put in.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(tables->GetDstGameLevelNeedEnemyPrefabNames(&names, 12), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(tables->GetEnemyIniByID(1001), nullptr);
    std::vector<std::shared_ptr<cEnemyIniUnit>> enemies;
    // Id 1001 stands here twice and its first row wins, so Other never appears. Ids 1001 and 1003
    // share the template Grunt, which is named once. The answer is therefore Grunt and Archer, in
    // the order of the chapter's ids.
    for (const auto& [id, name] : std::vector<std::pair<int, const char*>>{
             {1001, "Grunt"}, {1002, "Archer"}, {1003, "Grunt"}, {1001, "Other"}}) {
        enemies.push_back(std::make_shared<cEnemyIniUnit>());
        enemies.back()->iID = id;
        enemies.back()->kPrefabName = name;
    }
    engine::LogCapture log(false);
    tables->MyEnemyIni = std::make_shared<cIniUnitWrap<cEnemyIniUnit>>(&enemies);
    EXPECT_EQ(tables->GetDstGameLevelNeedEnemyPrefabNames(&names, 12), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Grunt", "Archer"})) << "obstacle ids add nothing";
    EXPECT_EQ(tables->GetDstGameLevelNeedEnemyPrefabNames(&names, 99), 0);
    // Without an output list the call answers 0 instead of writing.
    EXPECT_EQ(tables->GetDstGameLevelNeedEnemyPrefabNames(nullptr, 12), 0);
}

TEST_F(LevelTablesFixture, shouldBeTheSavesChapterTableExactlyWhileItLives) {
    // The save layer reaches the tables through this link as a plain ChapterTable, so the link
    // must point to the living manager and be empty once it is gone.
    EXPECT_EQ(UpwardLink<ChapterTable>::Get(), tables);
    EXPECT_EQ(LevelSettingManager::KInstance, tables);
    engine::Destroy(tables->gameObject());
    // The links are checked after a step, which gives the destruction its turn. The tables pointer
    // must not be followed from here on.
    rt_->Step();
    EXPECT_EQ(UpwardLink<ChapterTable>::Get(), nullptr);
    EXPECT_EQ(LevelSettingManager::KInstance, nullptr);
}

}  // namespace
