/*
 * Gathers a new clone's particle systems when the pool first sets it up, then restarts them on
 * each enable.
 */
#include "core/foundation/pools/ObjectPoolUnitReturnHelper_Effect.h"

#include "engine/core/GameObject.h"

void ObjectPoolUnitReturnHelper_Effect::OnFirstCreateByPoolNeed2Do(ReturnBackAction kAction, int iSIDSrcObj) {
    ObjectPoolUnitReturnHelper::OnFirstCreateByPoolNeed2Do(std::move(kAction), iSIDSrcObj);
    if (MyAllParticleSystems) {
        return;
    }
    MyAllParticleSystems.emplace();
    for (engine::ParticleSystem* p : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        MyAllParticleSystems->emplace_back(p);
    }
}

void ObjectPoolUnitReturnHelper_Effect::OnEnable() {
    ObjPoolUnitBridge::OnReborn();
    // Without a list the first-creation step has not run yet, so there is nothing to restart.
    if (!MyAllParticleSystems) {
        return;
    }
    for (const auto& ref : *MyAllParticleSystems) {
        // A system destroyed since it was collected reads as null and is skipped.
        if (engine::ParticleSystem* p = ref.Get()) {
            p->Stop(false, true);
            p->Play(false);
        }
    }
}
