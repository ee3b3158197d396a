// The prize grids of the blind box and the settlement: cells laid out row by row from the first one
// (a fixed step, so many per row), grown by cloning the first cell when a run won more than the scene
// authored, and the grid's content made tall enough for its rows.
#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace settlement_cells {

struct GridLayout {
    std::int32_t perRow = 4;
    engine::Vec2 step{220.0f, 220.0f};
};

// Clones the first child of `parent` `_iCount` times, clone i named the first's name + "new" + i, each
// put in its grid place after the cells already there and the content fitted; the clones.
std::vector<engine::Transform*> GrowByCloning(engine::Transform* parent, std::int32_t _iCount,
                                              const GridLayout& _kGrid);

}  // namespace settlement_cells
