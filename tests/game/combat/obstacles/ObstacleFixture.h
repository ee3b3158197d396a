// A headless scene for one scene obstacle built in code: the game's layers by name, an obstacle with a
// trigger box, a body child carrying a renderer and a particle system, wired callbacks that record the
// effects and sounds it plays, an optional pool bridge, and recorders of the events it posts.
#pragma once

#include "app/RegisterGameComponents.h"
#include "core/app/ClientApp.h"
#include "core/data/LevelRecords.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace obstacle_test {

constexpr int kObstaclesLayer = 9;
constexpr int kPlayerLayer = 13;
constexpr int kEnemyLayer = 14;
constexpr int kSceneStuffLayer = 16;

// A name played by a wired callback and where.
struct Played {
    std::string name;
    engine::Vec3 at;
};

class ObstacleScene : public ::testing::Test {
protected:
    explicit ObstacleScene(double step = 0.02) : rt(step) {
        RegisterGameComponents();
        engine::LayerTable& layers = engine::Engine::Current().Layers();
        layers.SetName(kObstaclesLayer, "Obstacles");
        layers.SetName(kPlayerLayer, "Player");
        layers.SetName(kEnemyLayer, "Enemy");
        layers.SetName(kSceneStuffLayer, "SceneStuff");
        using namespace EventDefine;
        ids_.push_back(EventManager::Register<E_StuffObjDestroied>(
            [this](E_StuffObjDestroied e) { destroyed.push_back(e.kSrc); }));
        ids_.push_back(EventManager::Register<E_CreateGroupBomb>([this](E_CreateGroupBomb e) {
            bombs.push_back(e.kAllBomb ? *e.kAllBomb : std::vector<GroupBombUnit>{});
        }));
        ids_.push_back(EventManager::Register<E_StuffBaseTakeDamageDisplayEvent>(
            [this](E_StuffBaseTakeDamageDisplayEvent e) { shown.push_back(e); }));
        ids_.push_back(EventManager::Register<E_StuffCollidRoleTargets>([this](E_StuffCollidRoleTargets e) {
            contacts.push_back(e.kTargets ? *e.kTargets : std::vector<std::int32_t>{});
        }));
    }
    ~ObstacleScene() override {
        for (auto id : ids_) {
            EventManager::Remove(id);
        }
    }

    // An obstacle at `at`, its fields set by `configure` before it wakes; pooled ones carry a bridge
    // whose return parks them inactive, as a pool does.
    SceneStuffObjBase* Make(const engine::Vec3& at,
                            const std::function<void(SceneStuffObjBase&)>& configure = {},
                            bool pooled = false, bool withCollider = true, bool withBody = true) {
        SceneStuffObjBase* stuff = nullptr;
        {
            engine::Engine::DeferActivation defer;
            engine::GameObject* go = engine::GameObject::Create("Stuff");
            go->SetLayer(kSceneStuffLayer);
            go->transform()->SetPosition(at);
            if (withCollider) {
                auto* box = go->AddComponent<engine::BoxCollider>();
                box->SetCenter({0.0f, 0.5f, 0.0f});
                box->SetSize({1.0f, 1.0f, 1.0f});
            }
            if (withBody) {
                engine::GameObject* body = engine::GameObject::Create("Body");
                body->transform()->SetParent(go->transform(), false);
                body->AddComponent<engine::Renderer>();
                body->AddComponent<engine::ParticleSystem>();
            }
            stuff = go->AddComponent<SceneStuffObjBase>();
            stuff->ActionPlayEffect = [this](const std::string& n, const engine::Vec3& p) {
                effects.push_back({n, p});
            };
            stuff->ActionPlaySoundEffect = [this](const std::string& n, const engine::Vec3& p) {
                sounds.push_back({n, p});
            };
            if (pooled) {
                stuff->OnFirstCreateByPoolNeed2Do([](engine::GameObject* g, int) { g->SetActive(false); }, 1);
                go->SetActive(false);
            }
            if (configure) {
                configure(*stuff);
            }
        }
        return stuff;
    }
    // Out of its pool at `at`, as the manager spawns it: spawn values, activation, placement.
    static void Spawn(SceneStuffObjBase* stuff, const engine::Vec3& at, float hp = 10.0f, float hurt = 5.0f,
                      std::int64_t pack = 0) {
        ObstacleGrowthUint growth;
        growth.fObstacleGrowth_Hp = hp;
        growth.fEnemyGrowth_CollideHurt = hurt;
        growth.dropItemPackId = pack;
        stuff->OnInitOnBorn(growth);
        stuff->gameObject()->SetActive(true);
        stuff->transform()->SetPosition(at);
        stuff->RestartMoveAfterPlaced();
    }
    static bool Shown(const SceneStuffObjBase* stuff) {
        return stuff->gameObject()->GetComponentInChildren<engine::Renderer>(true)->Enabled();
    }

    engine::HeadlessRuntime rt;
    engine::LogCapture log{false};
    std::vector<Played> effects;
    std::vector<Played> sounds;
    std::vector<engine::Ref<SceneStuffObjBase>> destroyed;
    std::vector<std::vector<EventDefine::GroupBombUnit>> bombs;
    std::vector<EventDefine::E_StuffBaseTakeDamageDisplayEvent> shown;
    std::vector<std::vector<std::int32_t>> contacts;

private:
    std::vector<std::uint64_t> ids_;
};

}  // namespace obstacle_test
