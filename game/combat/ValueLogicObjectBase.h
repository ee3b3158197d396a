// The stat sheet of one role (the main character or an enemy): base values authored on the role's
// template, derived values as slots the owning role fills when it initialises, and the damage formulas
// every bullet, slash and enemy attack is counted through.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

#include <functional>

class ValueLogicObjectBase : public engine::Behaviour {
public:
    using ValueSlot = std::function<float()>;      // a derived value
    using RateSlot = std::function<float(float)>;  // a value for a power rate

    // Authored base values.
    float BaseATK = 10.0f;
    float BaseHP = 10.0f;
    float BaseDEF = 1.0f;
    float BaseRITRate = 0.2f;
    float BaseCRITDMGRate = 0.2f;
    float POWRateDMG = 1.0f;

    // Derived values; empty until the owning role fills them (a copy starts empty too).
    ValueSlot MCATK;          // attack
    ValueSlot MCHP;           // maximum HP
    ValueSlot MCDEF;          // defence
    ValueSlot CRITRate;       // critical chance in percent, 0..100
    ValueSlot CRTDMGRate;     // extra damage fraction of a critical hit
    ValueSlot MCBuffRateDMG;  // buff rate
    ValueSlot DEFRateDMG;     // defence rate
    ValueSlot RDCRateDMG;     // reduction rate
    RateSlot GENDMG;          // general damage for a power rate
    ValueSlot MWPDMG;         // melee weapon damage
    ValueSlot ATKTRAAdded;    // attack added by training
    ValueSlot ATKEQUAdded;    // attack added by equipment
    ValueSlot ATKSTUAdded;    // attack added by a third source
    ValueSlot ATKROGRate;     // in-level skill rate of attack
    ValueSlot HPTRAAdded;
    ValueSlot HPEQUAdded;
    ValueSlot HPSTUAdded;
    ValueSlot HPROGRate;
    ValueSlot DEFTRAAdded;
    ValueSlot DEFEQUAdded;
    ValueSlot DEFSTUAdded;
    ValueSlot DEFROGRate;
    ValueSlot EQURateCRIT;         // critical chance added by equipment
    ValueSlot STURateCRIT;         // ... by a third source
    ValueSlot ROGRateCRIT;         // ... by skills
    ValueSlot EQUAddedCRTDMGRate;  // critical damage added by equipment
    ValueSlot STUAddedCRTDMGRate;  // ... by a third source
    ValueSlot ROGAddedCRTDMGRate;  // ... by skills

    SB_COMPONENT(ValueLogicObjectBase, BaseATK, BaseHP, BaseDEF, BaseRITRate, BaseCRITDMGRate, POWRateDMG)

    // The highest roll of the critical draw; the draw includes it.
    static constexpr float kCriticalRollMax = 100.0f;

    // Rolls the engine's random in [0, 100] against CRITRate().
    bool Critical() const;
    // The critical rule for one roll: a hit only when the roll lies below the rate, so a rate of 100
    // misses on a roll of exactly 100.
    static bool IsCriticalRoll(float fRoll, float fCRITRate) { return fRoll < fCRITRate; }

    float CRTDMG(float x) const;
    float CountGENDMGValue(bool& bCritical, float x) const;
    // The general damage without a roll: all that may be asked of an enemy.
    float CountGENDMGValue(float x) const;
    float CRTDMWPDMG() const;
    // The melee value always carries the critical factor, without roll and without flag.
    float CountMWPDMGValue() const;
    float CountMWPDMGValue(bool& bCritical) const;
    // The attacker's rolled general damage (power rate 0) less this role's defence; 0 without attacker.
    float GetENMDMG(const ValueLogicObjectBase* kAttacker, bool& bCritical) const;
    // The attacker's rolled melee damage less this role's defence; 0 without attacker.
    float GetMWPDMG(const ValueLogicObjectBase* kAttacker, bool& bCritical) const;

    float BLKDMG(float v) const { return v; }
    float FPOWRateDMGFromRange() const { return 0.0f; }
    float EQURateLS() const { return 0.0f; }
    float STURateLS() const { return 0.0f; }
    float ROGRateLS() const { return 0.0f; }
    float EQURateHeal() const { return 0.0f; }
    float STURateHeal() const { return 0.0f; }
    float ROGRateHeal() const { return 0.0f; }
    float LS() const;
    float Heal() const;

private:
    // A slot's value; an empty slot is logged with its name and counts 0.
    float Read(const ValueSlot& kSlot, const char* kSlotName) const;
    float ReadGENDMG(float x) const;
};
