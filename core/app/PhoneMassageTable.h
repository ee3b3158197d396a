// The device-tier table shipped on the template "Prefabs/Functions/PhoneMassageTable": brands, and under
// each the models with their tier. Searched in list order.
#pragma once

#include "core/app/PhoneLevelType.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

class PhoneLevelUnit {
public:
    std::string PhoneType;  // model text, compared without case and white space
    std::string SocType;    // descriptive
    std::int32_t PhonePrice = 0;
    PHONE_lEVEL_TYPE PhoneLevel = PHONE_lEVEL_TYPE::LOW;

    SB_RECORD(PhoneLevelUnit, PhoneType, SocType, PhonePrice, PhoneLevel)
};

class PhoneBrand {
public:
    std::string phoneBrand;  // text found in the model, compared without case
    std::vector<PhoneLevelUnit> phoneLevelUnitList;

    SB_RECORD(PhoneBrand, phoneBrand, phoneLevelUnitList)
};

class PhoneMassageTable : public engine::Behaviour {
public:
    std::vector<PhoneBrand> phoneBrands;

    SB_COMPONENT(PhoneMassageTable, phoneBrands)
};
