// The work screen of the lobby: one row per work job, sorted by priority, with the time worked, the run's
// rewards and a collect button, and the confirmation panel that pays a collection and shows the popup of
// received items.
#pragma once

#include "core/data/save/WorkItemReward.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "meta/items/ItemTypes.h"

#include <optional>
#include <string>
#include <vector>

class UIWorkItemDataShow;
class UIWorkItemRewardDefine;

class WorkInrerface : public EventIDDestroierAndRecorder {
public:
    static constexpr const char* kRewardDefinePanelPath = "RewardDefinePanel";
    static constexpr const char* kReceivedTitle = "获得报酬";

    // How one reward looks in a cell or a panel row: frame picture (none for gold and VIP cards), icon
    // picture and name. Pictures are names.
    struct RewardLook {
        std::string frame;
        std::string icon;
        std::string name;
    };

    engine::Ref<engine::Transform> workItemListBG;  // parent of the rows
    float refreshfrequency = 1.0f;                  // seconds between row updates
    float trashTalkRefreshTimeMin = 5.0f;           // seconds between chatter lines, at least
    float trashTalkRefreshTimeMax = 10.0f;          // and at most
    float RewardReceiveClod = 5.0f;                 // seconds a row ignores presses after a collect press
    float lastrefreshTime = -1.0f;

    std::vector<engine::Ref<UIWorkItemDataShow>> workItemDataShows;
    engine::Ref<UIWorkItemRewardDefine> rewardDefinePanel;
    engine::Ref<UIWorkItemDataShow> CurrentRecivingWorkItem;

    SB_COMPONENT(WorkInrerface, workItemListBG, refreshfrequency, trashTalkRefreshTimeMin,
                 trashTalkRefreshTimeMax, RewardReceiveClod)

    // The frame of a quality: equipment frames or fragment backgrounds; "" for any other quality.
    static std::string GetEquiprankSpriteName(E_EQUIPMENT_RANK rank, bool isEquip);
    // The look of a gold, VIP card, fragment or equipment reward; none for another type or an unknown
    // record.
    static std::optional<RewardLook> LookOf(const WorkItemReward& _kReward);

    // Gives the rows the jobs by priority and clears the work badge when none has finished.
    void SetWorkItemList();
    void ActivatingRewardDefinePanel(UIWorkItemDataShow* row);
    // Collects the current row's job, refreshes the rows and retires the job's badge.
    void ReceiveRward();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
