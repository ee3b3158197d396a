// Points every gun that fires at the level's effect spawner: its muzzle flash and its bullets' hit
// effects play through the spawner's pooled effects.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"

class GunBase;

class PlayTX : public EventIDDestroierAndRecorder {
public:
    SB_COMPONENT_EMPTY(PlayTX)

    static void OnGunShoot(GunBase* _kGun);

protected:
    void Awake() override;
};
