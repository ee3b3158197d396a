// A busy frame of a level of chapter 2 on the shipped content, headless: a new save boots, the chapter
// is entered as the lobby enters it, its first map (the dunes' start pattern and background) announced
// as the in-level screens announce it. The character (HP locked) is carried ahead at running speed, so
// the follow-up patterns and the background stream in and out, through a crowd that is laid down ahead
// of it afresh every two seconds: enemies of the four kinds (too tough to die), obstacles of the three
// kinds and gold on the ground, and bullets kept topped up (the enemies shoot by themselves, the
// character's gun fires the rest, mostly over the crowd's heads). Arg is the scale: 1 is 40 enemies, 300
// bullets, 100 drops and 30 obstacles; 2 and 4 double and quadruple them. The crowd is made and the
// bullets topped up outside the timing.
//
// Release build, one core, CPU time a frame (median of 3, machine shared, load 20 to 30 on 15 cores):
// 1x 0.92 to 1.2 ms, 2x 2.1 ms, 4x 7.2 ms, so about at the goal of 1 ms at 1x and growing faster than
// the counts (x2.3, then x3.4): the crowd stands packed on an 8-wide track, so the physics pairs among
// the enemies' bodies, hit boxes and attack zones grow with its square. The frame is spread out: the
// bullets' steps with their rays about a quarter, the physics step a fifth, placing moved colliders
// before the queries an eighth, the enemies a tenth, animation 6 %, the gold on the ground 4 %, and
// transforms marking their subtrees moved 6 to 8 % across all of them.
// With the bullets' and the gold's triggers in the physics world's own grid, and the HP bars' layout
// finding each parent's RectTransform without a dynamic_cast per component (that was 9 % of the frame,
// mostly the casts' type-name compares). CPU time, best (median) of 16 runs each, builds in turns,
// load 3 to 17 (single runs move by up to 40 %):
//            1x              2x              4x
//   before:  0.78 (0.88) ms  1.69 (2.26) ms  3.8 (5.6) ms
//   after:   0.68 (0.74) ms  1.48 (1.95) ms  3.1 (5.0) ms
#include "app/GameBoot.h"
#include "bench/BenchDataDir.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/LevelRecords.h"
#include "core/data/PublicConst.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/BulletsManager.h"
#include "game/combat/drops/DropPackRoll.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/combat/drops/OnGroundDroppedItemManager.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/LevelSettingManager.h"
#include "game/player/GunBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/UILoading.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kChapterIndex = 1;  // the dunes
constexpr int kEnemies = 40;
constexpr int kBullets = 300;
constexpr int kDrops = 100;
constexpr int kObstacles = 30;
constexpr int kFramesPerCrowd = 120;
constexpr int kFramesPerTopUp = 10;
constexpr float kRunPerFrame = 0.2f;  // 12 units a second
constexpr const char* kEnemyKinds[] = {"Enemy_RangedShooter", "Enemy_MeleeRusher", "Enemy_Bomber",
                                       "Enemy_Boss"};
constexpr int kObstacleIds[] = {1, 2, 3};
constexpr const char* kPlayerBullet = "PlayerBullet_Default";
constexpr std::int32_t kGunId = 1011000;

RoleBodyShellMain* Hero() {
    return ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr;
}

bool OnTheCourse() {
    return Hero() && Hero()->MainPlayerReallyStarted && UILoading::Instance() &&
           !UILoading::Instance()->SelfActived();
}

bool StepUntil(engine::HeadlessRuntime& rt, double seconds, bool (*done)()) {
    for (int f = 0; f < static_cast<int>(seconds * 60.0) && !done(); ++f) {
        rt.Step();
    }
    return done();
}

