// Training as the character sees it, with totals a test sets; installed for a scope it stands for what
// the player has trained in the lobby.
#pragma once

#include "core/foundation/util/UpwardLink.h"
#include "game/player/PlayerTraining.h"

#include <cstdint>

class FakePlayerTraining final : public PlayerTraining {
public:
    std::int32_t attack = 0;
    std::int32_t hp = 0;
    std::int32_t defence = 0;

    std::int32_t PlayerTotalTraingAttack() const override { return attack; }
    std::int32_t PlayerTotalTraingHP() const override { return hp; }
    std::int32_t PlayerTotalTraingDefense() const override { return defence; }

private:
    UpwardLink<PlayerTraining>::Scoped link_{this};
};
