// The backpack's confirm panel for dismantling and selling: what the player gets, a count slider when
// selling fragments, and the action itself. A refused action shows a tip instead of the popup.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "core/foundation/util/VectorInt32.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "meta/items/ItemTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class cEquipmentChip;
class cEquipmentIniUnit;
class cEquipmentRunningTimeInfo;
class cItemIniUnit;
class UIDebrisDataShow;
class UIEquipmentDataShow;

class UIThreeLeveInterfaceFunction : public EventIDDestroierAndRecorder {
public:
    static constexpr const char* kRefusedText = "操作未成功";  // the tip of a refused sale or dismantle

    // Set in the scene.
    engine::Ref<engine::Text> TopText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Transform> ButtonList;
    engine::Ref<engine::GameObject> Panel;

    std::vector<engine::Ref<engine::GameObject>> AllButtonList;
    bool bResolveOrSell = false;  // true: dismantle
    engine::Ref<UIEquipmentDataShow> uIEquipmentDataShow;
    engine::Ref<UIDebrisDataShow> uIDebrisDataShow;
    std::shared_ptr<const cEquipmentIniUnit> currnetEquip;
    std::shared_ptr<const cEquipmentChip> currentEquipmentChip;
    PublicLib::Vector2Int32 vector2Int;  // x gold, y fragments, as shown
    std::int32_t SellCount = 0;

    // Found under the panel.
    engine::Ref<engine::Image> BackImage, ChipBackImage;
    engine::Ref<engine::GameObject> Gets;
    engine::Ref<engine::Image> ChipBackImage2, ChipImage;
    engine::Ref<engine::Text> ChipText, GoldText;
    engine::Ref<engine::Image> GoldBackImage, GoldImage;
    engine::Ref<engine::Text> LV, LVNum, ResolveOrSellText;
    engine::Ref<engine::GameObject> SellText;
    engine::Ref<engine::Text> SellNum;
    engine::Ref<engine::Slider> Slider;

    SB_COMPONENT(UIThreeLeveInterfaceFunction, TopText, NameText, IconImage, ButtonList, Panel)

    void IntroductionData(bool _bResolveOrSell, UIEquipmentDataShow* _kEquipment, UIDebrisDataShow* _kDebris);
    void OpenThreeLeveInterface(E_ITEM_TYPE _kType, const std::shared_ptr<const cItemIniUnit>& _kRow);
    void DataRenewal(bool _bResolveOrSell);
    // Confirms: dismantles or sells, then shows what was received.
    void ResolveOrSell();
    void OnClickClose();

protected:
    void Awake() override;
    void Update() override;

private:
    void FindParts();
    // The level, name, icon and frame of an equipment tile's item; null (logged) without one.
    const cEquipmentRunningTimeInfo* ShowEquipmentHead(const UIEquipmentDataShow& _kTile);
    void ShowDismantle();
    void ShowSale();
    bool SellCountShowing() const;
};
