// Number comparison with a tolerance, for values that come out of float arithmetic.
#pragma once

namespace PublicLib {

struct MathFunctionHelper {
    // Equal when the difference is within the larger of the relative tolerance (of the mean) and the minimum.
    static bool CompareNumberValue(double _dA, double _dB, double _dRelativeTolerance, double _dMinTolerance);
};

}  // namespace PublicLib
