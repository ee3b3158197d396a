// The backpack's item detail panel: an item's name, description, icon, level and stats, the cost of its
// next level or the fragments a combine needs, and the buttons to put on, take off, level up, combine,
// and to dismantle or sell through the confirm panel.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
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
class cItemIniUnit;
class UIDebrisDataShow;
class UIEquipmentDataShow;

class UIEquipFunction : public EventIDDestroierAndRecorder {
public:
    static constexpr float kCombineShowDelay = 2.0f;  // from a combine to its popup

    // Set in the scene.
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> kDescriptionText;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Transform> ButtonList;   // [0] take off, [1] put on, [2] combine, [3] level up
    engine::Ref<engine::Transform> ButtonList2;  // [0] dismantle, [1] sell
    engine::Ref<engine::GameObject> EquipFunPanel;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::GameObject> FX_Equipment_LevelUp;
    engine::Ref<engine::GameObject> FX_Equipment_Merge;
    engine::Ref<engine::Button> CompoundButton;

    std::vector<engine::Ref<engine::GameObject>> AllButtonList;
    std::vector<engine::Ref<engine::GameObject>> AllButtonList2;
    std::shared_ptr<const cEquipmentIniUnit> currnetEquip;
    std::shared_ptr<const cEquipmentChip> currentEquipmentChip;
    engine::Ref<UIEquipmentDataShow> uIEquipmentDataShow;
    engine::Ref<UIDebrisDataShow> uIDebrisDataShow;
    std::uint64_t ulSID = 0;
    bool Compounding = false;  // a combine waits for its popup; the panel cannot close meanwhile

    // Found under the panel.
    engine::Ref<engine::GameObject> ATK, HP, DEF;
    engine::Ref<engine::Text> ATKUPSUM, HPUPSUM, DEFUPSUM;
    engine::Ref<engine::Text> ATKUP, HPUP, DEFUP;
    engine::Ref<engine::Text> Range, RangeNum;
    engine::Ref<engine::Image> BackImage;
    engine::Ref<engine::GameObject> Needs;
    engine::Ref<engine::Image> ChipBackImage2, ChipImage;
    engine::Ref<engine::Text> ChipText;
    engine::Ref<engine::Image> GoldBackImage;
    engine::Ref<engine::Text> GoldText;
    engine::Ref<engine::GameObject> LV;
    engine::Ref<engine::Text> LVNum;
    engine::Ref<engine::GameObject> LVMaxText;

    SB_COMPONENT(UIEquipFunction, NameText, kDescriptionText, IconImage, ButtonList, ButtonList2,
                 EquipFunPanel, CloseButton, FX_Equipment_LevelUp, FX_Equipment_Merge, CompoundButton)

    void IntroductionData(UIEquipmentDataShow* _kEquipment, UIDebrisDataShow* _kDebris);
    void OpenEquipFunctionPanel(E_ITEM_TYPE _kType, const std::shared_ptr<const cItemIniUnit>& _kRow,
                                bool _bEquiped, bool _bMaxLevel);
    void CurrnetEquipShow(bool _bEquiped, bool _bMaxLevel);
    void CurrentEquipmentChipShow();
    void DataRenewal();

    void OnClickClose();
    void OnClickEquip();
    void OnClickDismount();
    void OnClickLevelUp();
    void OnClickCompound();
    void OnClickResolveOrSell(bool bResolveOrSell);
    void OpenPromptWindow();
    static void OpenTheThreeLevelInterface(bool _bResolveOrSell, UIEquipmentDataShow* _kEquipment,
                                           UIDebrisDataShow* _kDebris);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindParts();
    void ShowButton(std::vector<engine::Ref<engine::GameObject>>& _kRow, std::size_t _iIndex, bool _bShow);
    void ShowEquipment();
    void ShowFragment();
    static void Replay(engine::GameObject* _kEffect);
    void SetCombineUsable(bool _bUsable);
};
