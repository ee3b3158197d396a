// The backpack page behind the lobby's equipment tab: the three worn items in their slot tiles, their
// summed attack, health and defence, and the grids of the other equipment and of the fragments, with
// the detail and confirm panels. Every action ends by refreshing the whole page from the inventory.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class cEquipmentRunningTimeInfo;
class cSingleItemUnit;
class UIDebrisCenter;
class UIEquipFunction;
class UIEquipmentCenter;
class UIEquipmentDataShow;
class UIThreeLeveInterfaceFunction;

class UIBackpackInterface : public EventIDDestroierAndRecorder {
public:
    static inline UIBackpackInterface* KInstance = nullptr;  // cleared when it goes

    // Badge ids of the lists and of the slots' level-up badges.
    static constexpr std::int32_t EquipMentRedPiontID = 401;
    static constexpr std::int32_t EquipChipRedPiontID = 402;
    static constexpr std::int32_t WeaponsRedPiontID = 403;
    static constexpr std::int32_t CostumesRedPointID = 404;
    static constexpr std::int32_t HelmetRedPointID = 405;
    static constexpr float kRenewalDelay = 0.2f;  // after the page is shown

    engine::Ref<UIEquipmentDataShow> WeaponsButtonback;
    engine::Ref<UIEquipmentDataShow> CostumesButtonBack;
    engine::Ref<UIEquipmentDataShow> HelmetButtonBack;
    std::vector<std::shared_ptr<cSingleItemUnit>> cSingleItemUnits;
    std::vector<std::shared_ptr<cEquipmentRunningTimeInfo>> cEquipmentRunningTimeInfos;
    engine::Ref<UIEquipmentCenter> uIEquipmentCenter;
    engine::Ref<UIDebrisCenter> uIDebrisCenter;
    engine::Ref<UIEquipFunction> uIEquipFunction;
    engine::Ref<UIThreeLeveInterfaceFunction> uIThreeLeveInterfaceFunction;
    engine::Ref<engine::Text> AttackText;
    engine::Ref<engine::Text> HealthText;
    engine::Ref<engine::Text> DefenseText;
    std::int32_t AttackNumber = 0;
    std::int32_t HealthNumber = 0;
    std::int32_t DefenseNumber = 0;
    engine::Ref<engine::RectTransform> equipRectTran;
    engine::Ref<engine::RectTransform> debrisRectTran;

    SB_COMPONENT_EMPTY(UIBackpackInterface)

    ~UIBackpackInterface() override;

    void DataRenewal();
    void AllDataRenewal();
    // Runs the action after the delay, while the page lives.
    void CombineEquipmentAction(std::function<void()> _kAction, float _fDelay);
    void RefreshRedPiont();
    // Some equipment of the grid carries its new-item badge.
    bool EquipMentHaveRedPiont() const;
    // Some fragment tile, in order, has its combine badge raised.
    bool EquipChipHaveRedPiond() const;
    // Retires the given badges and the list badges whose condition is gone; with both gone, the lobby's
    // equipment tab badge too. Null stands for no ids of the caller's.
    void ClearUpRedPoint(std::shared_ptr<std::vector<std::int32_t>> _kIds);
    // The scene's tab controls: one grid shown, the other hidden.
    void ShowEquipmentGrid(bool _bEquipment);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void TakeOut();
    // The equipment tab's saved badge is on although nothing in the backpack is new.
    bool EquipTabBadgeWaiting() const;

    engine::Sequence renewal_;  // the pending refresh after the page was shown
};
