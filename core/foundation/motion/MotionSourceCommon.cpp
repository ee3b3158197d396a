#include "core/foundation/motion/MotionSourceCommon.h"

namespace motion {

std::int32_t NextIdentityHash() {
    static std::int32_t next = 0;
    ++next;
    if (next <= 0) {  // wrapped: 0 means none
        next = 1;
    }
    return next;
}

}  // namespace motion
