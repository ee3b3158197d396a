// A main character built in code with the companions it gathers (body, physics helper, animator with
// the "fPauseXMove" flag, stat sheet, the X and Z speed controllers, the key reader, the speed-plugin
// manager and a hit box on the child "BulletTarget"), and the ground under it: a "CheckerGround" box on
// layer "Checker" whose top is y = 0. Tests and the character bench build their scenes with it. Built
// with its states, the animator runs the shipped controller "Controllers/MainPlayer" under the
// character's animator helper.
#pragma once

#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BulletTarget.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/player/InputControlerMain.h"
#include "game/player/MainRoleSpeedControlerX.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/RolePhyHelper.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace character_rig {

constexpr int kCheckerLayer = 8;
constexpr int kObstaclesLayer = 9;

inline void NameLayers() {
    engine::Engine::Current().Layers().SetName(kCheckerLayer, "Checker");
    engine::Engine::Current().Layers().SetName(kObstaclesLayer, "Obstacles");
}

// A wide, long ground whose top is y = 0.
inline engine::GameObject* Ground() {
    engine::GameObject* go = engine::GameObject::Create("Ground");
    go->SetLayer(kCheckerLayer);
    go->SetTag("CheckerGround");
    go->transform()->SetPosition({0.0f, -0.5f, 500.0f});
    go->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 1000.0f});
    return go;
}

inline std::shared_ptr<engine::AnimatorController> PauseFlagController() {
    const char* doc = R"({
      "parameters": [{"name": "fPauseXMove", "type": "Bool"}],
      "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "length": 1.0, "loop": true}]}]
    })";
    return engine::AnimatorController::FromJson(nlohmann::json::parse(doc), "RoleMain", "rig");
}

struct Rig {
    engine::GameObject* go = nullptr;
    RoleBodyShellMain* body = nullptr;
    MainRoleSpeedControlerX* x = nullptr;
    MainRoleSpeedControlerZ* z = nullptr;
    ValueLogicObjectBase* sheet = nullptr;  // null when built without one
    RolePhyHelper* phy = nullptr;
    engine::Rigidbody* rigidbody = nullptr;
    AnimatorHelper* animator = nullptr;
    AnimatorHelperMainPlayer* states = nullptr;  // null when built without the states
    engine::BoxCollider* hitBox = nullptr;

    bool PauseXMove() const { return animator->GetAnimatorStateParemeter_b("fPauseXMove"); }
};

// Built as content is: every component is in place before any of them wakes. Body may be a class
// derived from the character (the bench reaches the hooks through one).
template <class Body = RoleBodyShellMain>
Rig Build(const engine::Vec3& at = {0.0f, 0.0f, 0.0f}, bool withSheet = true, bool withStates = false) {
    Rig rig;
    engine::Engine::DeferActivation defer;
    rig.go = engine::GameObject::Create("RoleMain");
    rig.go->transform()->SetPosition(at);
    rig.rigidbody = rig.go->AddComponent<engine::Rigidbody>();
    rig.rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    rig.phy = rig.go->AddComponent<RolePhyHelper>();
    auto* animator = rig.go->AddComponent<engine::Animator>();
    if (withStates) {
        animator->SetController(engine::AnimatorController::Load("Controllers/MainPlayer"));
        rig.animator = rig.states = rig.go->AddComponent<AnimatorHelperMainPlayer>();
    } else {
        animator->SetController(PauseFlagController());
        rig.animator = rig.go->AddComponent<AnimatorHelper>();
    }
    if (withSheet) {
        rig.sheet = rig.go->AddComponent<ValueLogicObjectBase>();
        rig.sheet->BaseHP = 1000.0f;
        rig.sheet->BaseATK = 10.0f;
        rig.sheet->BaseDEF = 2.0f;
    }
    rig.x = rig.go->AddComponent<MainRoleSpeedControlerX>();
    rig.z = rig.go->AddComponent<MainRoleSpeedControlerZ>();
    rig.go->AddComponent<InputControlerMain>();
    rig.go->AddComponent<SpeedPluginsChargerManager>();
    engine::GameObject* target = engine::GameObject::Create("BulletTarget");
    target->transform()->SetParent(rig.go->transform(), false);
    target->transform()->SetLocalPosition({0.0f, 1.0f, 0.25f});
    rig.hitBox = target->AddComponent<engine::BoxCollider>();
    rig.hitBox->SetSize({1.0f, 2.0f, 0.5f});
    rig.hitBox->SetIsTrigger(true);
    target->AddComponent<BulletTarget>();
    rig.body = rig.go->AddComponent<Body>();
    return rig;
}

}  // namespace character_rig
