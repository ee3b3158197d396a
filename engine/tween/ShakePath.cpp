/*
 * Builds a list of offsets, one for the end of each shake, and reads it back as straight lines
 * from zero through each of them.
 */
#include "engine/tween/ShakePath.h"

#include "engine/core/Random.h"

#include <cmath>

namespace engine {

ShakePath::ShakePath(float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
    Rebuild(duration, strength, vibrato, randomness, fadeOut);
}

void ShakePath::Rebuild(float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
    points_.clear();
    // Half a second at 10 a second makes 5 shakes. The minimum of 2 leaves one offset between the
    // zero ends.
    int shakes = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
    points_.reserve(shakes);
    Vec3 dir = Random::OnUnitSphere();
    for (int i = 0; i + 1 < shakes; ++i) {
        if (i > 0) {
            // Each shake heads roughly back the way the last one came, turned by up to `randomness`.
            Vec3 back = -dir;
            Vec3 axis = math::Normalized(glm::cross(back, Random::OnUnitSphere()));
            float angle = Random::Range(-randomness, randomness);
            // With no axis to turn about, the shake goes straight back.
            dir = math::SqrMagnitude(axis) > 0.0f ? math::AngleAxis(angle, axis) * back : back;
        }
        // With 5 shakes the four offsets are scaled by 1, 0.75, 0.5 and 0.25.
        float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes - 1) : 1.0f;
        points_.push_back(dir * strength * fade);
    }
    points_.push_back(math::kZero);
}

Vec3 ShakePath::At(float t) const {
    const int n = static_cast<int>(points_.size());
    if (n == 0) {
        return math::kZero;
    }
    float u = math::Clamp01(t) * static_cast<float>(n);
    // With n = 5, t = 0.5 gives u = 2.5, halfway from points_[1] to points_[2]. The cap lets t = 1
    // reach the last point instead of reading past it.
    int k = std::min(static_cast<int>(u), n - 1);
    Vec3 from = k == 0 ? math::kZero : points_[k - 1];
    return from + (points_[k] - from) * (u - static_cast<float>(k));
}

}  // namespace engine
