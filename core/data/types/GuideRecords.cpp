/*
 * Looks up guide steps by zero-based index; a guide without a step list has no step to find.
 */
#include "core/data/types/GuideRecords.h"

const cGuidStepDetail* cBeginnerGuideIniData::FindStep(std::int32_t _iIndex) const {
    if (!kSteps || _iIndex < 0 || _iIndex >= static_cast<std::int32_t>(kSteps->size())) {
        return nullptr;
    }
    return &(*kSteps)[static_cast<std::size_t>(_iIndex)];
}

// With 3 steps only index 2 passes; the 64-bit sum cannot overflow.
bool cBeginnerGuideIniData::IfMaxStepIndex(std::int32_t _iIndexIn) const {
    return kSteps && static_cast<std::int64_t>(kSteps->size()) == static_cast<std::int64_t>(_iIndexIn) + 1;
}
