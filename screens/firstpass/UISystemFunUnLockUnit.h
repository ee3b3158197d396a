// A configured page of the unlock panel: the system it announces, its picture, name and description.
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "engine/reflect/Fields.h"

#include <string>

class UISystemFunUnLockUnit {
public:
    PublicConstTypes::SYSTEM_FUN_TYPE systemType = PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_DEFFULTE;
    std::string systemTypeIconName;
    std::string systemTypeName;
    std::string systemTypeDestribe;

    SB_RECORD(UISystemFunUnLockUnit, systemType, systemTypeIconName, systemTypeName, systemTypeDestribe)
};
