// The in-level offers: main and paired weapons, and the skills of a level-up.
#pragma once

#include "core/data/PublicConst.h"
#include "core/data/types/IniList.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>
#include <string>

class CWeaponUnit {
public:
    virtual ~CWeaponUnit() = default;

    std::int32_t weaponId = 0;
    std::string weaponName;
    std::string weaponIconName;
    std::string weaponDescription;
    std::int32_t weaponWeights = 1;                                          // weight in the random offer
    IniList<std::int32_t> UnlockWeapIdGroup = EmptyIniList<std::int32_t>();  // offerable once this is taken

    SB_RECORD(CWeaponUnit, weaponId, weaponName, weaponIconName, weaponDescription, weaponWeights,
              UnlockWeapIdGroup)
};

class CWeaponMainUnit : public CWeaponUnit {
public:
    bool bUsedLevelStart = true;  // offered when a level starts

    SB_RECORD_DERIVED(CWeaponMainUnit, CWeaponUnit, bUsedLevelStart)
};

class CWeaponPairUnit : public CWeaponUnit {
public:
    bool canReplace = false;
    bool replaceMainWeapon = false;
    std::int32_t beReplaceWeaponId = 0;
    IniList<std::int32_t> clashWeaponIdGroup = EmptyIniList<std::int32_t>();  // no longer offered once taken

    bool ReplaceMainWeapon() const { return canReplace && replaceMainWeapon; }
    std::int32_t BeReplaceWeaponId() const { return canReplace ? beReplaceWeaponId : 0; }

    SB_RECORD_DERIVED(CWeaponPairUnit, CWeaponUnit, canReplace, replaceMainWeapon, beReplaceWeaponId,
                      clashWeaponIdGroup)
};

class CRoleSkillExtraUnit {
public:
    IniList<float> ExtraValueList = EmptyIniList<float>();

    SB_RECORD(CRoleSkillExtraUnit, ExtraValueList)
};

class CRoleSkillUnit {
public:
    PublicConst::SKILL_ROGUE_TYPE TLTType = PublicConst::SKILL_ROGUE_TYPE::ROGUE_DEFAULT;
    std::string TLTName;
    std::string TLTIconName;
    std::string TLTDescribe;
    bool TLTUnlock = true;  // offerable from the start of a level
    std::int32_t TLTWeight = 1;
    IniList<PublicConst::JELL_SKILL_COLOR> TLTJellyColor = EmptyIniList<PublicConst::JELL_SKILL_COLOR>();
    std::int32_t TLTTriesLimit = 0;  // takes left; lowered by one each time
    float TLTPrice = 0.0f;
    float TLTValue = 0.0f;
    bool bUsedExtraUnit = false;  // the value list stands instead of the single value
    std::shared_ptr<CRoleSkillExtraUnit> TLTExtraUnit = std::make_shared<CRoleSkillExtraUnit>();

    std::shared_ptr<CRoleSkillExtraUnit> GetTLTExtraUnit() const {
        return bUsedExtraUnit ? TLTExtraUnit : nullptr;
    }
    float GetTLTValue() const { return bUsedExtraUnit ? 0.0f : TLTValue; }

    SB_RECORD(CRoleSkillUnit, TLTType, TLTName, TLTIconName, TLTDescribe, TLTUnlock, TLTWeight, TLTJellyColor,
              TLTTriesLimit, TLTPrice, TLTValue, bUsedExtraUnit, TLTExtraUnit)
};
