// Chapter 0 with the wave spawner and the checkpoint marker as authored, played on small level tables
// the test writes into the current chapter; the level starts when the test fires the gun-chosen event,
// as the level-start panel does. Records the level-flow events the spawner fires, with the game time at
// which each came.
#pragma once

#include "core/app/ClientApp.h"
#include "core/data/LevelRecords.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/EnemyBornManager.h"
#include "game/level/GameLevelGuideManager.h"
#include "game/level/LevelFightFinishCheckManager.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "game/level/SceneGenEnemyStateWaitting.h"
#include "tests/game/ChapterZeroScenario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wave_spawner_test {

inline constexpr std::int32_t kShooterId = 2001;
inline constexpr std::int32_t kRusherId = 1001;
inline constexpr std::int32_t kGunId = 1011000;

// The born grid stands this far ahead of the character (at z 5) in these tests, so that all its rows
// lie on the course's second stretch of ground (z 55 to 185); its outer columns stand beyond the side
// walls. kGroundCells are the cells on the ground, and a unit's `cell` indexes them.
inline constexpr float kGridAhead = 70.0f;
inline constexpr std::int32_t kGroundCells[] = {1, 2, 3, 6, 7, 8, 11, 12, 13};

inline std::int32_t GroundCell(std::int32_t _iIndex) {
    return kGroundCells[static_cast<std::size_t>(_iIndex)];
}

// One enemy unit: id, born cell (an index into kGroundCells), wait.
struct Unit {
    std::int32_t id = kShooterId;
    std::int32_t cell = 0;
    float wait = 0.0f;
};

inline EnemyWavesUnit Wave(std::int32_t _iNumber, std::vector<Unit> _kUnits, float _fOffset = 0.0f) {
    EnemyWavesUnit wave;
    wave.levelEnemyWaves = _iNumber;
    wave.theWavesCheckPiontOffsetDistance = _fOffset;
    wave.enemyUnits.emplace();
    for (const Unit& u : _kUnits) {
        EnemyUnit unit;
        unit.enemyId = u.id;
        unit.enemyBornSpot = GroundCell(u.cell);
        unit.waitTimeLen = u.wait;
        unit.enemyGrowthUpUnit = std::make_shared<EnemyGrowthUpUnit>();
        unit.enemyGrowthUpUnit->fEnemyGrowth_Hp = 50;
        wave.enemyUnits->push_back(unit);
    }
    return wave;
}

inline CLevelUnit Level(std::int32_t _iIndex, std::vector<EnemyWavesUnit> _kWaves, bool _bBoss = false) {
    CLevelUnit level;
    level.iIndex = _iIndex;
    level.LevelExistBoss = _bBoss ? 1 : 0;
    level.enemyIndexUnits = std::move(_kWaves);
    return level;
}

// An event seen, with the game time (seconds since the test's clock started) at which it came.
struct Seen {
    std::string name;
    std::int32_t value = 0;
    double at = 0.0;
};

