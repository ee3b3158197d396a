/*
 * Scalar, vector, quaternion and colour helpers on glm, with no state of their own; SmoothDamp
 * keeps its velocity in the caller's variable. Angles are degrees outside and radians only around
 * the trigonometry. Where a direction is needed, a vector too short to have one leads to a zero
 * vector, zero angle or identity rotation. ToEuler undoes Euler, so the two must keep the same
 * axis order.
 */
#include "engine/math/Math.h"

#include <glm/gtx/quaternion.hpp>

namespace engine::math {

// The tolerance grows with the larger value, about 0.001 at 1000. The tiny floor lets 0 equal 0,
// as the comparison is strict.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

// Floor rather than truncation wraps negatives upwards: -30 with length 360 gives 330. The clamp
// catches rounding just past either end.
float Repeat(float t, float length) {
    if (length == 0.0f) {
        return 0.0f;
    }
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Folds a double-length ramp back on itself: with length 3, t = 4 gives 3 - |4 - 3| = 2.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// The shortest signed turn, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // No smoothing means arriving now; without time passing nothing moves. Both would otherwise divide
    // by zero below (a paused frame at rest gave 0 / 0 for the velocity).
    if (!(smoothTime > 0.0f)) {
        velocity = 0.0f;
        return target;
    }
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by limiting the distance chased: a maxSpeed of 10 with a smoothTime of 0.5
    // chases at most 5 units ahead.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // If the step would pass the real target, it stops there and the velocity becomes 0.
    if ((original - current > 0.0f) == (result > original)) {
        result = original;
        velocity = (result - original) / deltaTime;
    }
    return result;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The zero test matters when maxDistanceDelta is negative, where the first test fails and the
    // division would be by zero.
    if (len <= maxDistanceDelta || len == 0.0f) {
        return target;
    }
    return current + d / len * maxDistanceDelta;
}

// Each axis is damped by itself, so maxSpeed bounds each component and not the length of the
// velocity.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    // Callers such as AngleAxis and LookRotation compare the result with an exact zero vector to
    // detect a missing direction.
    return len > 1e-5f ? v / len : Vec3{0, 0, 0};
}

float Magnitude(const Vec3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vec3& v) {
    return glm::dot(v, v);
}
float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine slightly past 1, where acos would give NaN.
    float dot = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * kRad2Deg;
}

// The sign tells which side of the axis the turn lies on: about +Y, from +Z to +X is 90 and from
// +X to +Z is -90.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float unsignedAngle = Angle(from, to);
    Vec3 c = glm::cross(from, to);
    return glm::dot(axis, c) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    float sq = glm::dot(onNormal, onNormal);
    if (sq < kEpsilon) {
        return Vec3{0, 0, 0};
    }
    // Dividing by the squared length means onNormal needn't be a unit vector: (3, 4, 0) on (0, 2,
    // 0) gives (0, 4, 0).
    return onNormal * glm::dot(v, onNormal) / sq;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float sq = glm::dot(v, v);
    if (sq > maxLength * maxLength) {
        return v / std::sqrt(sq) * maxLength;
    }
    return v;
}

Vec3 Scale(const Vec3& a, const Vec3& b) {
    return a * b;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Normalized(axis);
    if (n == Vec3{0, 0, 0}) {
        return kIdentity;
    }
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat Euler(const Vec3& d) {
    return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

namespace {
// fmod keeps the sign, so -90 becomes 270. A tiny negative plus 360 can round to exactly 360,
// which the second test turns into 0.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    if (r >= 360.0f) {
        r -= 360.0f;
    }
    return r;
}
}  // namespace

Vec3 ToEuler(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    float x = q.x, y = q.y, z = q.z, w = q.w;
    // R = Ry * Rx * Rz; element (row 1, column 2) is -sin(pitch).
    float sinX = 2.0f * (w * x - y * z);
    Vec3 e;
    // Near a pitch of ±90 degrees yaw and roll turn about the same line and can't be told apart,
    // so the other branch sets the roll to 0.
    if (std::fabs(sinX) < 0.99999f) {
        e.x = std::asin(sinX);
        e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        e.x = std::copysign(kPi / 2.0f, sinX);
        e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        e.z = 0.0f;
    }
    return {Wrap360(e.x * kRad2Deg), Wrap360(e.y * kRad2Deg), Wrap360(e.z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    if (f == Vec3{0, 0, 0}) {
        return kIdentity;
    }
    Vec3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Up and forward are parallel: pick any right that is square to forward.
        r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
        // Crossing with forward again keeps the substitute right vector square to it.
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    // Right, up and forward form the columns; crossing in this order keeps the matrix a pure
    // rotation, which quat_cast needs.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3{0, 0, 0} || b == Vec3{0, 0, 0}) {
        return kIdentity;
    }
    return glm::rotation(a, b);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping one takes the shorter way
    // round.
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(
        Quat{a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t});
}

float Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal, so RotateTowards then returns its
    // target and doesn't divide by zero.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a step of 30, t is 1/3; the cap at 1 prevents overshooting.
    return glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quat Inverse(const Quat& q) {
    return glm::inverse(q);
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine::math
