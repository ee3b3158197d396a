/*
 * Counts damage from derived values held in slots that may still be empty. Slot reads go through
 * Read or ReadGENDMG, which turn an unfilled slot into a logged 0. For an attack, the attacker's
 * sheet supplies the damage and the critical roll, and the defender's sheet subtracts its own
 * defence.
 */
#include "game/combat/ValueLogicObjectBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

float ValueLogicObjectBase::Read(const ValueSlot& kSlot, const char* kSlotName) const {
    if (!kSlot) {
        // A role that skipped a slot gets no damage out of it rather than a crash of the frame.
        engine::Log::Error("ValueLogicObjectBase 数值未设置:{} {}", kSlotName, gameObject()->Name());
        return 0.0f;
    }
    return kSlot();
}

float ValueLogicObjectBase::ReadGENDMG(float x) const {
    if (!GENDMG) {
        engine::Log::Error("ValueLogicObjectBase 数值未设置:GENDMG {}", gameObject()->Name());
        return 0.0f;
    }
    return GENDMG(x);
}

bool ValueLogicObjectBase::Critical() const {
    return IsCriticalRoll(engine::Random::Range(0.0f, kCriticalRollMax), Read(CRITRate, "CRITRate"));
}

float ValueLogicObjectBase::CRTDMG(float x) const {
    // A base of 40 with an extra fraction of 0.5 gives 40 * 1.5 = 60; an empty rate slot reads 0
    // and leaves the plain damage.
    return ReadGENDMG(x) * (1.0f + Read(CRTDMGRate, "CRTDMGRate"));
}

float ValueLogicObjectBase::CountGENDMGValue(bool& bCritical, float x) const {
    bCritical = Critical();
    return bCritical ? CRTDMG(x) : ReadGENDMG(x);
}

float ValueLogicObjectBase::CountGENDMGValue(float x) const {
    return ReadGENDMG(x);
}

float ValueLogicObjectBase::CRTDMWPDMG() const {
    return Read(MWPDMG, "MWPDMG") * (1.0f + Read(CRTDMGRate, "CRTDMGRate"));
}

float ValueLogicObjectBase::CountMWPDMGValue() const {
    return CRTDMWPDMG();
}

float ValueLogicObjectBase::CountMWPDMGValue(bool& bCritical) const {
    bCritical = Critical();
    return bCritical ? CRTDMWPDMG() : Read(MWPDMG, "MWPDMG");
}

float ValueLogicObjectBase::GetENMDMG(const ValueLogicObjectBase* kAttacker, bool& bCritical) const {
    bCritical = false;
    if (!kAttacker) {
        return 0.0f;
    }
    // No lower bound is applied: 5 damage against a defence of 8 gives -3.
    return kAttacker->CountGENDMGValue(bCritical, 0.0f) - Read(MCDEF, "MCDEF");
}

float ValueLogicObjectBase::GetMWPDMG(const ValueLogicObjectBase* kAttacker, bool& bCritical) const {
    bCritical = false;
    if (!kAttacker) {
        return 0.0f;
    }
    return kAttacker->CountMWPDMGValue(bCritical) - Read(MCDEF, "MCDEF");
}

float ValueLogicObjectBase::LS() const {
    // The slot is still read, so an empty one is logged, though the factor makes the result 0 for
    // any finite attack.
    return Read(MCATK, "MCATK") * 0.0f;
}

float ValueLogicObjectBase::Heal() const {
    return Read(MCHP, "MCHP") * 0.0f;
}
