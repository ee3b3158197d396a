// A headless level for gun tests: the bullet test scene (app object, layer names, a bullets manager
// with a pool of test templates) on frames of 1/32 s, so cadences of whole frames add up exactly, and
// guns whose authored fields are set before they wake. Every bullet a gun makes passes its veto,
// which records it, and every volley is heard.
#pragma once

#include "game/player/GunBase.h"
#include "tests/game/combat/BulletTestScene.h"

#include <functional>
#include <string>
#include <vector>

namespace guntest {

constexpr double kFrame = 1.0 / 32.0;

class GunScene : public bullettest::BulletScene {
protected:
    GunScene() { rt_.SetFrameStep(kFrame); }

    // The templates every gun test may fire: four long-lived plain bullets, a bullet that splits into
    // three of the fourth ("Child") when its short life ends, one that asks its gun for a target, and a
    // pooled object without a bullet.
    void SetUp() override {
        for (const char* name : {"ShotA", "ShotB", "ShotC", "Child"}) {
            MakeBullet(name, [](BulletsBase& b) {
                b.fLifeTimeIni = 100.0f;
                b.fFlySpeedAbs = 1.0f;
            });
        }
        MakeBullet("Splitter", [](BulletsBase& b) {
            b.fLifeTimeIni = 0.1f;
            b.bUseDieCanisterShot = true;
            b.CanisterShotType = "Child";
            b.CanisterShotNum = 3;
        });
        MakeBullet("Seeker", [](BulletsBase& b) {
            b.fLifeTimeIni = 100.0f;
            b.automaticAcquisitionLockTarget = true;
            b.automaticAcquisitionLockTargetRange = 33.0f;
        });
        engine::GameObject* noBullet = engine::GameObject::Create("NoBullet", holder_->transform());
        noBullet->AddComponent<BaseObject>();
        templates_.push_back(noBullet);
        StartManager();
    }

    engine::GameObject* Template(const std::string& name) const {
        for (engine::GameObject* t : templates_) {
            if (t->Name() == name) {
                return t;
            }
        }
        return nullptr;
    }

    // A child point of the gun at a local position.
    static engine::Transform* Point(GunBase* gun, const std::string& name, const engine::Vec3& local) {
        engine::GameObject* p = engine::GameObject::Create(name, gun->transform());
        p->transform()->SetLocalPosition(local);
        return p->transform();
    }

    // A gun at (0, 1, 0) firing "ShotA" from one start point along +Z by itself as often as it may,
    // with a muzzle node; `setup` changes any of it before the gun wakes.
    GunBase* MakeGun(const std::function<void(GunBase&)>& setup = nullptr, const std::string& name = "Gun") {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->SetActive(false);
        g->transform()->SetPosition({0, 1, 0});
        auto* gun = g->AddComponent<GunBase>();
        gun->kBulletSrc = {Template("ShotA")};
        gun->iUseBulletSrcIndex = 0;
        gun->kBaseBulletStartPos = {Point(gun, "Start0", {0, 0, 0.5f})};
        gun->kDstDirCaculatePos = {Point(gun, "Aim0", {0, 0, 1.5f})};
        gun->kBulletMuzzelPos = Point(gun, "Muzzle", {0, 0, 0.5f});
        gun->fSpeedOfShoot = 0.25f;
        gun->bAutoShoot = true;
        gun->Func2TellUserTriggeredSingleBullet = [this](BulletsBase* b) {
            shots_.emplace_back(b);
            return true;
        };
        if (setup) {
            setup(*gun);
        }
        g->SetActive(true);
        return gun;
    }

    // The name of the template a bullet was cloned from ("ShotA-3" -> "ShotA").
    static std::string TemplateOf(const BulletsBase* b) {
        const std::string& n = b->gameObject()->Name();
        return n.substr(0, n.rfind('-'));
    }

    int Volleys() const { return static_cast<int>(volleys_.events.size()); }

    std::vector<engine::Ref<BulletsBase>> shots_;  // every bullet the guns made, in order
    bullettest::Heard<EventDefine::E_GunShoot> volleys_;
};

}  // namespace guntest
