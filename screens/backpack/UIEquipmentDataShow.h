// One equipment tile of the backpack: the grid's tiles and the three slot tiles. It shows its item's
// icon, level and quality frame, opens the detail panel when tapped, and carries out putting on, taking
// off, levelling up and discarding for that item.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "meta/items/ItemTypes.h"

#include <memory>

class cEquipmentRunningTimeInfo;

class UIEquipmentDataShow : public EventIDDestroierAndRecorder {
public:
    engine::Ref<engine::Image> image;   // icon, "Button/Image"
    engine::Ref<engine::Text> LV;       // "Button/Image/LV"
    engine::Ref<engine::Image> Button;  // frame, "Button"
    engine::Ref<engine::Image> Red;     // new-item badge (scene; may be absent)

    std::shared_ptr<cEquipmentRunningTimeInfo> cEquipmentRunningTimeInfo_;  // null: hidden
    bool bEquiped = false;                                                  // a slot tile showing a worn item
    E_EQUIPMENT_RANK e_EQUIPMENT_RANK = E_EQUIPMENT_RANK::E_EQUIPMENT_RANK_INVALID;
    bool bRed = false;
    bool LevelUPRedPointAlive = false;

    SB_COMPONENT(UIEquipmentDataShow, Red)

    bool bMaxLV() const;
    void DataRenewal();
    void OpenEquipFunPanel();
    void ChangeEquipmentEquiped(bool _bDress);
    bool LevelUpEquipment();
    void DeleteItemByUSID();
    // Slot tiles: raises the level-up badge while the worn item can be levelled up, retires it after.
    void RedPointForLevelUp(std::int32_t redPointId);

protected:
    void Awake() override;
};
