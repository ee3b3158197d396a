// The enemy arena with the enemies' state machines running, and a way to run one test controller of
// the enemy state scripts on an enemy.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "tests/game/enemies/EnemyArena.h"

#include <nlohmann/json.hpp>

#include <string>

namespace enemy_states {

using enemy_arena::kTemplate;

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

class EnemyStatesArena : public enemy_arena::EnemyArena {
protected:
    EnemyStatesArena() { bHoldStates = false; }

    // Runs a controller of the given states (and any-state transitions) on the enemy as its ranged
    // controller; its default state enters at the next step.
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

    static void BulletTime(bool on) { EventManager::Call(EventDefine::E_BulletTimeTriggered(on)); }
};

}  // namespace enemy_states