// Boots a new save, enters the chapter and steps until the character stands on its start pattern.
bool BootIntoTheChapter(engine::HeadlessRuntime& rt) {
    // The in-level screens lay each chapter's map from the tables; the level start (the gun, the run and
    // the waves) is held off, so the bench picks the gun once its crowd's chapter is set up.
    const std::uint64_t hook = EventManager::Register<EventDefine::E_MainPlayerEnterSceneLoaded>(
        [](EventDefine::E_MainPlayerEnterSceneLoaded) {
            if (PublicConst* tuning = PublicConst::kInstance) {
                tuning->eWeaponsChooseDelay = 1.0e6f;
            }
        });
    GameBoot::Prepare(rt.GetEngine(), false);
    rt.RunFor(5.0);
    bool ready =
        StepUntil(rt, 4.0, OnTheCourse) && LevelSettingManager::KInstance && GameSceneManager::kInstance;
    if (ready) {
        LevelSettingManager::KInstance->SetCurrentChapter(kChapterIndex);
        const std::int32_t scene = GameSceneManager::LoadSwitchSceneGameCoreSceneIndex(kChapterIndex);
        GameSceneManager::kInstance->LoadDstSceneAsync(scene);
        rt.Step();
        ready = StepUntil(rt, 6.0, OnTheCourse) && GameSceneManager::kInstance->CurrentSceneIndex == scene;
    }
    EventManager::Remove(hook);
    return ready;
}

class BusyLevel {
public:
    explicit BusyLevel(int scale)
        : enemies_(kEnemies * scale),
          bullets_(kBullets * scale),
          drops_(kDrops * scale),
          obstacles_(kObstacles * scale) {
        growth_ = std::make_shared<EnemyGrowthUpUnit>();
        growth_->fEnemyGrowth_Hp = 100000000;
        growth_->fEnemyGrowth_NearAttack = 5.0f;
        growth_->fEnemyGrowth_RangeAttack = 5.0f;
        growth_->dropItemPackId = 101;
        stuffGrowth_.fObstacleGrowth_Hp = 1e8f;
        stuffGrowth_.fEnemyGrowth_CollideHurt = 5.0f;
        stuffGrowth_.dropItemPackId = 101;
        if (const LevelItemDropsManager* drops = LevelItemDropsManager::KInstance) {
            for (const auto& pack : drops->enemyDropItemPacks) {
                if (pack && pack->dropItemPackId == 101 && !pack->enemyDropItems.empty()) {
                    gold_ = pack->enemyDropItems.front();
                }
            }
        }
    }

    bool Ready() const {
        return Hero() && Hero()->CurrentUseGun() && EnemiesManager::kEnemyManagerInstance() &&
               SceneStuffManager::MyInstance() && BulletsManager::MyInstance() &&
               OnGroundDroppedItemManager::kInstance && gold_;
    }

    // The last crowd goes; a new one ahead of the character: enemies in rows of five from 15 ahead,
    // obstacles on the track's sides, gold on the ground.
    void MakeCrowd(engine::HeadlessRuntime& rt) {
        EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
        const std::vector<engine::Ref<EnemyRoleBase>> last = enemies->kMyUsingObject;
        for (const engine::Ref<EnemyRoleBase>& enemy : last) {
            if (enemy && enemy->ValidInUpdate()) {
                enemy->DestroySelf(0.0f, false, false);
            }
        }
        rt.Step();
        const engine::Vec3 hero = Hero()->MyLogicPostion();
        for (int i = 0; i < enemies_; ++i) {
            const engine::Vec3 at{-3.0f + 1.5f * static_cast<float>(i % 5), 0.0f,
                                  hero.z + 15.0f + 2.0f * static_cast<float>(i / 5)};
            enemies->CreateSingleEnemyByPrefabName(at, kEnemyKinds[i % 4], growth_.get());
        }
        SceneStuffManager* stuffs = SceneStuffManager::MyInstance();
        for (int i = static_cast<int>(stuffs->kMyUsingObject.size()); i < obstacles_; ++i) {
            const std::string* name = stuffs->GetSceneStuffNameById(kObstacleIds[i % 3]);
            if (name) {
                const engine::Vec3 at{i % 2 ? 2.8f : -2.8f, 0.0f,
                                      hero.z + 10.0f + 1.5f * static_cast<float>(i)};
                stuffs->GenerateSceneStuffObj(*name, at, &stuffGrowth_, -1.0f);
            }
        }
        TopUp();
    }

