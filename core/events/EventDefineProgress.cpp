/*
 * Copies a borrowed span of badge ids into a shared vector, keeping order and repeats, so the
 * payload outlives the sender's array.
 */
#include "core/events/EventDefineProgress.h"

namespace EventDefine {

E_AnnounceActivatedButNotAchievedRedPoint::E_AnnounceActivatedButNotAchievedRedPoint(
    std::span<const std::int32_t> _kAllActivatedButNotAchievedRedPoints)
    : kAllActivatedButNotAchievedRedPoints(std::make_shared<std::vector<std::int32_t>>(
          _kAllActivatedButNotAchievedRedPoints.begin(), _kAllActivatedButNotAchievedRedPoints.end())) {}

}  // namespace EventDefine
