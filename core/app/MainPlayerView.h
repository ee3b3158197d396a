// What the shell asks of the current main character. The character's code installs these answers
// (game/player), so the shell does not depend on it; an empty answer means "no character".
#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <optional>

class RoleBodyShellMain;

struct MainPlayerView {
    // The z of the character's logic position; none without a character.
    std::function<std::optional<float>(const engine::Ref<RoleBodyShellMain>&)> logicPositionZ;
};
