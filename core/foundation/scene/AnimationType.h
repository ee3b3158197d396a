// Names the kind of tween animation a scene stuff object plays.
#pragma once

#include "engine/reflect/Fields.h"

#include <cstdint>

struct AnimationType {
    enum class eType : std::int32_t {
        None = 0,
        ShakePosition = 1,
        LocalMove = 2,
        Rotate = 3,
        LocalRotate = 4,
        Scale = 5,
        Color = 6,
        Fade = 7,
    };

    eType kType = eType::Scale;

    SB_RECORD(AnimationType, kType)
};
