// The backpack's equipment grid: the unworn equipment, best quality and highest level first, one per
// tile; the tiles set in the scene are the most it shows.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

class cEquipmentRunningTimeInfo;
class UIEquipmentDataShow;

class UIEquipmentCenter : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<cEquipmentRunningTimeInfo>> cEquipmentRunningTimeInfos;  // filled by the page
    std::vector<engine::Ref<UIEquipmentDataShow>> uIEquipmentDataShows;  // its tiles, in child order

    SB_COMPONENT_EMPTY(UIEquipmentCenter)

    void DataRenewal();
    void SortData();
    // The tile now showing that item, slot tiles included; logged and null when none does.
    UIEquipmentDataShow* FindTheEquipment(std::uint64_t ulSID) const;

protected:
    void Awake() override;
};
