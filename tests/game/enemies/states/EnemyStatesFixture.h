// A small arena for the enemy's state machine: the shipped ranged shooter beside a character, stepped
// by the real frame loop, with a way to run one test controller of the enemy state scripts on it.
#pragma once

#include "app/RegisterGameComponents.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/player/MainPlayerLogicView.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace enemy_states {

constexpr const char* kTemplate = "Prefabs/Enemies/Enemy_RangedShooter";

// Every parameter the enemy state scripts read or write.
inline const char* kParameters = R"([
  {"name": "DISTANCE_FROM_PLAYER", "type": "Float", "default": 99999},
  {"name": "MY_HP", "type": "Int", "default": 99999},
  {"name": "IDLE_2_MOVE", "type": "Bool"},
  {"name": "MOVE_2_ATTACK", "type": "Bool"},
  {"name": "MOVE_ANI", "type": "Float"},
  {"name": "MOVE_ANI_CHANGE", "type": "Float"},
  {"name": "INDEX_FROM_SUB", "type": "Int", "default": -1},
  {"name": "ATTACK_COUNTER", "type": "Int", "default": -999},
  {"name": "ATTACK_PAUSE", "type": "Float", "default": -1},
  {"name": "ATTACK_2_IDLE", "type": "Bool"},
  {"name": "OMIT_ATTACK", "type": "Bool"},
  {"name": "DEATH_ANI", "type": "Float"}
])";

// What the enemies manager does each frame: step its enemies with the frame step.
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

class EnemyStatesArena : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        character_rig::NameLayers();
        engine::Engine::Current().Layers().SetName(10, "BulletTargets");
        engine::Engine::Current().Layers().SetName(14, "Enemy");
        engine::GameObject* app = engine::GameObject::Create("ClientApp");
        app->SetTag("AppSection");
        app->AddComponent<ClientApp>();
        scene_ = engine::GameObject::Create("Scene")->AddComponent<GameSceneManager>();
        scene_->CurrentSceneIndex = 3;
        character_rig::Ground();
        stepper_ = engine::GameObject::Create("Stepper")->AddComponent<EnemyStepper>();
    }

    void Hero(const engine::Vec3& at = {0, 0, 0}) {
        rig_ = character_rig::Build(at);
        rig_.body->UseFixedUpdata2ControlPostionChange = false;  // the hero stands where the test puts it
    }

    EnemyRoleBase* Spawn(const engine::Vec3& at) {
        engine::GameObject* t = engine::Resources::LoadTemplate(kTemplate);
        EXPECT_NE(t, nullptr);
        engine::GameObject* go = engine::Instantiate(t, at, engine::Quat{1, 0, 0, 0});
        EnemyRoleBase* enemy = go->GetComponent<EnemyRoleBase>();
        stepper_->enemies.emplace_back(enemy);
        return enemy;
    }

    // Runs a controller of the given states (and optional any-state transitions) on the enemy, as
    // if it were its fighting controller; its default state enters at the next step.
    static void RunStates(EnemyRoleBase* enemy, const std::string& states,
                          const std::string& anyState = "[]") {
        const std::string doc = std::string(R"({"parameters": )") + kParameters +
                                R"(, "layers": [{"states": )" + states + R"(, "anyState": )" + anyState +
                                "}]}";
        auto controller =
            engine::AnimatorController::FromJson(nlohmann::json::parse(doc), "RC_Ranged", "test");
        enemy->MyAnimatorHelper()->CurrentRunIndex = 1;
        Animator(enemy)->SetController(controller);
    }

    static engine::Animator* Animator(EnemyRoleBase* enemy) {
        return enemy->gameObject()->GetComponent<engine::Animator>();
    }
    static AnimatorHelperEnemyRoleBase* Helper(EnemyRoleBase* enemy) { return enemy->MyAnimatorHelper(); }

    void BulletTime(bool on) { EventManager::Call(EventDefine::E_BulletTimeTriggered(on)); }

    engine::HeadlessRuntime rt_{0.02};
    MainPlayerLogicView view_;
    UpwardLink<MainPlayerView>::Scoped link_{&view_};
    GameSceneManager* scene_ = nullptr;
    EnemyStepper* stepper_ = nullptr;
    character_rig::Rig rig_;
};

}  // namespace enemy_states
