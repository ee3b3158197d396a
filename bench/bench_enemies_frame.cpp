// A whole frame of chapter 0 with a crowd of live enemies of every kind, headless: a new save enters the
// chapter on the hand-built course with the level start held, and once the character
// stands on the course (not running, its HP locked so the crowd cannot end the run) the enemies manager
// makes the crowd ahead of it, in a grid, the kinds in turn. Arg is the crowd: 0 (the chapter alone),
// 10, 20 and 40, so the enemies' share and its growth show. The crowd is made afresh every 300 frames
// (outside the timing), before the rushers and bombers have all reached the character.
//
// Release build, shared machine: the chapter alone 53 us a frame, with 10 enemies 0.55 ms, 20 1.2 ms,
// 40 2.4 ms (about 55 us an enemy, growing linearly; the goal is 0.3 ms for 40). Half of it is Bullet's
// narrow phase (GJK and EPA): the exact tests of the trigger pairs (hit boxes and attack zones against
// the ground and each other) and the bodies' resting contacts on the ground.
#include "app/GameBoot.h"
#include "bench/BenchDataDir.h"
#include "core/app/ClientApp.h"
#include "core/data/PublicConst.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/LevelSettingManager.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/UILoading.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFramesPerCrowd = 300;
constexpr const char* kKinds[] = {"Enemy_RangedShooter", "Enemy_MeleeRusher", "Enemy_Bomber", "Enemy_Boss"};

RoleBodyShellMain* Hero() {
    return ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr;
}

// Boots a new save into chapter 0 and steps until the character stands on the first course; false when
// it does not get there.
bool BootOntoTheFirstCourse(engine::HeadlessRuntime& rt) {
    // Before the in-level screens answer the entry: the course is the first level's map, and the level
    // start (the gun, the run and the waves) is held off.
    const std::uint64_t hook = EventManager::Register<EventDefine::E_MainPlayerEnterSceneLoaded>(
        [](EventDefine::E_MainPlayerEnterSceneLoaded) {
            if (PublicConst* tuning = PublicConst::kInstance) {
                tuning->eWeaponsChooseDelay = 1.0e6f;
            }
            LevelSettingManager* tables = LevelSettingManager::KInstance;
            if (const LevelSettingManager::ChapterPtr chapter = tables ? tables->CurrentChapter() : nullptr) {
                auto course = std::make_shared<ClevelMapPattern>();
                course->kMapPatternPrefabName = "MAP_F_01";
                course->kMapBGPrefabName = "MapBGSection";
                CChapterMapPattern row;
                row.clevelMapPattern = course;
                chapter->kChapterMapPatterns = std::vector<CChapterMapPattern>{row};
            }
        });
    GameBoot::Prepare(rt.GetEngine(), false);
    rt.RunFor(5.0);
    bool ready = false;
    for (int f = 0; f < 4 * 60 && !ready; ++f) {
        ready = Hero() && Hero()->MainPlayerReallyStarted && UILoading::Instance() &&
                !UILoading::Instance()->SelfActived();
        rt.Step();
    }
    EventManager::Remove(hook);
    return ready;
}

// Sends the last crowd back to its pool and makes a new one: rows of five, 2 apart and 3 behind each other,
// from 20 ahead of the character; the kinds in turn.
void MakeCrowd(engine::HeadlessRuntime& rt, int count) {
    EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    const std::vector<engine::Ref<EnemyRoleBase>> last = enemies->kMyUsingObject;
    for (const engine::Ref<EnemyRoleBase>& enemy : last) {
        if (enemy && enemy->ValidInUpdate()) {
            enemy->DestroySelf(0.0f, false, false);
        }
    }
    rt.Step();
    const engine::Vec3 from = Hero()->MyLogicPostion() + engine::Vec3{-4.0f, 0.0f, 20.0f};
    for (int i = 0; i < count; ++i) {
        const engine::Vec3 at =
            from + engine::Vec3{2.0f * static_cast<float>(i % 5), 0.0f, 3.0f * static_cast<float>(i / 5)};
        enemies->CreateSingleEnemyByPrefabName(at, kKinds[i % 4]);
    }
}

void BM_ChapterFrameWithEnemies(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    BenchDataDir dir;
    if (!dir.Ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    auto rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
    if (!BootOntoTheFirstCourse(*rt)) {
        state.SkipWithError("the character did not reach the first course");
        return;
    }
    Hero()->bHPLocked = true;
    if (!EnemiesManager::kEnemyManagerInstance()) {
        state.SkipWithError("no enemies manager in the chapter");
        return;
    }
    const int crowd = static_cast<int>(state.range(0));
    MakeCrowd(*rt, crowd);
    int frames = 0;
    for (auto _ : state) {
        rt->Step();
        if (++frames == kFramesPerCrowd) {
            state.PauseTiming();
            MakeCrowd(*rt, crowd);
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["live"] =
        static_cast<double>(EnemiesManager::kEnemyManagerInstance()->kMyUsingObject.size());
    state.counters["behaviours"] = static_cast<double>(rt->GetEngine().BehaviourCount());
    rt->GetEngine().Shutdown();
}
BENCHMARK(BM_ChapterFrameWithEnemies)->Arg(0)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
