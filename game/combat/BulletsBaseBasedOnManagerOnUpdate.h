// A bullet the bullets manager steps, with the manager's step (the bullet-time step in bullet time).
#pragma once

#include "game/combat/BulletsBase.h"

class BulletsBaseBasedOnManagerOnUpdate : public BulletsBase {
public:
    SB_NAMED_FIELDS(BulletsBaseBasedOnManagerOnUpdate, SB_BASE_FIELDS(BulletsBase))

    void OnUpdateCall(float fTimeDlt) override;

protected:
    void Awake() override;
};
