// What the motion sources (position curves, speed chargers) share: ids for plain timed objects.
#pragma once

#include "core/data/PublicConst.h"

#include <cstdint>

namespace motion {

// A new nonzero id, unique among the timed objects of the run until the counter wraps; 0 means none.
std::int32_t NextIdentityHash();

}  // namespace motion
