// A headless level for bullet tests: the game's layer names, the app object (tagged "AppSection", so
// pools find their section), a bullets manager whose pool is built from templates the test makes, a
// gun-like launcher, target boxes and obstacle walls, and recorders of the bullet events.
#pragma once

#include "app/RegisterGameComponents.h"
#include "core/app/ClientApp.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "engine/content/Assets.h"
#include "engine/content/LayerList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletTarget.h"
#include "game/combat/BulletsBaseBasedOnManagerOnUpdate.h"
#include "game/combat/BulletsManager.h"
#include "game/player/WeaponBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bullettest {

constexpr float kStep = 0.02f;  // one frame and one physics step

// Every payload of type T fired while it lives.
template <class T>
class Heard {
public:
    Heard() : id_(EventManager::Register<T>([this](T e) { events.push_back(std::move(e)); })) {}
    ~Heard() { EventManager::Remove(id_); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    std::vector<T> events;

private:
    std::uint64_t id_;
};

// A played hit effect or sound.
struct Played {
    std::string name;
    engine::Vec3 point;
};

class BulletScene : public ::testing::Test {
protected:
    BulletScene() : root_(SWIFTBLADE_ASSETS_DIR), rt_(kStep) {
        RegisterGameComponents();
        engine::LayerList::Apply(rt_.GetEngine().Layers());
        app_ = engine::GameObject::Create("ClientApp");
        app_->SetTag("AppSection");
        app_->AddComponent<ClientApp>();
        holder_ = engine::GameObject::Create("Templates");
        holder_->SetActive(false);
    }

    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

    // A bullet template under the hidden holder: a trail and a model below it, fields set by `setup`.
    engine::GameObject* MakeBullet(const std::string& name, const std::function<void(BulletsBase&)>& setup) {
        engine::GameObject* t = engine::GameObject::Create(name, holder_->transform());
        t->SetLayer(Layer("Bullet"));
        engine::GameObject::Create("Trail", t->transform())
            ->AddComponent<engine::ParticleSystem>()
            ->SetPlayOnAwake(false);
        engine::GameObject::Create("Model", t->transform())->AddComponent<engine::Renderer>();
        auto* b = t->AddComponent<BulletsBaseBasedOnManagerOnUpdate>();
        b->kObstaclesLayers = {"Obstacles"};
        b->kTargetEffectForObstaclesLayers = {"Effect_Wall"};
        b->kTargetSoundOnHitForObstaclesLayers = {"Sound_Wall"};
        b->kTargetLayers = {"BulletTargets"};
        b->kTargetEffectForLayers = {"Effect_Target"};
        b->kTargetSoundOnHitForLayers = {"Sound_Target"};
        if (setup) {
            setup(*b);
        }
        templates_.push_back(t);
        return t;
    }

    // The manager, its pool built on the first frame.
    void StartManager() {
        manager_ = engine::GameObject::Create("BulletsManager")->AddComponent<BulletsManager>();
        manager_->bUsePoolObject = true;
        manager_->iCap = 4;
        manager_->iEverySrcObjCloneSafeCap = 2;
        manager_->kSrcGameObjects.assign(templates_.begin(), templates_.end());
        rt_.Step();
    }

    // What a gun does for each bullet it fires.
    struct Shot {
        engine::Vec3 pos{0, 0, 0};
        engine::Vec3 dir{0, 0, 1};
        float delay = 0.0f;
        float timeScale = 1.0f;
        engine::Transform* muzzle = nullptr;
        engine::Transform* lockTarget = nullptr;
        WeaponBase* gun = nullptr;
    };
    BulletsBase* Fire(const std::string& name, const Shot& s) {
        engine::GameObject* obj = manager_->CreateGameObjectByPrefabName(name);
        if (!obj) {
            return nullptr;
        }
        obj->SetActive(true);
        auto* b = obj->GetComponent<BulletsBase>();
        b->MyLogicPos(s.muzzle ? s.muzzle->Position() : s.pos);
        b->MyRealStartPosFromTransform = s.muzzle;
        b->FlyDir(s.dir);
        b->StartMoveTimeCauseOfDelayMove = std::max(s.delay, 0.0f);
        b->fTimeScall = s.timeScale;
        b->LockTarget(s.lockTarget);
        EXPECT_TRUE(manager_->AddUsingObject(b));
        b->SIDGun = s.gun ? s.gun->MyLocalSID() : 0;
        b->ActionPlayHitEffect = [this](const std::string& n, const engine::Vec3& p) {
            effects_.push_back({n, p});
        };
        b->ActionPlayHitSoundEffect = [this](const std::string& n, const engine::Vec3& p) {
            sounds_.push_back({n, p});
        };
        b->StartTime = engine::Time::RealtimeSinceStartup();
        return b;
    }
    BulletsBase* Fire(const std::string& name, const engine::Vec3& pos = {0, 0, 0},
                      const engine::Vec3& dir = {0, 0, 1}) {
        Shot s;
        s.pos = pos;
        s.dir = dir;
        return Fire(name, s);
    }

    // A hit box of the given size on a layer, as roles carry.
    engine::GameObject* Box(const std::string& name, const engine::Vec3& pos, const char* layer,
                            const engine::Vec3& size = {1, 1, 1}) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->SetLayer(Layer(layer));
        g->transform()->SetPosition(pos);
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        g->AddComponent<BulletTarget>();
        return g;
    }

    // A weapon of the given owner kind.
    WeaponBase* Gun(WeaponHosterType owner) {
        auto* w = engine::GameObject::Create("Gun")->AddComponent<WeaponBase>();
        w->kHosterType = owner;
        return w;
    }

    static bool Returned(const BulletsBase* b) { return b->InPool; }

    engine::ScopedAssetsRoot root_;
    engine::HeadlessRuntime rt_;
    engine::GameObject* app_ = nullptr;
    engine::GameObject* holder_ = nullptr;
    std::vector<engine::GameObject*> templates_;
    BulletsManager* manager_ = nullptr;
    std::vector<Played> effects_;
    std::vector<Played> sounds_;
};

}  // namespace bullettest
