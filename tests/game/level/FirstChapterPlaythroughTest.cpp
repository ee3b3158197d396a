// The first chapter played end to end as shipped, on a fresh save, through the real frame loop: the
// in-level screens announce the level tables' map for level 1 and choose the default gun, which starts
// the run on the chapter's own patterns; the player taps the joystick at enemies close ahead, reads a
// level's dialog on, picks a skill at each level-up and a pair weapon on its panel when offered. Every wave
// of every level spawns; each level but the last finishes in order with the index of the level that follows;
// clearing the boss level ends the chapter, then the game-finish display reports success.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/level/LevelSettingManager.h"
#include "tests/game/level/FirstChapterRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace EventDefine;

constexpr std::int32_t kLevels = 5;
constexpr double kLevelBound = 60.0;  // seconds of frames a level may take before the run counts as stalled

class FirstChapterPlaythrough : public first_chapter_test::FirstChapterRun {
protected:
    void SetUp() override {
        FirstChapterRun::SetUp();
        Listen();
    }
    void TearDown() override {
        for (const std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        FirstChapterRun::TearDown();
    }

    // Waves fully spawned, as (level from 1, wave) from the spawner's log.
    static std::set<std::pair<std::int32_t, std::int32_t>> SpawnedWaves(const engine::LogCapture& _kLog) {
        static const std::string kMark = "这一波生成完成:第";
        static const std::string kLevelEnd = "关，第";
        std::set<std::pair<std::int32_t, std::int32_t>> out;
        for (const engine::LogLine& l : _kLog.Lines()) {
            const auto at = l.text.find(kMark);
            if (at == std::string::npos) {
                continue;
            }
            const auto mid = l.text.find(kLevelEnd, at);
            if (mid == std::string::npos) {
                continue;
            }
            const std::int32_t level = std::stoi(l.text.substr(at + kMark.size()));
            const std::int32_t wave = std::stoi(l.text.substr(mid + kLevelEnd.size()));
            out.emplace(level, wave);
        }
        return out;
    }

    // Waves each level of the first chapter lists, as (level from 1, wave).
    static std::set<std::pair<std::int32_t, std::int32_t>> TableWaves(const CChapterUnit& _kChapter) {
        std::set<std::pair<std::int32_t, std::int32_t>> out;
        for (const CLevelUnit& level : _kChapter.kTotalLevelUnit.value_or(std::vector<CLevelUnit>{})) {
            for (const EnemyWavesUnit& w : level.enemyIndexUnits.value_or(std::vector<EnemyWavesUnit>{})) {
                out.emplace(level.iIndex + 1, w.levelEnemyWaves);
            }
        }
        for (const CLevelObstacleUint& level :
             _kChapter.kObstacleLevelUint.value_or(std::vector<CLevelObstacleUint>{})) {
            for (const ObstacleWavesUnit& w :
                 level.ObstacleIndexUnits.value_or(std::vector<ObstacleWavesUnit>{})) {
                out.emplace(level.iIndex + 1, w.levelObstacleWaves);
            }
        }
        return out;
    }

    std::vector<std::int32_t> starts;      // E_LevelStartEvent
    std::vector<std::int32_t> finishes;    // E_FinishSingleLevel
    std::vector<std::string> order;        // the chapter's end, in order
    std::vector<bool> gameFinishes;        // E_GameFinishDisplayEvent
    std::vector<std::int32_t> killAllsIn;  // the level a checkpoint finish killed everything in

private:
    void Listen() {
        ids_.push_back(EventManager::Register<E_LevelStartEvent>(
            [this](E_LevelStartEvent e) { starts.push_back(e.currentLevel); }));
        ids_.push_back(EventManager::Register<E_FinishSingleLevel>(
            [this](E_FinishSingleLevel e) { finishes.push_back(e.CurrentLevelInex); }));
        ids_.push_back(EventManager::Register<E_KillAllEnemies>(
            [this](E_KillAllEnemies) { killAllsIn.push_back(starts.empty() ? -1 : starts.back()); }));
        ids_.push_back(EventManager::Register<E_ChapterFinish>(
            [this](E_ChapterFinish) { order.emplace_back("chapter"); }));
        ids_.push_back(EventManager::Register<E_GameFinishDisplayEvent>([this](E_GameFinishDisplayEvent e) {
            order.emplace_back("game");
            gameFinishes.push_back(e.isSucorFail);
        }));
    }
    std::vector<std::uint64_t> ids_;
};

TEST_F(FirstChapterPlaythrough, shouldPlayEveryLevelOfTheFirstChapterToItsEndOnTheTablesAndPatterns) {
    engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(StandOnTheFirstMap());
    LevelSettingManager* tables = LevelSettingManager::KInstance;
    ASSERT_NE(tables, nullptr);
    const LevelSettingManager::ChapterPtr chapter = tables->CurrentChapter();
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->kChapterId, 0);
    ASSERT_EQ(tables->GetChapterLevelMaxCountById(0), kLevels);

    EXPECT_EQ(screens.announcedPatterns, std::vector<std::string>{first_chapter_test::kChapterStartPattern});
    engine::GameObject* born = engine::GameObject::FindWithTag("MapTagPlayerBornPostion");
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(born->transform()->Parent()->Name(), first_chapter_test::kChapterStartPattern)
        << "born on the chapter's pattern";
    ASSERT_TRUE(PlayUntil(3.0, [this] { return !starts.empty(); })) << "the gun starts level 1";
    EXPECT_EQ(screens.gunsChosen, 1);

    ASSERT_NO_FATAL_FAILURE(StartTheRun());

    for (std::int32_t level = 0; level < kLevels - 1; ++level) {
        ASSERT_TRUE(PlayUntil(kLevelBound,
                              [this, level] {
                                  return static_cast<std::int32_t>(finishes.size()) > level ||
                                         !gameFinishes.empty();
                              }))
            << "level " << level + 1 << " stalled: " << SpawnerState();
        ASSERT_TRUE(gameFinishes.empty()) << "the run ended in level " << level + 1 << ": " << SpawnerState();
    }
    ASSERT_TRUE(PlayUntil(kLevelBound, [this] { return !gameFinishes.empty(); }))
        << "the boss level stalled: " << SpawnerState();

    EXPECT_EQ(finishes, (std::vector<std::int32_t>{1, 2, 3, 4})) << "each level in order, naming the next";
    EXPECT_EQ(starts, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(order, (std::vector<std::string>{"chapter", "game"}));
    EXPECT_EQ(gameFinishes, std::vector<bool>{true}) << SpawnerState();
    EXPECT_EQ(SpawnedWaves(log), TableWaves(*chapter)) << "every wave of every level spawned";
    EXPECT_EQ(std::count(killAllsIn.begin(), killAllsIn.end(), kLevels - 1), 0)
        << "the boss level, the chapter's last, ends only by clearing";
    EXPECT_GE(screens.skillsPicked, 1) << "the gold of the run bought a level-up";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "计算撞墙距离失败"))
        << "the moving barriers find the patterns' stop walls";
    for (const engine::LogLine& l : log.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
}

}  // namespace
