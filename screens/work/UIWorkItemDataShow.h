// One row of the work screen: the job's name, icon and a rotating chatter line, the time worked against
// the run's duration with a bar, the run's rewards and the collect button with the job's badge.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UISettlementItem;
class WorkInrerface;
class WorkUnitBase;

class UIWorkItemDataShow : public EventIDDestroierAndRecorder {
public:
    engine::Ref<engine::Text> workItemName;
    engine::Ref<engine::Image> workItemIcon;
    engine::Ref<engine::Text> workItemTrashTalk;
    engine::Ref<engine::Slider> workTimeSlider;
    engine::Ref<engine::Text> workTime;
    engine::Ref<engine::Text> workOverTime;  // not used
    engine::Ref<engine::Transform> workRewardList;
    engine::Ref<engine::Button> getPaid;

    std::vector<engine::Ref<UISettlementItem>> rewardItemList;  // the reward cells
    std::shared_ptr<WorkUnitBase> WorkItemData;                 // the job shown
    std::int32_t workItemTrashTalkIndex = 0;
    float TrashTalkRefreshTime = 1.0f;
    float lastTrashTalkRefreshTime = -1.0f;
    float lastReceiveRewardTime = -1.0f;  // real time of the last accepted collect press; -1 for none
    bool workItemFinshed = false;         // the run was seen finished

    SB_COMPONENT(UIWorkItemDataShow, workItemName, workItemIcon, workItemTrashTalk, workTimeSlider, workTime,
                 workOverTime, workRewardList, getPaid)

    // Keeps the screen and collects the reward cells, hidden.
    void InitLogicData(WorkInrerface* screen);
    void SetWorkItemDataShow(std::shared_ptr<WorkUnitBase> job);
    void RefreshWorkItemDataShow();
    // The working time, and the next chatter line once its interval is up.
    void OnUpdata();

    void OnClickGetPaid();
    void OnClickGetOverTimePaid() {}

    // "打工时长:<color=red>" + worked + "</color>/" + duration.
    static std::string WorkTimeText(std::int64_t _lWorked, std::int64_t _lDuration);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void RefreshWorkTime();
    void NextTrashTalk();
    void RefreshRewardCells();
    void RefreshButtonState();
    void PlaceBadge();
    void DrawTrashTalkInterval();

    engine::Ref<WorkInrerface> screen_;
};
