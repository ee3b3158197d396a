// The inventory as the character sees it, with totals a test sets; installed for a scope it stands for
// what the player has equipped.
#pragma once

#include "core/foundation/util/UpwardLink.h"
#include "game/player/PlayerInventory.h"

#include <cstdint>

class FakePlayerInventory final : public PlayerInventory {
public:
    std::int32_t attack = 0;
    std::int32_t defence = 0;
    std::int32_t hp = 0;

    std::int32_t TotalEquipedAttack() const override { return attack; }
    std::int32_t TotalEquipedDefence() const override { return defence; }
    std::int32_t TotalEquipedHP() const override { return hp; }
    bool AddEquipmentChipNum(std::int32_t, std::int32_t) override { return false; }
    bool AddSingleEquipment(std::int32_t) override { return false; }

private:
    UpwardLink<PlayerInventory>::Scoped link_{this};
};
