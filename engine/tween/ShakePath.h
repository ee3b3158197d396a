// The path of a shake: a run of offsets that start and end at zero, drawn from the engine's random numbers
// so a seeded run shakes the same way each time.
#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace engine {

class ShakePath {
public:
    // vibrato: shakes per second; randomness: degrees each shake may turn away from straight back;
    // fadeOut: the shakes shrink to nothing by the end.
    ShakePath(float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut);
    ShakePath() = default;  // no shake: zero everywhere

    // Draws a new path in place, keeping the storage (pooled shakers draw one per use).
    void Rebuild(float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut);

    // The offset at eased progress t (0..1); zero at both ends.
    Vec3 At(float t) const;
    const std::vector<Vec3>& Points() const { return points_; }

private:
    std::vector<Vec3> points_;  // the offset reached at the end of each shake; the last is zero
};

}  // namespace engine