class WaveSpawnerScenario : public ChapterZeroScenario {
protected:
    void SetUp() override {
        ChapterZeroScenario::SetUp();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(LevelSettingManager::KInstance, nullptr);
        chapter = LevelSettingManager::KInstance->CurrentChapter();
        ASSERT_NE(chapter, nullptr);
        running = SceneGenEnemyStateRunningBase::Instance();
        waiting = SceneGenEnemyStateWaitting::Instance();
        ASSERT_NE(running, nullptr);
        ASSERT_NE(waiting, nullptr);
        enemies = EnemiesManager::kEnemyManagerInstance();
        ASSERT_NE(enemies, nullptr);
        ASSERT_NE(EnemyBornManager::KInstance, nullptr);
        EnemyBornManager::KInstance->fDistanseOfZForPlayer = kGridAhead;
        // The chapter's authored level dialogs would hold the waves of later levels.
        ASSERT_NE(GameLevelGuideManager::KInstance, nullptr);
        GameLevelGuideManager::KInstance->bUesdLevelGuide = false;
        Listen();
    }
    void TearDown() override {
        for (const std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        ChapterZeroScenario::TearDown();
    }

    // The current chapter's levels become these (no obstacle levels).
    void Tables(std::vector<CLevelUnit> _kLevels) {
        chapter->kTotalLevelUnit = std::move(_kLevels);
        chapter->kObstacleLevelUint = EmptyIniList<CLevelObstacleUint>();
    }

    // The player picks the main gun: the level starts at the next frame.
    void ChooseTheGun() { EventManager::Call(EventDefine::E_MainPlayerStartSelectWeapon(kGunId)); }

    // One frame, keeping the game clock.
    void Step() {
        rt->Step();
        gameTime += ClientApp::TimeDltByTimeScall();
    }
    void StepFor(double _fSeconds) {
        for (int f = 0; f < static_cast<int>(_fSeconds * 60.0 + 0.5); ++f) {
            Step();
        }
    }
    bool StepUntil(double _fSeconds, const std::function<bool()>& _kDone) {
        for (int f = 0; f < static_cast<int>(_fSeconds * 60.0); ++f) {
            if (_kDone()) {
                return true;
            }
            Step();
        }
        return _kDone();
    }

    bool InRunning() const {
        const engine::Animator* a = running->MyAnimator.Get();
        return a && a->GetCurrentAnimatorStateInfo().IsName("Running");
    }
    bool InWaitting() const {
        const engine::Animator* a = waiting->MyAnimator.Get();
        return a && a->GetCurrentAnimatorStateInfo().IsName("Waitting");
    }

    // Starts the level with the gun and steps until the running state runs it.
    void StartTheLevel() {
        ChooseTheGun();
        ASSERT_TRUE(StepUntil(0.5, [this] { return InRunning(); }));
    }

    // The wave's enemies still listed, as handles.
    std::vector<EnemyRoleBase*> WaveEnemies() const {
        std::vector<EnemyRoleBase*> out;
        for (const engine::Ref<EnemyRoleBase>& ref : running->curentMainEnemyList) {
            if (EnemyRoleBase* e = ref.Get()) {
                out.push_back(e);
            }
        }
        return out;
    }
    void KillTheWave(
        EnemyRoleBase::ENEMY_DEATH_KIND _kKind = EnemyRoleBase::ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_RANGE) {
        for (EnemyRoleBase* e : WaveEnemies()) {
            e->KillSelf(_kKind);
        }
    }

    // The character reaches the armed marker: it stands on the born point, so the marker is brought
    // back to it (carrying the character along the course could drop it into a gap).
    void ReachTheMarker() {
        LevelFightFinishCheckManager* marker = LevelFightFinishCheckManager::KInstance;
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(marker->Armed());
        marker->transform()->SetPosition(engine::Vec3(0.0f, 0.0f, hero->MyLogicPostion().z - 0.5f));
        Step();
    }

    std::int32_t Count(const std::string& _kName) const {
        std::int32_t n = 0;
        for (const Seen& s : seen) {
            n += s.name == _kName ? 1 : 0;
        }
        return n;
    }
    const Seen* First(const std::string& _kName) const {
        for (const Seen& s : seen) {
            if (s.name == _kName) {
                return &s;
            }
        }
        return nullptr;
    }
    std::vector<std::int32_t> Values(const std::string& _kName) const {
        std::vector<std::int32_t> out;
        for (const Seen& s : seen) {
            if (s.name == _kName) {
                out.push_back(s.value);
            }
        }
        return out;
    }

    std::shared_ptr<CChapterUnit> chapter;
    SceneGenEnemyStateRunningBase* running = nullptr;
    SceneGenEnemyStateWaitting* waiting = nullptr;
    EnemiesManager* enemies = nullptr;
    std::vector<Seen> seen;
    double gameTime = 0.0;

private:
    template <class E>
    void On(const std::string& _kName, std::function<std::int32_t(const E&)> _kValue) {
        ids_.push_back(EventManager::Register<E>([this, _kName, _kValue](E e) {
            seen.push_back({_kName, _kValue ? _kValue(e) : 0, gameTime});
        }));
    }
    void Listen() {
        using namespace EventDefine;
        On<E_LevelStartEvent>("start", [](const E_LevelStartEvent& e) { return e.currentLevel; });
        On<E_UserEventForUploadTapTap_level_enter>(
            "enter", [](const E_UserEventForUploadTapTap_level_enter& e) { return e.iCurrentLevel; });
        On<E_UserEventForUploadTapTap_level_pass>(
            "pass", [](const E_UserEventForUploadTapTap_level_pass& e) { return e.iCurrentLevel; });
        On<E_UIHUDMainEmeyOnDeath>("hud", nullptr);
        On<E_EnemyClearComplteEvent>("clear",
                                     [](const E_EnemyClearComplteEvent& e) { return e.currentLevelIndex; });
        On<E_RemoveAllUsingBullets>("bullets", nullptr);
        On<E_FinishSingleLevel>("finish", [](const E_FinishSingleLevel& e) { return e.CurrentLevelInex; });
        On<E_KillAllEnemies>("killall", nullptr);
        On<E_KillAllStuff>("killstuff", nullptr);
        On<E_ChapterFinish>("chapter", nullptr);
        On<E_GameFinishDisplayEvent>("gamefinish",
                                     [](const E_GameFinishDisplayEvent& e) { return e.isSucorFail ? 1 : 0; });
        On<E_MainRoleArriveLevelFinishEvent>("arrive", nullptr);
    }
    std::vector<std::uint64_t> ids_;
};

}  // namespace wave_spawner_test
