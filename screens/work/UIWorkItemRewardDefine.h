// The work screen's confirmation panel: what collecting the chosen job now pays, one row per reward,
// with confirm and close buttons; confirming pays and opens the popup of received items.
#pragma once

#include "core/data/save/WorkItemReward.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "core/foundation/ui/UIGetPopup.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

class UIPopupItem;
class WorkInrerface;
class WorkUnitBase;

class UIWorkItemRewardDefine : public EventIDDestroierAndRecorder {
public:
    engine::Ref<engine::Transform> rewardBG;           // parent of the rows
    std::vector<engine::Ref<UIPopupItem>> rewardList;  // the rows
    UIGetPopup::Messages UIPopupMasseges;              // handed to the popup of received items

    SB_COMPONENT(UIWorkItemRewardDefine, rewardBG)

    // Keeps the screen, collects the rows (hidden) and hides the panel.
    void InitLogicData(WorkInrerface* screen);
    void WorkItemRewardShow(const WorkUnitBase& job);
    void SetRewardList(const std::vector<WorkItemReward>& _kList);

    void OnClickReceive();
    void OnClickClose();
    void OnClickDoubleReward() {}

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void HideRows();

    engine::Ref<WorkInrerface> screen_;
};
