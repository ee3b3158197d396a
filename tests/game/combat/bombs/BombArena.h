// A small arena for the bomb manager: the obstacle manager's arena (app object, game scene 3, ground,
// a pool of shooters, the character standing at the origin, an obstacle manager pooling a crate and a
// solid block) with the scene's bomb manager, whose configurations each test adds; every explosion,
// camera shake and phone vibration is heard.
#pragma once

#include "core/data/BombRecords.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/combat/bombs/BombLogicManger.h"
#include "tests/game/combat/BulletTestScene.h"
#include "tests/game/combat/obstacles/SceneStuffManagerFixture.h"

#include <any>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bomb_arena {

using SHAKE = PublicConst::CAMERA_SHAKE_TYPE;
using PHONE = PublicConst::PHONE_SHAKE_TYPE;

class BombArena : public scene_stuff_test::SceneStuffArena {
protected:
    void BeforeTheFirstFrame() override {
        SceneStuffArena::BeforeTheFirstFrame();
        engine::Engine::DeferActivation defer;
        bombs = engine::GameObject::Create("BombLogicManger")->AddComponent<BombLogicManger>();
    }

    // A configuration of the manager, its target sets built as the manager builds them.
    std::shared_ptr<cBombIniInfo> AddIni(std::int32_t id, float r, std::vector<std::string> kinds,
                                         SHAKE camera = SHAKE::PLAYER_CLOSE_COMBAT_NONE,
                                         PHONE phone = PHONE::PHONE_SHAKE_TYPE_NONE) {
        auto ini = std::make_shared<cBombIniInfo>();
        ini->iBombIniID = id;
        ini->fBombR = r;
        ini->kBombTargetsLayers = std::move(kinds);
        ini->emCameraShakeKind = camera;
        ini->emPhoneShakeKind = phone;
        ini->ResetMyTargetsLayersAndTags();
        bombs->kBombIniRunningData->push_back(ini);
        return ini;
    }
    static void Request(std::int32_t id, const engine::Vec3& at, float delay, std::any source = {}) {
        EventManager::Call(EventDefine::E_CreateSingleBomb(id, at, std::move(source), delay));
    }
    // The ids of the objects the first heard explosion reached.
    std::set<std::int32_t> FirstTargets() const {
        if (explosions.events.empty() || !explosions.events[0].kBomber) {
            return {};
        }
        const auto& ids = explosions.events[0].kBomber->MyTargetsSID;
        return {ids.begin(), ids.end()};
    }

    BombLogicManger* bombs = nullptr;
    bullettest::Heard<EventDefine::E_AnnounceTargetsBeBombed> explosions;
    bullettest::Heard<EventDefine::E_Shake> cameraShakes;
    bullettest::Heard<EventDefine::E_PhoneShake> phoneShakes;
};

}  // namespace bomb_arena
