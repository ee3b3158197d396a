// The player's current strength and wealth, attached to most analytics events.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Carries seven integers from the constructor to GetPublicAttribute, which pairs each with its
// event property key. It is a plain snapshot: later changes to the player do not reach it.
class PublicAttributeForUploadTapTap {
public:
    PublicAttributeForUploadTapTap() = default;
    // All seven parameters have the same type, so swapped arguments compile and would put values
    // under the wrong keys.
    PublicAttributeForUploadTapTap(std::int32_t _ATK, std::int32_t _DEF, std::int32_t _MaxHP,
                                   std::int32_t _Coins, std::int32_t _VIPCards, std::int32_t _Strength,
                                   std::int32_t _MaxChapter)
        : ATK(_ATK),
          DEF(_DEF),
          MaxHP(_MaxHP),
          Coins(_Coins),
          VIPCards(_VIPCards),
          Strength(_Strength),
          MaxChapter(_MaxChapter) {}

    std::int32_t ATK = 0;
    std::int32_t DEF = 0;
    std::int32_t MaxHP = 0;
    std::int32_t Coins = 0;
    std::int32_t VIPCards = 0;
    std::int32_t Strength = 0;
    std::int32_t MaxChapter = 0;  // leading unlocked chapters

    // The seven (property key, value) pairs, in field order.
    std::vector<std::pair<std::string, std::int32_t>> GetPublicAttribute() const {
        // Keys are independent of field names: MaxChapter goes out as "#c_maxCharpter", so
        // renaming a field leaves its key unchanged.
        return {{"#c_ATK", ATK},
                {"#c_DEF", DEF},
                {"#c_maxHP", MaxHP},
                {"#c_coins", Coins},
                {"#c_VIPCards", VIPCards},
                {"#c_strength", Strength},
                {"#c_maxCharpter", MaxChapter}};
    }
};
