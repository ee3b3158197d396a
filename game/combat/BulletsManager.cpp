/*
 * Brings pooled bullets into the scene, lists them, sets the time step they are driven by and
 * takes them back. A shot goes through CreateSingleBulletsBase, which takes the object by name,
 * places and aims it, lists it, connects the hit players and then asks the veto; a failure on the
 * way gives null. Level loads, the finish event and removal requests arrive as events and end in
 * RemoveAll, directly or through the one pending sequence. The searches walk the same list and
 * pass over bullets that are no longer flying.
 */
#include "game/combat/BulletsManager.h"

#include "core/app/ClientApp.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineProgress.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/EffectsManager.h"

BulletsManager::~BulletsManager() {
    // Cleared only by the manager it points to, so an old one going away does not wipe out its
    // successor.
    if (skInstance == this) {
        skInstance = nullptr;
    }
}

// Answers only while skInstance and kInstance name the same object, and null as soon as one of
// them is cleared or replaced.
BulletsManager* BulletsManager::MyInstance() {
    return skInstance && kInstance == skInstance ? skInstance : nullptr;
}

void BulletsManager::Awake() {
    ObjectManagerBase<BulletsBase>::Awake();
    skInstance = this;
    AddRegeistID<EventDefine::E_BeforeCallLoadGameLevel>(
        [this](EventDefine::E_BeforeCallLoadGameLevel) { RemoveAll(true); });
    AddRegeistID<EventDefine::E_RemoveAllUsingBullets>(
        [this](EventDefine::E_RemoveAllUsingBullets e) { ClearAllUsingBullets(e.fDelay); });
    AddRegeistID<EventDefine::E_GameFinishDisplayEvent>(
        [this](EventDefine::E_GameFinishDisplayEvent) { ClearAllUsingBullets(0.0f); });
}

void BulletsManager::OnDestroy() {
    // The pending sequence calls back into this manager, so it has to go before the manager does.
    ClearMyClearUsingSQ();
    // Bullets still out would outlive their pool and their stepper in the kept scene.
    for (const engine::Ref<BulletsBase>& ref : kMyUsingObject) {
        if (BulletsBase* b = Live(ref); b && !b->InPool) {
            engine::Destroy(b->gameObject());
        }
    }
    ObjectManagerBase<BulletsBase>::OnDestroy();
    if (skInstance == this) {
        skInstance = nullptr;
    }
}

void BulletsManager::Update() {
    const ClientApp* app = ClientApp::kInstance;
    // Set before the base Update, which does the stepping and so sees this frame's value; -1
    // stands for no bullet time.
    AddjustedTimeDlt = app && app->InBulletTime() ? ClientApp::TimeDltByTimeScall() : -1.0f;
    ObjectManagerBase<BulletsBase>::Update();
}

bool BulletsManager::AddUsingObject(BulletsBase* k) {
    if (!ObjectManagerBase<BulletsBase>::AddUsingObject(k)) {
        return false;
    }
    if (engine::Transform* section = kBulletGBFatherSection.Get()) {
        k->transform()->SetParent(section);
    }
    return true;
}

void BulletsManager::ClearAllUsingBullets(float fDelay) {
    if (!ClientApp::kInstance || kMyUsingObject.empty()) {
        return;
    }
    // Killing the old sequence first means that two requests in a row lead to one removal, after
    // the delay of the later one.
    ClearMyClearUsingSQ();
    kMyClearAllUsingSQ = UT_Helper::SequenceSingleOP(
        [this] {
            RemoveAll(true);
            ClearMyClearUsingSQ();
        },
        fDelay, this);
}

void BulletsManager::ClearMyClearUsingSQ() {
    // Dropping the handle alone would not stop the sequence, so it is killed first.
    kMyClearAllUsingSQ.Kill(false);
    kMyClearAllUsingSQ = engine::Sequence();
}

BulletsBase* BulletsManager::TakeBulletByName(const std::string& kName) {
    engine::GameObject* obj = CreateGameObjectByPrefabName(kName);
    if (!obj) {
        return nullptr;
    }
    obj->SetActive(true);
    auto* bullet = obj->GetComponent<BulletsBase>();
    if (!bullet) {
        obj->SetActive(false);
        engine::Destroy(obj, 2.0f);
        return nullptr;
    }
    return bullet;
}