    // Gold back to its count on the ground ahead, and bullets (the enemies' own and the character's)
    // back to theirs: the character's gun fires the rest from up to 40 behind, one in five at the crowd,
    // the others over its heads for their whole life (each still testing its path).
    void TopUp() {
        const engine::Vec3 hero = Hero()->MyLogicPostion();
        for (int i = OnGround(); i < drops_; i += gold_->dropItemNum) {
            const engine::Vec3 at{i % 3 ? 3.0f : -3.0f, 0.2f,
                                  hero.z + 20.0f + 0.5f * static_cast<float>(i % 120)};
            DropPackRoll::SpawnEntry(gold_, records_, at);
        }
        GunBase* gun = Hero()->CurrentUseGun();
        BulletsManager* bullets = BulletsManager::MyInstance();
        engine::Transform* muzzle = muzzle_->transform();
        for (int i = static_cast<int>(bullets->kMyUsingObject.size()); gun && i < bullets_; ++i) {
            muzzle->SetPosition({-3.0f + 0.25f * static_cast<float>(i % 25), i % 5 ? 4.0f : 1.0f,
                                 hero.z - 40.0f + 0.8f * static_cast<float>(i % 50)});
            // Made at the spot, and left there: the muzzle moves on for the next one.
            if (BulletsBase* bullet =
                    gun->GenerateSingleBullet(0.0f, kPlayerBullet, muzzle, {0, 0, 1}, 1.0f)) {
                bullet->MyRealStartPosFromTransform = {};
            }
        }
    }

    static int OnGround() {
        return static_cast<int>(OnGroundDroppedItemManager::kInstance->MyUsingEffects.size());
    }

private:
    int enemies_;
    int bullets_;
    int drops_;
    int obstacles_;
    engine::GameObject* muzzle_ =
        engine::GameObject::Create("BenchMuzzle");  // where a topped-up bullet starts
    std::shared_ptr<EnemyGrowthUpUnit> growth_;
    ObstacleGrowthUint stuffGrowth_;
    std::shared_ptr<DropItemEffect> gold_;
    DropPackRoll::RecordCache records_;
};

void BM_BusyLevelFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    BenchDataDir dir;
    if (!dir.Ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    auto rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
    if (!BootIntoTheChapter(*rt)) {
        state.SkipWithError("the character did not reach the chapter's start pattern");
        return;
    }
    // The crowd is the bench's own: the chapter's waves are emptied before the gun is chosen.
    if (const auto chapter = LevelSettingManager::KInstance->CurrentChapter()) {
        chapter->kTotalLevelUnit = EmptyIniList<CLevelUnit>();
        chapter->kObstacleLevelUint = EmptyIniList<CLevelObstacleUint>();
    }
    EventManager::Call(EventDefine::E_MainPlayerStartSelectWeapon(kGunId));
    rt->Step();
    BusyLevel level(static_cast<int>(state.range(0)));
    if (!level.Ready()) {
        state.SkipWithError("a manager of the level is missing");
        return;
    }
    Hero()->bHPLocked = true;
    level.MakeCrowd(*rt);
    int frames = 0;
    double enemies = 0, bullets = 0, drops = 0, obstacles = 0;
    std::int64_t samples = 0;
    for (auto _ : state) {
        RoleBodyShellMain* hero = Hero();
        engine::Vec3 at = hero->MyLogicPostion();
        hero->transform()->SetPosition({0.0f, 0.0f, at.z + kRunPerFrame});
        rt->Step();
        ++frames;
        if (frames % kFramesPerTopUp == 0) {
            state.PauseTiming();
            enemies += static_cast<double>(EnemiesManager::kEnemyManagerInstance()->kMyUsingObject.size());
            bullets += static_cast<double>(BulletsManager::MyInstance()->kMyUsingObject.size());
            drops += BusyLevel::OnGround();
            obstacles += static_cast<double>(SceneStuffManager::MyInstance()->kMyUsingObject.size());
            ++samples;
            if (frames % kFramesPerCrowd == 0) {
                level.MakeCrowd(*rt);
            } else {
                level.TopUp();
            }
            state.ResumeTiming();
        }
    }
    if (samples > 0) {
        const double n = static_cast<double>(samples);
        state.counters["enemies"] = enemies / n;
        state.counters["bullets"] = bullets / n;
        state.counters["drops"] = drops / n;
        state.counters["obstacles"] = obstacles / n;
    }
    state.counters["z"] = Hero() ? Hero()->MyLogicPostion().z : 0.0;
    state.counters["behaviours"] = static_cast<double>(rt->GetEngine().BehaviourCount());
    rt->GetEngine().Shutdown();
}
BENCHMARK(BM_BusyLevelFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
