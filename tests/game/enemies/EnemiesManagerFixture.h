// A small arena around an enemies manager whose pool holds the shipped ranged shooter: the app object
// with its sections, a game scene, the ground, and enemies made as the wave spawner makes them.
#pragma once

#include "app/RegisterGameComponents.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/LevelRecords.h"
#include "core/data/PublicConst.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/MainPlayerLogicView.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace enemies_manager_test {

inline constexpr const char* kTemplatePath = "Prefabs/Enemies/Enemy_RangedShooter";
inline constexpr const char* kShooter = "Enemy_RangedShooter";

// Derived fixtures adjust the arena through the two virtual hooks instead of overriding SetUp,
// because the order of the steps there matters.
class EnemiesManagerArena : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        character_rig::NameLayers();
        engine::Engine::Current().Layers().SetName(10, "BulletTargets");
        engine::Engine::Current().Layers().SetName(14, "Enemy");
        engine::GameObject* app = engine::GameObject::Create("ClientApp");
        app->SetTag("AppSection");
        section = engine::GameObject::Create("EnemiesSection");
        section->transform()->SetParent(app->transform(), false);
        // Added last, so that the tag and the child section are already in place when ClientApp
        // comes to life.
        app->AddComponent<ClientApp>();
        scene = engine::GameObject::Create("Scene")->AddComponent<GameSceneManager>();
        scene->CurrentSceneIndex = 3;
        character_rig::Ground();
        engine::GameObject* t = engine::Resources::LoadTemplate(kTemplatePath);
        // A fatal failure here skips the test body, but GoogleTest still runs TearDown, with
        // deathId_ at its initial 0.
        ASSERT_NE(t, nullptr);
        // Changes to the template must be made before the first frame, when the pool is built from
        // it.
        PrepareTemplate(*t);
        manager = engine::GameObject::Create("EnemiesManager")->AddComponent<EnemiesManager>();
        manager->bUsePoolObject = true;
        manager->iCap = 3;
        manager->iEverySrcObjCloneSafeCap = 1;
        manager->kSrcGameObjects = {engine::Ref<engine::GameObject>(t)};
        // The last chance to change the manager's settings before it starts; a cap or source list
        // set later would miss the building of the pool.
        BeforeTheFirstFrame();
        rt.Step();  // the pool is built when the manager starts
        // Registered after the first frame, so deaths holds only what is raised from then on. The
        // handler captures this, so TearDown has to remove it before the fixture goes.
        deathId_ = EventManager::Register<EventDefine::E_EnemyEnter2Death>(
            [this](EventDefine::E_EnemyEnter2Death e) { deaths.push_back(e.kThisEnemy); });
    }
    void TearDown() override { EventManager::Remove(deathId_); }

    virtual void PrepareTemplate(engine::GameObject&) {}
    virtual void BeforeTheFirstFrame() {}

    EnemyRoleBase* Spawn(const engine::Vec3& at, const EnemyGrowthUpUnit* growth = nullptr) {
        EnemyRoleBase* enemy = manager->CreateSingleEnemyByPrefabName(at, kShooter, growth);
        // Not fatal, since ASSERT macros cannot be used in a function that returns a value; on
        // failure the caller still receives the null pointer.
        EXPECT_NE(enemy, nullptr);
        return enemy;
    }
    // Back in its pool where it stands, as a death's return sends it.
    static void SendBack(EnemyRoleBase* enemy) { ASSERT_TRUE(enemy->DestroySelf(0.0f, false, false)); }

    // Declared first and therefore destroyed last, after the link, the view and the recorded
    // references.
    engine::HeadlessRuntime rt{0.02};
    MainPlayerLogicView view;
    // Must follow view, whose address it takes; in reverse order of destruction the link is
    // released before the view.
    UpwardLink<MainPlayerView>::Scoped link{&view};
    engine::GameObject* section = nullptr;
    GameSceneManager* scene = nullptr;
    EnemiesManager* manager = nullptr;
    std::vector<engine::Ref<EnemyRoleBase>> deaths;

private:
    std::uint64_t deathId_ = 0;
};

}  // namespace enemies_manager_test
