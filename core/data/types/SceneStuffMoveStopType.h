// What ends one move step of a scene obstacle.
#pragma once

#include <cstdint>

enum class E_SCENE_STUFF_MOVE_STOP_TYPE : std::int32_t {
    E_SCENE_STUFF_MOVE_STOP_TYPE_NONE = 0,
    E_SCENE_STUFF_MOVE_STOP_TYPE_TIME = 1,
    E_SCENE_STUFF_MOVE_STOP_TYPE_DISTANCE = 2,
    E_SCENE_STUFF_MOVE_STOP_TYPE_WALL = 3,
};
