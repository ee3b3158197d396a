// The kind of a beginner-guide step: a story dialog, or one pointed object template.
#pragma once

#include <cstdint>

enum class E_GUID_STEP_TYPES : std::int32_t {
    E_GUID_STEP_TYPES_StoryPad = 0,
    E_GUID_STEP_TYPES_POINTED_SinglePrefab = 1,
};
