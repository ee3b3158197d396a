// A bullet that steps itself once per frame with the engine's frame step; the manager only lists it.
#pragma once

#include "game/combat/BulletsBase.h"

class BulletsBaseBasedOnMonoUpdate : public BulletsBase {
public:
    SB_NAMED_FIELDS(BulletsBaseBasedOnMonoUpdate, SB_BASE_FIELDS(BulletsBase))

protected:
    void Awake() override;
    void Update() override;
};
