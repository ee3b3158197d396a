// How many clones one template of a pool gets per batch, when it is not the pool's capacity.
#pragma once

#include "engine/reflect/Fields.h"

#include <string>
#include <utility>

struct cPoolObjectParemeters {
    std::string kNameSrc;  // the template's name
    int iNumAddBy = 0;     // clones per batch; at least 1

    cPoolObjectParemeters() = default;
    cPoolObjectParemeters(std::string _kNameSrc, int _iNumAddBy)
        : kNameSrc(std::move(_kNameSrc)), iNumAddBy(_iNumAddBy) {}

    SB_RECORD(cPoolObjectParemeters, kNameSrc, iNumAddBy)
};
