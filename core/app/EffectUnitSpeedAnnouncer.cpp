/*
 * Sets each particle system to its recorded speed times the size of the given factor, so repeated
 * calls do not compound. Recording happens once, in Awake or at an earlier ApplySpeed. The systems
 * and their speeds are paired by index, so both lists must keep the same order and length.
 */
#include "core/app/EffectUnitSpeedAnnouncer.h"

#include "engine/core/GameObject.h"

#include <cmath>

void EffectUnitSpeedAnnouncer::Awake() {
    TimeScaleChangeAnnouncerBase::Awake();
    InitSrcSpeed();
}

void EffectUnitSpeedAnnouncer::InitSrcSpeed() {
    if (bInitedMySrcSpeed) {
        return;
    }
    if (MyAllParticleSystem.empty()) {
        for (engine::ParticleSystem* p :
             gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            MyAllParticleSystem.emplace_back(p);
        }
    }
    MySrcSpeed.clear();
    for (const auto& p : MyAllParticleSystem) {
        // A missing system still gets an entry, which keeps the indices paired.
        MySrcSpeed.push_back(p ? p->SimulationSpeed() : 1.0f);
    }
    bInitedMySrcSpeed = true;
}

bool EffectUnitSpeedAnnouncer::ApplySpeed(float _fPerIn) {
    if (!TimeScaleChangeAnnouncerBase::ApplySpeed(_fPerIn) || IsDestroyQueued()) {
        return false;
    }
    InitSrcSpeed();
    if (MyAllParticleSystem.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < MyAllParticleSystem.size(); ++i) {
        if (engine::ParticleSystem* p = MyAllParticleSystem[i].Get()) {
            // A recorded 2 with a factor of -0.5 gives 1.
            p->SetSimulationSpeed(std::fabs(_fPerIn) * MySrcSpeed[i]);
        }
    }
    return true;
}