bool BulletsManager::ListTakenBullet(BulletsBase* kBullet) {
    if (AddUsingObject(kBullet)) {
        return true;
    }
    engine::Log::Error(kNoManagerText);
    kBullet->DestroySelf(0.1f, false, true);
    return false;
}

BulletsBase* BulletsManager::CreateSingleBulletsBase(const std::string& kName, const engine::Vec3& kStart,
                                                     const engine::Vec3& kDir,
                                                     const std::function<bool(BulletsBase*)>& kVeto) {
    BulletsManager* manager = MyInstance();
    BulletsBase* bullet = manager ? manager->TakeBulletByName(kName) : nullptr;
    if (!bullet) {
        return nullptr;
    }
    // Placed, aimed and given its time factor before it is listed, so the manager does not get to
    // step a bullet with settings from an earlier use.
    bullet->MyLogicPos(kStart);
    bullet->FlyDir(kDir);
    bullet->fTimeScall = ClientApp::CurrentTimeScall();
    if (!manager->ListTakenBullet(bullet)) {
        return nullptr;
    }
    bullet->ActionPlayHitEffect = EffectsManager::CreateEffectFor_PlayBulletHitEffectForBullet;
    bullet->ActionPlayHitSoundEffect = SoundEffectsManager::PlaySoundEffect_NamePos;
    bullet->StartTime = engine::Time::RealtimeSinceStartup();
    // The veto sees a bullet that is fully set up and already listed. Its refusal therefore has to
    // go through RemoveUsingObject; just returning null would leave the bullet flying.
    if (kVeto && !kVeto(bullet)) {
        manager->RemoveUsingObject(bullet->MyLocalSID(), true);
        return nullptr;
    }
    return bullet;
}

BulletsBase* BulletsManager::Flying(const engine::Ref<BulletsBase>& ref) {
    BulletsBase* b = Live(ref);
    return b && !b->NeedRemoveFromManager() ? b : nullptr;
}

int BulletsManager::FindDistancedAliveBulletsFromTypeT(WeaponHosterType T,
                                                       std::vector<engine::Ref<BulletsBase>>* kList,
                                                       const engine::Vec3& kPoint, float fMax, float fMin,
                                                       bool bIgnoreY) const {
    if (!kList) {
        return 0;
    }
    // Emptied before the search, so results of an earlier call do not remain when nothing matches.
    kList->clear();
    for (const engine::Ref<BulletsBase>& ref : kMyUsingObject) {
        BulletsBase* b = Flying(ref);
        if (!b) {
            continue;
        }
        // The last argument says whether height counts, hence the negation. A bullet 3 above and 4
        // along from the point is at distance 4 when height is ignored and 5 otherwise. Both
        // limits are inclusive.
        const float distance = UT_Helper::ComputeDistance(b->MyLogicPos(), kPoint, !bIgnoreY);
        if (distance < fMin || distance > fMax) {
            continue;
        }
        if (const WeaponBase* gun = b->MyGunFather(); gun && gun->kHosterType == T) {
            kList->push_back(ref);
        }
    }
    return static_cast<int>(kList->size());
}

BulletsBase* BulletsManager::GetBulletTimeBulletWhichInBounds(const engine::Bounds& kBounds) const {
    for (const engine::Ref<BulletsBase>& ref : kMyUsingObject) {
        BulletsBase* b = Flying(ref);
        if (b && b->gameObject()->CompareTag(kBulletTimeBulletTag) && kBounds.Contains(b->MyLogicPos())) {
            return b;
        }
    }
    return nullptr;
}

BulletsBase* BulletsManager::GetAnyUsingBulletInteractsBoundsInFromEnemies(
    const engine::Bounds& kBounds) const {
    for (const engine::Ref<BulletsBase>& ref : kMyUsingObject) {
        BulletsBase* b = Flying(ref);
        if (!b || !kBounds.Contains(b->MyLogicPos())) {
            continue;
        }
        // A bullet without a gun has no owner kind, so it is passed over here just as in the
        // distance search.
        if (const WeaponBase* gun = b->MyGunFather();
            gun && gun->kHosterType == WeaponHosterType::EnemyRoleBase) {
            return b;
        }
    }
    return nullptr;
}
