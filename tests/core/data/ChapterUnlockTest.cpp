// The chapter unlock rule against a real save layer, with the chapter table a fake installed by the test.
#include "core/data/ChapterRecords.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/CBreakThroughModeData.h"
#include "core/data/save/cGameSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/core/data/save/FakeUpperLinks.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;

constexpr std::int32_t kFirstId = 1001;
constexpr std::int32_t kSecondId = 1002;

// Puts a loaded save and a replaceable chapter table in place, so a test sets only the finished
// levels and the lock switch before it asks a CChapterUnit to decide.
class ChapterUnlockFixture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        chapters_ = std::make_unique<save_file_test::FakeChapterTable>();
        // The ids are set before the save is loaded, and tests then rely on the save having a
        // record for each of them.
        chapters_->ids = [] { return std::vector<std::int32_t>{kFirstId, kSecondId}; };
        rt_ = std::make_unique<engine::HeadlessRuntime>();
        engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
        save_ = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
        save_->LoadGameSaveData();
        SetChapterTable(true);
    }
    void TearDown() override {
        // The runtime and its components go first, while the chapter table they may still ask is
        // there.
        rt_.reset();
        chapters_.reset();
        SaveDirFixture::TearDown();
    }
    // Level counts: 5 levels in the first chapter, 3 in the second, none for other ids.
    void SetChapterTable(bool lockOn) {
        // The switch is captured by value because the function is called long after this parameter
        // is gone.
        chapters_->lock = [lockOn] { return lockOn; };
        chapters_->levelMax = [](std::int32_t id) {
            static const std::map<std::int32_t, std::int32_t> counts{{kFirstId, 5}, {kSecondId, 3}};
            const auto it = counts.find(id);
            // An id that is not in the map counts as a chapter with 0 levels.
            return it == counts.end() ? 0 : it->second;
        };
    }
    // The record is used without a null check, so only ids known to the table when the save was
    // loaded may be passed.
    void SetFinished(std::int32_t id, std::int32_t level) {
        save_->MyGameSaveData()
            ->cBreakThroughModeData->GetChapterPlayingRecordByChapterID(id)
            ->iFinishedLevel = level;
    }

    std::unique_ptr<save_file_test::FakeChapterTable> chapters_;
    std::unique_ptr<engine::HeadlessRuntime> rt_;
    SaveLoadData* save_ = nullptr;
};

// A finished level of -1 stands for a chapter that was never played.
struct UnlockCase {
    const char* name;
    bool lockOn;
    std::int32_t firstFinished;   // saved best level of the first chapter
    std::int32_t secondFinished;  // ... of the second
    std::int32_t index;           // position of the chapter being decided
    std::int32_t previousId;      // id handed in for the chapter before it
    bool unlocked;
};

class ChapterUnlock : public ChapterUnlockFixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ChapterUnlock, shouldUnlockWhenThePreviousChapterIsPlayedToItsLastLevel) {
    const UnlockCase& c = GetParam();
    SetChapterTable(c.lockOn);
    SetFinished(kFirstId, c.firstFinished);
    SetFinished(kSecondId, c.secondFinished);
    CChapterUnit chapter;
    // The chapter is named only by its position; the id is that of the chapter before it, whose
    // record and level count decide.
    chapter.SetCurrentChapterUnLockState(c.index, c.previousId);
    EXPECT_EQ(chapter.UnLock, c.unlocked);
}

// With the lock on, 5 of 5 levels opens the next chapter and 4 of 5 does not. In the row for index
// 2 the second chapter has 3 of its own 3 levels, which is enough although the first chapter has
// 5. With the lock off, even 4242, an id without record or levels, gives an open chapter.
INSTANTIATE_TEST_SUITE_P(Rule, ChapterUnlock,
                         ::testing::ValuesIn(std::vector<UnlockCase>{
                             {"firstChapterAlways", true, -1, -1, 0, kFirstId, true},
                             {"previousAtItsLevelCount", true, 5, -1, 1, kFirstId, true},
                             {"previousOneShort", true, 4, -1, 1, kFirstId, false},
                             {"previousNeverPlayed", true, -1, -1, 1, kFirstId, false},
                             {"countOfThePreviousChapterNotOfTheFirst", true, 0, 3, 2, kSecondId, true},
                             {"previousShortOfItsOwnCount", true, 5, 2, 2, kSecondId, false},
                             {"lockOff", false, -1, -1, 3, 4242, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChapterUnlockFixture, shouldKeepTheChapterLockedWhenTheSaveHasNoRecordOfThePreviousOne) {
    LogCapture log(false);
    CChapterUnit chapter;
    // The table does not list 999, so there is no record to compare; the chapter stays locked and
    // the id appears in a warning, not an error.
    chapter.SetCurrentChapterUnLockState(1, 999);
    EXPECT_FALSE(chapter.UnLock);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "当前章节的存档数据没有找到：999"));
}

// No level is marked as finished here, so the chapter stays open because it was open before, not
// because the rule is met.
TEST_F(ChapterUnlockFixture, shouldNeverLockAgain) {
    CChapterUnit chapter;
    chapter.UnLock = true;
    chapter.SetCurrentChapterUnLockState(1, kFirstId);
    EXPECT_TRUE(chapter.UnLock);
}

TEST_F(ChapterUnlockFixture, shouldLeaveTheChapterAsItIsWithoutTheLevelTableManager) {
    chapters_.reset();
    LogCapture log(false);
    CChapterUnit chapter;
    // Index 0 is used on purpose: the first chapter normally opens without conditions, so a locked
    // result shows that the missing table is noticed before that rule applies.
    chapter.SetCurrentChapterUnLockState(0, kFirstId);
    EXPECT_FALSE(chapter.UnLock);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurrentChapterUnLockState"));
}

TEST_F(ChapterUnlockFixture, shouldKeepLaterChaptersLockedWithoutASaveLayer) {
    // Reset before the new runtime is made, because a plain assignment would build the second one
    // while the first still exists.
    rt_.reset();
    rt_ = std::make_unique<engine::HeadlessRuntime>();  // a run with no save layer
    // Makes sure the old save layer went with its runtime; otherwise the check below would run
    // against a real save.
    ASSERT_EQ(SaveLoadData::kInstance, nullptr);
    LogCapture log(false);
    CChapterUnit chapter;
    chapter.SetCurrentChapterUnLockState(1, kFirstId);
    EXPECT_FALSE(chapter.UnLock);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "存档中没有章节记录"));
    // The same chapter object is decided again, now as the first, so the earlier failure must not
    // have left it unable to open.
    chapter.SetCurrentChapterUnLockState(0, kFirstId);
    EXPECT_TRUE(chapter.UnLock) << "the first chapter needs no save";
}

}  // namespace
