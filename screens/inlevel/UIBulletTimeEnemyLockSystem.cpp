/*
 * Hands bullet-time lock requests to a fixed pool of circles found among the direct children. An
 * E_LockEnemyCycleEvent reaches EffectSingleOne, which takes a circle from FindEmpty and starts
 * it; the circle then runs and hides by itself. No list of busy circles is kept, because a
 * circle's own active flag says whether it is free.
 */
#include "screens/inlevel/UIBulletTimeEnemyLockSystem.h"

#include "core/events/EventDefine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "screens/inlevel/UIEnemyLockSystemUnit.h"

using namespace EventDefine;

void UIBulletTimeEnemyLockSystem::Awake() {
    kInstance = this;
    kAllChildren.clear();
    for (engine::Transform* child : transform()->Children()) {
        if (UIEnemyLockSystemUnit* unit = child->gameObject()->GetComponent<UIEnemyLockSystemUnit>()) {
            kAllChildren.emplace_back(unit);
        }
    }
    AddRegeistID<E_LockEnemyCycleEvent>(
        [this](E_LockEnemyCycleEvent e) { EffectSingleOne(e.kTarget.Get(), e.kTargetDltPostion); });
}

void UIBulletTimeEnemyLockSystem::OnDestroy() {
    if (kInstance == this) {
        kInstance = nullptr;
    }
    EventIDDestroierAndRecorder::OnDestroy();
}

UIEnemyLockSystemUnit* UIBulletTimeEnemyLockSystem::FindEmpty() const {
    for (const engine::Ref<UIEnemyLockSystemUnit>& ref : kAllChildren) {
        UIEnemyLockSystemUnit* unit = ref.Get();
        // EffectMySelf activates the object, so a second request in the same frame already passes
        // over this circle.
        if (unit && !unit->gameObject()->ActiveSelf()) {
            return unit;
        }
    }
    return nullptr;
}

void UIBulletTimeEnemyLockSystem::EffectSingleOne(engine::Transform* _kTarget, const engine::Vec3& _kDlt) {
    if (!_kTarget) {
        return;
    }
    UIEnemyLockSystemUnit* unit = FindEmpty();
    if (!unit) {
        // The request is dropped, not queued, and running circles are left alone.
        engine::Log::Warning("UIEnemyLockSystemUnit 用完了~");
        return;
    }
    unit->EffectMySelf(_kTarget, _kDlt);
}
