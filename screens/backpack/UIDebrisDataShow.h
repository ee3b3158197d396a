// One fragment tile of the backpack: the fragment's icon, quality frame and have/need count; tapped, it
// opens the detail panel, from which it combines the fragments into their equipment.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "meta/items/ItemTypes.h"

#include <cstdint>
#include <memory>

class cEquipmentChip;
class cEquipmentRunningTimeInfo;

class UIDebrisDataShow : public EventIDDestroierAndRecorder {
public:
    engine::Ref<engine::Image> image;   // icon, "Button/Image"
    engine::Ref<engine::Text> Num;      // "Num"
    engine::Ref<engine::Image> Button;  // frame, "Button"

    std::shared_ptr<const cEquipmentChip> cEquipmentChip_;  // null: hidden
    E_EQUIPMENT_RANK e_EQUIPMENT_RANK = E_EQUIPMENT_RANK::E_EQUIPMENT_RANK_INVALID;
    static constexpr std::int32_t kBadgeIdBase = 1000000;  // above every other badge id
    std::int32_t redPointId = 0;                           // the base + the tile object's identity

    SB_COMPONENT_EMPTY(UIDebrisDataShow)

    // Finds the parts; the grid calls it when it gathers its tiles.
    void OnInitUIDebrisDataShow();
    void DataRenewal();
    void OpenEquipFunPanel();
    bool RedPiontActive() const { return redPiontActive_; }
    // Settles a raised badge whose fragments fell short; whether the badge is raised.
    bool CurrentItemCanNeedRedPiontActive();
    std::shared_ptr<cEquipmentRunningTimeInfo> CombineEquipmentChip2Equipment(bool _bCompound);
    void CombineEquipmentShow(const std::shared_ptr<cEquipmentRunningTimeInfo>& _kView);

protected:
    void Awake() override;

private:
    // Clears the fragment's new-item badge, lowers the tile badge and retires it.
    void LowerBadge();

    bool redPiontActive_ = false;  // the combine badge is raised
};
