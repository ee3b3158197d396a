/*
 * Decides whether two doubles count as equal, using a tolerance that scales with their mean.
 */
#include "core/foundation/util/MathFunctionHelper.h"

#include <algorithm>
#include <cmath>

namespace PublicLib {

bool MathFunctionHelper::CompareNumberValue(double _dA, double _dB, double _dRelativeTolerance,
                                            double _dMinTolerance) {
    // For 100 and 101 at 0.01 this is 1.005, so they match; values of opposite sign cancel in the
    // mean, leaving the minimum to decide.
    const double relative = std::fabs((_dA + _dB) * 0.5 * _dRelativeTolerance);
    return std::fabs(_dB - _dA) <= std::max(relative, _dMinTolerance);
}

}  // namespace PublicLib
