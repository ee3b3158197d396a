/*
 * Marks the bullet as manager-driven and forwards the manager's step to the shared one.
 */
#include "game/combat/BulletsBaseBasedOnManagerOnUpdate.h"

void BulletsBaseBasedOnManagerOnUpdate::Awake() {
    BulletsBase::Awake();
    UsingOnUpdateByManager = true;
}

void BulletsBaseBasedOnManagerOnUpdate::OnUpdateCall(float fTimeDlt) {
    OnUpdate(fTimeDlt);
}
