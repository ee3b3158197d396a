// What the shell asks of the current main character, through UpwardLink so that the shell does not
// depend on the character's layer. An empty link means "no character".
#pragma once

#include "engine/core/Ref.h"

#include <optional>

class RoleBodyShellMain;

class MainPlayerView {
public:
    virtual ~MainPlayerView() = default;
    // The z of the character's logic position; none without a character.
    virtual std::optional<float> LogicPositionZ(const engine::Ref<RoleBodyShellMain>& _kMainPlayer) const = 0;
};
