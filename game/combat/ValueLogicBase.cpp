/*
 * Delegates the damage formulas to a role's stat sheet and rounds what comes back up to a whole
 * number, answering 0 where there is no sheet to ask.
 */
#include "game/combat/ValueLogicBase.h"

#include "game/combat/ValueLogicObjectBase.h"
#include "game/player/RoleBodyShellMain.h"

#include <cmath>

ValueLogicBase::~ValueLogicBase() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void ValueLogicBase::Awake() {
    Instance = this;
}

void ValueLogicBase::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

float ValueLogicBase::GENDMG(float /*fRate*/, const RoleBodyShellMain* /*kMainPlayer*/,
                             bool& bCritical) const {
    bCritical = false;
    return 0.0f;
}

float ValueLogicBase::GENDMG(float fRate, const ValueLogicObjectBase* kValue, bool& bCritical) const {
    bCritical = false;
    if (!kValue) {
        return 0.0f;
    }
    return std::ceil(kValue->CountGENDMGValue(bCritical, fRate));
}

float ValueLogicBase::MWPDMG(const RoleBodyShellMain* kMainPlayer) const {
    const ValueLogicObjectBase* kValue = kMainPlayer ? kMainPlayer->kValueLogicObjectBase() : nullptr;
    if (!kValue) {
        return 0.0f;
    }
    // The sign goes before the rounding, so -12.3 becomes 12.3 and then 13; rounding first would
    // give 12.
    return std::ceil(std::abs(kValue->CRTDMWPDMG()));
}
