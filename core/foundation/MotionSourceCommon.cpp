/*
 * Hands out positive identity numbers from one process-wide counter and reports bullet time, which
 * is false while no app object exists.
 */
#include "core/foundation/MotionSourceCommon.h"

#include "core/app/ClientApp.h"

namespace motion {

std::int32_t NextIdentityHash() {
    static std::int32_t next = 0;
    ++next;
    if (next <= 0) {  // wrapped: 0 means none
        next = 1;
    }
    return next;
}

bool InBulletTime() {
    return ClientApp::kInstance && ClientApp::kInstance->InBulletTime();
}

}  // namespace motion
