// The training table: one record per item level, '$' between records, TAB between the 15 fields. Parsing
// groups the levels of an id into one item, in table order; a record that does not fit is logged and
// skipped, and the rest still loads.
#pragma once

#include "core/data/save/TrainingItemUintBase.h"

#include <memory>
#include <string_view>
#include <vector>

namespace TrainingItemTable {

inline constexpr std::size_t kFieldCount = 15;

std::vector<std::shared_ptr<TrainingItemUintBase>> Parse(std::string_view _strTable);

}  // namespace TrainingItemTable
