// What the game layer asks of training (meta layer): the attack, HP and defence bought in the lobby,
// which the main character adds to its own. The training manager installs it through UpwardLink while
// it lives; with nothing installed training adds nothing.
#pragma once

#include <cstdint>

class PlayerTraining {
public:
    virtual ~PlayerTraining() = default;
    virtual std::int32_t PlayerTotalTraingAttack() const = 0;
    virtual std::int32_t PlayerTotalTraingHP() const = 0;
    virtual std::int32_t PlayerTotalTraingDefense() const = 0;
};
