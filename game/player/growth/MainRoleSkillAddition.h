// The bonus fractions the in-level skills add to the character (0.1 stands for 10 %): ranged attack,
// melee attack, critical chance and critical damage. One per character, all 0 when it is made; the
// attack and critical formulas read them.
#pragma once

class MainRoleSkillAddition {
public:
    float RangeAttackAddPro = 0.0f;  // ranged attack bonus
    float NearAttackAddPro = 0.0f;   // melee attack bonus
    float CritAddPro = 0.0f;         // critical chance bonus
    float CritDamAddPro = 0.0f;      // critical damage bonus

    void RangeAttackUP(float _fAdd) { RangeAttackAddPro += _fAdd; }
    void NearAttackUP(float _fAdd) { NearAttackAddPro += _fAdd; }
    void CritUP(float _fAdd) { CritAddPro += _fAdd; }
    void CritDamUP(float _fAdd) { CritDamAddPro += _fAdd; }
};
