// The first chapter played end to end as shipped, on a fresh save, through the real frame loop: the
// level tables' map for level 1 is announced, the character runs on the chapter's own patterns from the
// start key on, taps the joystick at enemies close ahead, and the stand-in screens pick the gun, a skill
// at each level-up and a pair weapon when offered. Every wave of every level spawns; each level but the
// last finishes in order with the index of the level that follows; clearing the boss level ends the
// chapter, then the game-finish display reports success.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"
#include "tests/game/level/InLevelScreensStandIn.h"
#include "tests/game/player/ChapterStick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace EventDefine;

constexpr const char* kChapterStartPattern = "MAP_S_01";
constexpr std::int32_t kLevels = 5;
constexpr double kLevelBound = 60.0;  // seconds of frames a level may take before the run counts as stalled
constexpr float kTapReach = 8.0f;     // an enemy this close ahead draws a tap
constexpr int kTapEvery = 20;         // frames between taps
constexpr int kTapFrames = 5;         // a tap's press, hold and release

class FirstChapterPlaythrough : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        Listen();
    }
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
        }
        for (const std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        SaveDirFixture::TearDown();
    }

    // One frame of play: the screens' choices, the player's taps, then the frame.
    void Frame() {
        screens.Tick();
        if (stick && frame_ % kTapEvery == 0 && AnEnemyCloseAhead()) {
            stick->Tap(*rt);
            frame_ += kTapFrames;
            return;
        }
        rt->Step();
        ++frame_;
    }
    bool PlayUntil(double _fSeconds, const std::function<bool()>& _kDone) {
        const std::int64_t frames = static_cast<std::int64_t>(_fSeconds * 60.0);
        const std::int64_t until = frame_ + frames;
        while (frame_ < until) {
            if (_kDone()) {
                return true;
            }
            Frame();
        }
        return _kDone();
    }

    static bool AnEnemyCloseAhead() {
        const RoleBodyShellMain* hero = CurrentCharacter();
        EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
        if (!hero || !enemies) {
            return false;
        }
        const engine::Vec3 at = hero->MyLogicPostion();
        for (const auto& ref : enemies->kMyUsingObject) {
            const EnemyRoleBase* e = ref.Get();
            if (e && e->fHPCurrent > 0 && e->MyLogicPos().z > at.z - 1.0f &&
                e->MyLogicPos().z < at.z + kTapReach) {
                return true;
            }
        }
        return false;
    }

    // What the spawner is doing, for a stall's message.
    static std::string SpawnerState() {
        const SceneGenEnemyStateRunningBase* running = SceneGenEnemyStateRunningBase::Instance();
        const RoleBodyShellMain* hero = CurrentCharacter();
        EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
        std::string s;
        if (running) {
            s += "level " + std::to_string(running->iCurrentIndex) + ", waves queued " +
                 std::to_string(running->iCurrentLevelGeneratedTotalTimes) + " of " +
                 std::to_string(running->CurrentLevelMaxWaves) + ", wave enemies " +
                 std::to_string(running->curentMainEnemyList.size()) + ", obstacles " +
                 std::to_string(running->currentObstacleList.size());
        }
        if (enemies) {
            s += ", live enemies " + std::to_string(enemies->ExistAliveEnemyNum());
        }
        if (hero) {
            s += ", character z " + std::to_string(hero->MyLogicPostion().z) + " hp " +
                 std::to_string(hero->fCurrentHP) + (hero->RunStarted ? " running" : " standing");
        }
        return s;
    }

    // Waves fully spawned, as (level from 1, wave) from the spawner's log.
    std::set<std::pair<std::int32_t, std::int32_t>> SpawnedWaves(const engine::LogCapture& _kLog) const {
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

    std::unique_ptr<engine::HeadlessRuntime> rt;
    InLevelScreensStandIn screens;
    std::unique_ptr<ChapterStick> stick;
    std::vector<std::int32_t> starts;    // E_LevelStartEvent
    std::vector<std::int32_t> finishes;  // E_FinishSingleLevel
    std::vector<std::string> order;      // the chapter's end, in order
    std::vector<bool> gameFinishes;      // E_GameFinishDisplayEvent
    std::int64_t frame_ = 0;

private:
    void Listen() {
        ids_.push_back(EventManager::Register<E_LevelStartEvent>(
            [this](E_LevelStartEvent e) { starts.push_back(e.currentLevel); }));
        ids_.push_back(EventManager::Register<E_FinishSingleLevel>(
            [this](E_FinishSingleLevel e) { finishes.push_back(e.CurrentLevelInex); }));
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
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(*rt));
    LevelSettingManager* tables = LevelSettingManager::KInstance;
    ASSERT_NE(tables, nullptr);
    const LevelSettingManager::ChapterPtr chapter = tables->CurrentChapter();
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->kChapterId, 0);
    ASSERT_EQ(tables->GetChapterLevelMaxCountById(0), kLevels);

    ASSERT_TRUE(PlayUntil(4.0, [] {
        return CurrentCharacter() && CurrentCharacter()->MainPlayerReallyStarted && UILoading::Instance() &&
               !UILoading::Instance()->SelfActived();
    })) << "the character stands on the level's map";
    EXPECT_EQ(screens.announcedPatterns, std::vector<std::string>{kChapterStartPattern});
    engine::GameObject* born = engine::GameObject::FindWithTag("MapTagPlayerBornPostion");
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(born->transform()->Parent()->Name(), kChapterStartPattern) << "born on the chapter's pattern";
    ASSERT_TRUE(PlayUntil(1.0, [this] { return !starts.empty(); })) << "the gun starts level 1";
    EXPECT_EQ(screens.gunsChosen, 1);

    RoleBodyShellMain* hero = CurrentCharacter();
    ASSERT_NO_FATAL_FAILURE(PressTheStartKey(*rt, *hero));
    stick = std::make_unique<ChapterStick>();

    for (std::int32_t level = 0; level < kLevels - 1; ++level) {
        ASSERT_TRUE(PlayUntil(kLevelBound, [this, level] {
            return static_cast<std::int32_t>(finishes.size()) > level || !gameFinishes.empty();
        })) << "level " << level + 1 << " stalled: " << SpawnerState();
        ASSERT_TRUE(gameFinishes.empty()) << "the run ended in level " << level + 1 << ": " << SpawnerState();
    }
    ASSERT_TRUE(PlayUntil(kLevelBound, [this] { return !gameFinishes.empty(); }))
        << "the boss level stalled: " << SpawnerState();

    EXPECT_EQ(finishes, (std::vector<std::int32_t>{1, 2, 3, 4})) << "each level in order, naming the next";
    EXPECT_EQ(starts, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(order, (std::vector<std::string>{"chapter", "game"}));
    EXPECT_EQ(gameFinishes, std::vector<bool>{true}) << SpawnerState();
    EXPECT_EQ(SpawnedWaves(log), TableWaves(*chapter)) << "every wave of every level spawned";
    EXPECT_GE(screens.skillsPicked, 1) << "the gold of the run bought a level-up";
    for (const engine::LogLine& l : log.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
}

}  // namespace
