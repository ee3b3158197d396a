// A small arena for enemy tests: the app object, a game scene, ground, the enemies of the shipped
// shooter template stepped every frame as their manager will step them, an optional character, an
// optional bullets manager holding the shooter's bullets, and every enemy death heard.
#pragma once

#include "app/RegisterGameComponents.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "core/foundation/pools/SimpleGameObjPool.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletsManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/MainPlayerLogicView.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace enemy_arena {

constexpr const char* kTemplate = "Prefabs/Enemies/Enemy_RangedShooter";
constexpr const char* kBulletTemplate = "Prefabs/Bullets/Enemy/EnemyBullet_Circle1";

// What the enemies manager will do each frame: step its enemies with the frame step.
class EnemyStepper : public engine::Behaviour {
public:
    std::vector<engine::Ref<EnemyRoleBase>> enemies;
    void Update() override {
        for (const engine::Ref<EnemyRoleBase>& ref : enemies) {
            if (EnemyRoleBase* enemy = ref.Get(); enemy && enemy->ValidInUpdate()) {
                enemy->OnUpdateCall(engine::Time::DeltaTime());
            }
        }
    }
};

class EnemyArena : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        character_rig::NameLayers();
        engine::Engine::Current().Layers().SetName(10, "BulletTargets");
        engine::Engine::Current().Layers().SetName(11, "BulletTargetPlayer");
        engine::Engine::Current().Layers().SetName(12, "Bullet");
        engine::Engine::Current().Layers().SetName(14, "Enemy");
        engine::GameObject* app = engine::GameObject::Create("ClientApp");
        app->SetTag("AppSection");
        app->AddComponent<ClientApp>();
        scene_ = engine::GameObject::Create("Scene")->AddComponent<GameSceneManager>();
        scene_->CurrentSceneIndex = 3;
        character_rig::Ground();
        stepper_ = engine::GameObject::Create("Stepper")->AddComponent<EnemyStepper>();
        deathId_ = EventManager::Register<EventDefine::E_EnemyEnter2Death>(
            [this](EventDefine::E_EnemyEnter2Death e) { deaths_.push_back(e.kThisEnemy); });
    }
    void TearDown() override { EventManager::Remove(deathId_); }

    void Hero(const engine::Vec3& at = {0, 0, 0}) {
        rig_ = character_rig::Build(at);
        rig_.body->UseFixedUpdata2ControlPostionChange = false;  // the hero stands where the test puts it
    }

    // An enemy from the shipped template, stepped every frame; `edit` changes the clone before it wakes.
    EnemyRoleBase* Spawn(const engine::Vec3& at, bool hidden = false,
                         const std::function<void(EnemyRoleBase&)>& edit = nullptr) {
        engine::GameObject* t = engine::Resources::LoadTemplate(kTemplate);
        EXPECT_NE(t, nullptr);
        t->GetComponent<EnemyRoleBase>()->bRealHideFlag = hidden;
        engine::GameObject* go = nullptr;
        {
            engine::Engine::DeferActivation defer;
            go = engine::Instantiate(t, at, engine::Quat{1, 0, 0, 0});
            if (edit) {
                edit(*go->GetComponent<EnemyRoleBase>());
            }
        }
        t->GetComponent<EnemyRoleBase>()->bRealHideFlag = false;
        EnemyRoleBase* enemy = go->GetComponent<EnemyRoleBase>();
        if (bHoldStates) {
            Fight(enemy);
        }
        stepper_->enemies.emplace_back(enemy);
        return enemy;
    }

    // In the ranged controller with its states held, so only what the test does moves it.
    static void Fight(EnemyRoleBase* enemy) {
        enemy->ChangeMyRuntimeController(1);
        enemy->gameObject()->GetComponent<engine::Animator>()->SetEnabled(false);
    }

    // A pool of one shooter, as the enemies manager keeps them; null when it cannot be made.
    static SimpleGameObjPool* Pool() {
        engine::Ref<engine::Transform> father;
        engine::Ref<engine::Transform> node;
        if (!SimpleGameObjPool::CreatePoolTransform("EnemyPool", father, node)) {
            return nullptr;
        }
        SimpleGameObjPool* pool = engine::GameObject::Create("Pool")->AddComponent<SimpleGameObjPool>();
        std::vector<engine::Ref<engine::GameObject>> list{engine::Resources::LoadTemplate(kTemplate)};
        return pool->InitSimpleGameObjPool(&list, 1, node.Get(), "[Enemy]", 1) ? pool : nullptr;
    }

    // A bullets manager with a pool of the shooter's bullets, built on the next frame.
    BulletsManager* Bullets() {
        auto* manager = engine::GameObject::Create("BulletsManager")->AddComponent<BulletsManager>();
        manager->bUsePoolObject = true;
        manager->iCap = 8;
        manager->iEverySrcObjCloneSafeCap = 4;
        manager->kSrcGameObjects = {engine::Resources::LoadTemplate(kBulletTemplate)};
        return manager;
    }

    bool bHoldStates = true;  // spawned enemies fight with their state machine held
    engine::HeadlessRuntime rt_{0.02};
    MainPlayerLogicView view_;
    UpwardLink<MainPlayerView>::Scoped link_{&view_};
    GameSceneManager* scene_ = nullptr;
    EnemyStepper* stepper_ = nullptr;
    character_rig::Rig rig_;
    std::uint64_t deathId_ = 0;
    std::vector<engine::Ref<EnemyRoleBase>> deaths_;
};

}  // namespace enemy_arena
