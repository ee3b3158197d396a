// Small vector and number formulas.
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

float UT_Helper::ComputeDistance(const engine::Vec3& _vA, const engine::Vec3& _vB, bool _b3D) {
    if (_b3D) {
        return engine::math::Distance(_vA, _vB);
    }
    // The flat distance ignores y: points that differ only in height are 0 apart.
    return std::hypot(_vA.x - _vB.x, _vA.z - _vB.z);
}

float UT_Helper::GetVector3ARotate2Vector3BEureAngles(const engine::Vec3& _vA, const engine::Vec3& _vB) {
    // A zero vector has no direction, so no angle can be measured; 0 is returned instead.
    if (_vA == engine::math::kZero || _vB == engine::math::kZero) {
        return 0.0f;
    }
    return engine::math::Angle(_vA, _vB);
}

engine::Vec3 UT_Helper::CaculateDstVector3(const engine::Vec3& _vSrc, const engine::Vec3& _vDir,
                                           float _fDistance) {
    // Normalising makes the distance independent of the length of _vDir: direction (0, 0, 2) with
    // distance 5 moves z by 5, not 10.
    return _vSrc + engine::math::Normalized(_vDir) * _fDistance;
}

engine::Vec3 UT_Helper::ComputeDstPostionByDirAndDistanceAndPointedY(const engine::Vec3& _vSrc,
                                                                     const engine::Vec3& _vDir,
                                                                     float _fDistance, float _fHeight) {
    // The direction is normalised with its y still included, so a sloping one covers less ground
    // than _fDistance: (3, 4, 0) with distance 10 moves x by 6. The height is then set outright
    // from _fHeight.
    const engine::Vec3 u = engine::math::Normalized(_vDir);
    return {_vSrc.x + u.x * _fDistance, _fHeight, _vSrc.z + u.z * _fDistance};
}

engine::Vec3 UT_Helper::ComputePlaneDirOmitY(const engine::Vec3& _vStart, const engine::Vec3& _vEnd) {
    // Height is dropped before normalising, so the result is a full unit long on the plane: from
    // (0, 5, 0) to (3, 9, 4) gives (0.6, 0, 0.8).
    return engine::math::Normalized({_vEnd.x - _vStart.x, 0.0f, _vEnd.z - _vStart.z});
}

float UT_Helper::GetFloatCeilAndAbs(float _fValue, bool _bAbs) {
    // Rounds up before taking the absolute value, and the order matters for negatives: -2.5
    // becomes -2 and then 2, not 3.
    const float ceiled = std::ceil(_fValue);
    return _bAbs ? std::fabs(ceiled) : ceiled;
}

float UT_Helper::GetInRangeFloat(float _fValue, float _fMin, float _fMax, float _fMargin) {
    // The margin narrows the range from both ends, and its sign is ignored. With 0 to 10 and a
    // margin of 2, 1 becomes 2 and 9 becomes 8.
    const float d = std::fabs(_fMargin);
    if (_fValue < _fMin + d) {
        return _fMin + d;
    }
    if (_fValue > _fMax - d) {
        return _fMax - d;
    }
    return _fValue;
}

int UT_Helper::GetInRangeInt(int _iValue, int _iMin, int _iMax, int _iMargin) {
    // Wide, so that extreme bounds and margins cannot overflow.
    const std::int64_t d = std::abs(static_cast<std::int64_t>(_iMargin));
    const std::int64_t low = _iMin + d;
    const std::int64_t high = _iMax - d;
    if (_iValue < low) {
        return static_cast<int>(low);
    }
    if (_iValue > high) {
        return static_cast<int>(high);
    }
    return _iValue;
}

float UT_Helper::SafeReturnInRangeFloat(float _fValue, float _fBound1, float _fBound2) {
    // The bounds may come in either order; std::clamp needs the lower one first, hence the min and
    // max.
    return std::clamp(_fValue, std::min(_fBound1, _fBound2), std::max(_fBound1, _fBound2));
}

int UT_Helper::SafeReturnInRangeInt(int _iValue, int _iBound1, int _iBound2) {
    return std::clamp(_iValue, std::min(_iBound1, _iBound2), std::max(_iBound1, _iBound2));
}

PublicLib::Pair<float, float> UT_Helper::GetEquationResult(float _fA, float _fB, float _fC) {
    if (_fA == 0.0f || std::isnan(_fA)) {
        const float x = -_fC / _fB;
        return {x, x};
    }
    // For x² - 3x + 2, s is 1 and the roots are 2 and 1. With a positive _fA the first root is the
    // larger; a negative discriminant makes both NaN.
    const float s = std::sqrt(_fB * _fB - 4.0f * _fA * _fC);
    return {(s - _fB) / (2.0f * _fA), (-_fB - s) / (2.0f * _fA)};
}

float UT_Helper::GetInRangeValAVEByTimes(const PublicLib::Vector2Int32& _kRange, int _iTimes) {
    if (_iTimes < 2) {
        // Fewer than two draws means no randomness: the midpoint is returned, computed in whole
        // numbers, so 1 and 4 give 2. The sum is widened to 64 bits so that large bounds cannot
        // overflow.
        return static_cast<float>((static_cast<std::int64_t>(_kRange.x) + _kRange.y) / 2);
    }
    float sum = 0.0f;
    for (int i = 0; i < _iTimes; ++i) {
        sum += engine::Random::Range(static_cast<float>(_kRange.x), static_cast<float>(_kRange.y));
    }
    return sum / static_cast<float>(_iTimes);
}

bool UT_Helper::IfPerOK(int _iPer) {
    return engine::Random::Range(0.0f, 10000.0f) <= static_cast<float>(_iPer);
}
