/*
 * Gives a unit an empty list of forwarded events by default.
 */
#include "game/combat/cBuffEnvironmentDataBase.h"

#include "game/combat/BuffUnitBase.h"

void cBuffEnvironmentDataBase::InitBuffUnitEventCharger(BuffUnitBase& kUnit) {
    kUnit.MyNeedChargeEventAction.clear();
}
