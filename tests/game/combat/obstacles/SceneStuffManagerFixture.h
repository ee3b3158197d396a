// A small arena around an obstacle manager: the enemies manager's arena (app object with its sections,
// a game scene, the ground, the shipped ranged shooter), the character standing at the origin, and an
// obstacle manager pooling obstacle templates the test makes (a box collider and a visible body each),
// with the obstacle events recorded.
#pragma once

#include "core/events/EventDefineCombat.h"
#include "engine/content/LayerList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "tests/game/combat/BulletTestScene.h"
#include "tests/game/enemies/EnemiesManagerFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace scene_stuff_test {

inline constexpr const char* kCrate = "Crate";
inline constexpr const char* kSolid = "Solid";  // not destroyable by attacks

class SceneStuffArena : public enemies_manager_test::EnemiesManagerArena {
protected:
    using Setup = std::function<void(SceneStuffObjBase&)>;

    void BeforeTheFirstFrame() override {
        engine::LayerList::Apply(rt.GetEngine().Layers());
        rig = character_rig::Build({0, 0, 0});
        rig.body->UseFixedUpdata2ControlPostionChange = false;  // it stands where the test puts it
        holder_ = engine::GameObject::Create("StuffTemplates");
        holder_->SetActive(false);
        MakeTemplates();
        engine::Engine::DeferActivation defer;
        engine::GameObject* go = engine::GameObject::Create("SceneStuffManager");
        father = engine::GameObject::Create("SceneStuffSection", go->transform());
        stuffs = go->AddComponent<SceneStuffManager>();
        stuffs->bUsePoolObject = bPooled;
        stuffs->iCap = 3;
        stuffs->iEverySrcObjCloneSafeCap = 1;
        stuffs->kSrcGameObjects.assign(templates_.begin(), templates_.end());
        stuffs->kSceneStuffGBFatherSection = father->transform();
    }

    // The templates of the arena; a test fixture may make others.
    virtual void MakeTemplates() {
        MakeStuff(kCrate, 1, nullptr);
        MakeStuff(kSolid, 2, [](SceneStuffObjBase& s) { s.bCouldBeDestroiedByAttack = false; });
    }

    // An obstacle template under the hidden holder: a 1 x 1 x 1 box and a visible body as first child.
    engine::GameObject* MakeStuff(const std::string& name, int id, const Setup& setup) {
        engine::GameObject* t = engine::GameObject::Create(name, holder_->transform());
        t->SetLayer(engine::LayerMask::NameToLayer("SceneStuff"));
        engine::GameObject::Create("Body", t->transform())->AddComponent<engine::Renderer>();
        t->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
        auto* s = t->AddComponent<SceneStuffObjBase>();
        s->iStuffIniID = id;
        s->kNonBulletAttackRoleLayers = {"Player"};
        if (setup) {
            setup(*s);
        }
        templates_.emplace_back(t);
        return t;
    }

    // A pooled template that carries no obstacle.
    void MakeHusk(const std::string& name) {
        engine::GameObject* t = engine::GameObject::Create(name, holder_->transform());
        t->AddComponent<BaseObject>();
        templates_.emplace_back(t);
    }

    SceneStuffObjBase* Stuff(const engine::Vec3& at, const char* name = kCrate,
                             const ObstacleGrowthUint* growth = nullptr) {
        SceneStuffObjBase* s = stuffs->GenerateSceneStuffObj(name, at, growth, -1.0f);
        EXPECT_NE(s, nullptr);
        return s;
    }
    static bool Parked(const SceneStuffObjBase* s) { return s->PoolUseFlag && s->InPool; }

    bool bPooled = true;
    character_rig::Rig rig;
    SceneStuffManager* stuffs = nullptr;
    engine::GameObject* father = nullptr;
    bullettest::Heard<EventDefine::E_StuffObjDestroied> destroyed;

private:
    engine::GameObject* holder_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> templates_;
};

}  // namespace scene_stuff_test
