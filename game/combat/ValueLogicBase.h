// The scene's rounding forms of the damage formulas: a role's rolled general damage rounded up to a
// whole number. Kept as the scene singleton; nothing in the game asks it yet.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class RoleBodyShellMain;
class ValueLogicObjectBase;

class ValueLogicBase : public engine::Behaviour {
public:
    static inline ValueLogicBase* Instance = nullptr;  // the one made last; cleared when it goes

    // Authored; the operations below do not read them.
    float BaseATK = 10.0f;
    float BaseHP = 10.0f;
    float POWRateDMG = 1.0f;
    float BaseRITRate = 0.2f;
    float BaseCRITDMGRate = 0.2f;

    SB_COMPONENT(ValueLogicBase, BaseATK, BaseHP, POWRateDMG, BaseRITRate, BaseCRITDMGRate)

    ~ValueLogicBase() override;

    // Always 0 and no critical: the character's damage is counted by its own stat sheet.
    float GENDMG(float fRate, const RoleBodyShellMain* kMainPlayer, bool& bCritical) const;
    // The sheet's rolled general damage for the rate, rounded up; 0 and no critical without a sheet.
    float GENDMG(float fRate, const ValueLogicObjectBase* kValue, bool& bCritical) const;
    // The character's melee value with its critical factor, as a positive whole number; 0 without the
    // character or its sheet.
    float MWPDMG(const RoleBodyShellMain* kMainPlayer) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
