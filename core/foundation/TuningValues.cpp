/*
 * Returns the live tuning record, or one shared default-built record while none exists.
 */
#include "core/foundation/TuningValues.h"

const PublicConst& TuningValues() {
    if (PublicConst* k = PublicConst::kInstance) {
        return *k;
    }
    struct Defaults : PublicConst {};
    static const Defaults defaults;
    return defaults;
}
