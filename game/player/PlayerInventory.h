// What the game layer asks of the inventory (meta layer): the summed stats of the equipped items, which
// the main character adds to its attack, defence and maximum HP, and the payout of won fragments and
// equipment. The inventory installs it through UpwardLink while it lives; with nothing installed the
// equipment adds nothing and such prizes are not paid.
#pragma once

#include <cstdint>

class PlayerInventory {
public:
    virtual ~PlayerInventory() = default;
    virtual std::int32_t TotalEquipedAttack() const = 0;
    virtual std::int32_t TotalEquipedDefence() const = 0;
    virtual std::int32_t TotalEquipedHP() const = 0;
    virtual bool AddEquipmentChipNum(std::int32_t iIniID, std::int32_t iNum) = 0;
    // One new equipment of that id; false when none was made.
    virtual bool AddSingleEquipment(std::int32_t iIniID) = 0;
};
