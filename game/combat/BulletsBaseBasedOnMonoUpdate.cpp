/*
 * Marks the bullet as not manager-driven and feeds the shared step the frame time.
 */
#include "game/combat/BulletsBaseBasedOnMonoUpdate.h"

#include "engine/core/Time.h"

void BulletsBaseBasedOnMonoUpdate::Awake() {
    BulletsBase::Awake();
    UsingOnUpdateByManager = false;
}

void BulletsBaseBasedOnMonoUpdate::Update() {
    OnUpdate(engine::Time::DeltaTime());
}
