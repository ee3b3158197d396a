/*
 * Falls back to one shared default object whenever no component instance is registered.
 */
#include "core/data/TuningValues.h"

const PublicConst& TuningValues() {
    if (PublicConst* k = PublicConst::kInstance) {
        return *k;
    }
    static const PublicConst defaults;
    return defaults;
}
