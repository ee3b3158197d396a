/*
 * Sorts the unworn equipment and hands it out to a fixed set of tiles, and finds the tile that
 * holds a given item. The tiles are gathered once in Awake; after that DataRenewal drops unusable
 * views, sorts the rest and assigns them from the first tile on. It only moves data: a tile draws
 * itself in its own DataRenewal. Since a sort can move an item, callers should look a tile up
 * again by ulSID after a refresh.
 */
#include "screens/backpack/UIEquipmentCenter.h"

#include "core/events/EventDefine.h"
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "meta/items/ItemLogic.h"
#include "screens/backpack/UIBackpackInterface.h"
#include "screens/backpack/UIEquipmentDataShow.h"

#include <algorithm>

using namespace EventDefine;

void UIEquipmentCenter::Awake() {
    uIEquipmentDataShows.clear();
    for (engine::Transform* child : transform()->Children()) {
        if (auto* tile = child->gameObject()->GetComponent<UIEquipmentDataShow>()) {
            uIEquipmentDataShows.emplace_back(tile);
        }
    }
}

// Higher rank goes first, and level decides only within a rank: rank 3 at level 1 comes before
// rank 2 at level 9. The comparison dereferences each view's row, so DataRenewal must remove empty
// views beforehand. Pieces equal in both have no fixed order.
void UIEquipmentCenter::SortData() {
    std::sort(cEquipmentRunningTimeInfos.begin(), cEquipmentRunningTimeInfos.end(),
              [](const ItemLogic::ViewPtr& a, const ItemLogic::ViewPtr& b) {
                  const auto rankA = static_cast<int>(a->EquipmentIni()->kRank);
                  const auto rankB = static_cast<int>(b->EquipmentIni()->kRank);
                  return rankA != rankB ? rankA > rankB : a->CurrentLevel() > b->CurrentLevel();
              });
}

void UIEquipmentCenter::DataRenewal() {
    // A view without its row (not inited) cannot be shown or sorted.
    std::erase_if(cEquipmentRunningTimeInfos, [](const ItemLogic::ViewPtr& v) { return !v || !v->Inited(); });
    SortData();
    // All tiles are emptied first, so those beyond the last item do not keep an old one. With 30
    // tiles and 12 items, the last 18 stay empty.
    for (const auto& tile : uIEquipmentDataShows) {
        if (tile) {
            tile->cEquipmentRunningTimeInfo_.reset();
        }
    }
    const std::size_t shown = std::min(uIEquipmentDataShows.size(), cEquipmentRunningTimeInfos.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (UIEquipmentDataShow* tile = uIEquipmentDataShows[i].Get()) {
            tile->cEquipmentRunningTimeInfo_ = cEquipmentRunningTimeInfos[i];
            tile->bEquiped = false;
        }
    }
}

UIEquipmentDataShow* UIEquipmentCenter::FindTheEquipment(std::uint64_t ulSID) const {
    std::size_t searched = cEquipmentRunningTimeInfos.size();
    // Once the items fill or exceed the tiles, the capacity tip is raised and the search stops at
    // the last tile, which keeps the index below in range.
    if (searched >= uIEquipmentDataShows.size()) {
        EventManager::Call(
            E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE, "装备数量达上限，请分解或出售部分装备"));
        searched = uIEquipmentDataShows.size();
    }
    auto holds = [ulSID](const UIEquipmentDataShow* tile) {
        return tile && tile->cEquipmentRunningTimeInfo_ && tile->cEquipmentRunningTimeInfo_->ulSID() == ulSID;
    };
    for (std::size_t i = 0; i < searched; ++i) {
        if (UIEquipmentDataShow* tile = uIEquipmentDataShows[i].Get(); holds(tile)) {
            return tile;
        }
    }
    // Worn pieces are not in the grid, so the slot tiles are searched next.
    if (const UIBackpackInterface* page = UIBackpackInterface::KInstance) {
        for (const auto* slot :
             {&page->WeaponsButtonback, &page->HelmetButtonBack, &page->CostumesButtonBack}) {
            if (UIEquipmentDataShow* tile = slot->Get(); holds(tile)) {
                return tile;
            }
        }
    }
    engine::Log::Error("未找到对应ulSID的UIEquipmentDataShow");
    return nullptr;
}
