/*
 * Deals the page's fragment entries out to a fixed set of tiles: Awake collects and hides the
 * tiles, and DataRenewal cleans and sorts the list before handing one entry to each tile, which
 * draws itself later.
 */
#include "screens/backpack/UIDebrisCenter.h"

#include "engine/core/GameObject.h"
#include "meta/items/ItemIniUnits.h"
#include "screens/backpack/UIDebrisDataShow.h"

#include <algorithm>

void UIDebrisCenter::Awake() {
    Group = engine::Ref<engine::Transform>(transform()->Find("Group"));
    uIDebrisDataShows.clear();
    if (!Group) {
        return;
    }
    for (engine::Transform* child : Group->Children()) {
        child->gameObject()->SetActive(false);
        if (auto* tile = child->gameObject()->GetComponent<UIDebrisDataShow>()) {
            tile->OnInitUIDebrisDataShow();
            uIDebrisDataShows.emplace_back(tile);
        }
    }
}

void UIDebrisCenter::SortData() {
    // The stable sort keeps entries of equal rank in the order the page added them, so they do not
    // trade places.
    std::stable_sort(cEquipmentChips.begin(), cEquipmentChips.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->kRank) > static_cast<int>(b->kRank);
    });
}

void UIDebrisCenter::DataRenewal() {
    for (const auto& tile : uIDebrisDataShows) {
        if (tile) {
            tile->cEquipmentChip_.reset();
        }
    }
    // Nulls go before the sort, whose comparison reads kRank through each pointer.
    std::erase(cEquipmentChips, nullptr);
    SortData();
    // With 12 tiles and 15 entries, the three at the end of the sorted list are left out; with 4
    // entries, eight tiles stay empty after the reset above.
    const std::size_t shown = std::min(uIDebrisDataShows.size(), cEquipmentChips.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (UIDebrisDataShow* tile = uIDebrisDataShows[i].Get()) {
            tile->cEquipmentChip_ = cEquipmentChips[i];
        }
    }
}
