// The one weighted rule by which skills, main weapons and assistant weapons are offered: n distinct
// rows, each draw a whole number r below the total weight walking the rows in order.
#pragma once

#include "engine/core/Random.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace WeightedOfferDraw {

// A negative weight counts as 0, so it can neither be drawn nor push r past the rows after it.
inline std::int64_t UsableWeight(std::int64_t _iWeight) {
    return std::max<std::int64_t>(_iWeight, 0);
}

// The game's draw source: r uniform in [0, w) from the engine's random, so a seeded engine offers the same.
inline std::int32_t EngineDrawBelow(std::int32_t _iTotal) {
    return engine::Random::Range(0, _iTotal);
}

// The total that r is drawn below; it saturates at the largest int, which every draw source takes.
template <class Row, class WeightOf>
std::int32_t SumOfWeights(const std::vector<Row>& _kRows, WeightOf _kWeightOf) {
    std::int64_t sum = 0;
    for (const Row& row : _kRows) {
        sum = std::min<std::int64_t>(sum + UsableWeight(_kWeightOf(row)),
                                     std::numeric_limits<std::int32_t>::max());
    }
    return static_cast<std::int32_t>(sum);
}

// Up to n distinct rows in the order drawn. `_kDrawBelow(w)` gives r in [0, w). The walk passes each row
// whose weight r reaches (taking that weight off r); landing on a row already drawn it goes on to the
// next row with r unchanged, and a walk that adds nothing draws again. The draw stops once no undrawn
// row of positive weight is left: a table with fewer such rows than n gives fewer rows instead of
// drawing for ever. (r = 0 always reaches the first undrawn row of positive weight, so every other
// draw ends too.)
template <class Row, class WeightOf, class DrawBelow>
std::vector<Row> Draw(const std::vector<Row>& _kRows, std::int32_t _iNum, WeightOf _kWeightOf,
                      DrawBelow _kDrawBelow) {
    std::vector<Row> chosen;
    const std::int32_t total = SumOfWeights(_kRows, _kWeightOf);
    std::vector<bool> taken(_kRows.size(), false);
    std::size_t drawable = 0;
    for (const Row& row : _kRows) {
        drawable += UsableWeight(_kWeightOf(row)) > 0 ? 1 : 0;
    }
    while (static_cast<std::int64_t>(chosen.size()) < _iNum && drawable > 0) {
        std::int64_t r = _kDrawBelow(total);
        for (std::size_t i = 0; i < _kRows.size(); ++i) {
            const std::int64_t weight = UsableWeight(_kWeightOf(_kRows[i]));
            if (r >= weight) {
                r -= weight;
                continue;
            }
            if (taken[i]) {
                continue;
            }
            taken[i] = true;
            chosen.push_back(_kRows[i]);
            --drawable;
            break;
        }
    }
    return chosen;
}

}  // namespace WeightedOfferDraw
