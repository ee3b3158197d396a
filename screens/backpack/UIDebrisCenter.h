// The backpack's fragment grid: one tile per fragment entry, best quality first, under its child
// "Group"; the tiles set in the scene are the most it shows.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <vector>

class cEquipmentChip;
class UIDebrisDataShow;

class UIDebrisCenter : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<const cEquipmentChip>> cEquipmentChips;  // filled by the page
    std::vector<engine::Ref<UIDebrisDataShow>> uIDebrisDataShows;
    engine::Ref<engine::Transform> Group;

    SB_COMPONENT_EMPTY(UIDebrisCenter)

    void DataRenewal();
    void SortData();

protected:
    void Awake() override;
};
