// Badge looks and badge ids, as a scene's badge lists hold them.
#pragma once

#include "core/data/types/RedPointType.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <string>
#include <utility>

class CRedPointTypeUnit {
public:
    RED_POINT_TYPE redPointType = static_cast<RED_POINT_TYPE>(0);
    std::string kPrefabName = "SingleRedPoint";  // template of that look

    SB_RECORD(CRedPointTypeUnit, redPointType, kPrefabName)
};

class cRedPointIniDataUnit {
public:
    cRedPointIniDataUnit() = default;
    cRedPointIniDataUnit(std::int32_t _iID, std::string _kContent)
        : iID(_iID), kContent(std::move(_kContent)) {}

    std::int32_t iID = 0;
    std::string kContent;

    SB_RECORD(cRedPointIniDataUnit, iID, kContent)
};
