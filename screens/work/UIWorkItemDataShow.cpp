/*
 * Shows one job and keeps its time, chatter and collect button current. The work screen calls
 * InitLogicData once, then SetWorkItemDataShow to bind a job and draw everything, and OnUpdata at
 * its own interval for the parts that change with time. The flag workItemFinshed links the two
 * paths: once the finished state is drawn, later ticks leave the time, bar and button alone. A
 * collect press only opens the screen's confirmation panel; the payment happens from there.
 */
#include "screens/work/UIWorkItemDataShow.h"

#include "core/data/types/RedPointType.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/TimeSystemHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "meta/work/GameWorkManager.h"
#include "screens/backpack/BackpackParts.h"
#include "screens/inlevel/UISettlementItem.h"
#include "screens/work/WorkInrerface.h"

using namespace EventDefine;

namespace {

float Now() {
    return engine::Time::RealtimeSinceStartup();
}

std::string Length(std::int64_t _lSeconds) {
    return TimeSystemHelper::FormatTimeLen2HMSofChinese(static_cast<double>(_lSeconds), true, true);
}

}  // namespace

// The handlers are found by these strings, not by the method names, so renaming a method does not
// rename its message.
void UIWorkItemDataShow::Awake() {
    engine::Messages::Register(this, "OnClickGetPaid", [this](const engine::Message&) { OnClickGetPaid(); });
    engine::Messages::Register(this, "OnClickGetOverTimePaid",
                               [this](const engine::Message&) { OnClickGetOverTimePaid(); });
}

// Counts the chatter interval from the moment the row appears. The draw needs the screen, so
// InitLogicData has to come before the first activation.
void UIWorkItemDataShow::OnEnable() {
    lastTrashTalkRefreshTime = Now();
    DrawTrashTalkInterval();
}

// Only direct children carrying a UISettlementItem become cells, and their order decides which
// reward each one shows. With no cells the error is logged and the row still works, as
// RefreshRewardCells stops at the list's end.
void UIWorkItemDataShow::InitLogicData(WorkInrerface* screen) {
    screen_ = engine::Ref<WorkInrerface>(screen);
    rewardItemList.clear();
    if (workRewardList) {
        for (engine::Transform* child : workRewardList->Children()) {
            if (auto* cell = child->gameObject()->GetComponent<UISettlementItem>()) {
                child->gameObject()->SetActive(false);
                rewardItemList.emplace_back(cell);
            }
        }
    }
    if (rewardItemList.empty()) {
        engine::Log::Error("打工项目奖励列表初始化失败");
    }
}

// Draws a new random length for each wait, so the rows do not change their lines in step. Without
// a screen the previous length stays, 1 second at first.
void UIWorkItemDataShow::DrawTrashTalkInterval() {
    if (const WorkInrerface* screen = screen_.Get()) {
        TrashTalkRefreshTime =
            engine::Random::Range(screen->trashTalkRefreshTimeMin, screen->trashTalkRefreshTimeMax);
    }
}

void UIWorkItemDataShow::SetWorkItemDataShow(std::shared_ptr<WorkUnitBase> job) {
    WorkItemData = std::move(job);
    RefreshWorkItemDataShow();
}

void UIWorkItemDataShow::RefreshWorkItemDataShow() {
    if (!WorkItemData) {
        return;
    }
    backpack_parts::SetText(workItemName, WorkItemData->workItemName);
    backpack_parts::SetSprite(workItemIcon.Get(), WorkItemData->workItemIconName);
    NextTrashTalk();
    RefreshRewardCells();
    // A new run after a collection shows from its start again.
    workItemFinshed = false;
    // The flag has to be cleared before this point, since RefreshWorkTime returns at once while it
    // is set and would leave the previous run's time and bar on the row.
    RefreshButtonState();
    RefreshWorkTime();
    workItemFinshed = WorkItemData->IsFinishWork();
}

void UIWorkItemDataShow::OnUpdata() {
    if (!WorkItemData) {
        return;
    }
    RefreshWorkTime();
    const float now = Now();
    // The next wait counts from this tick, not from the moment the interval ran out: with a last
    // change at 10.0 and an interval of 4.0, a tick at 14.5 changes the line and the new wait
    // starts at 14.5.
    if (now > lastTrashTalkRefreshTime + TrashTalkRefreshTime) {
        NextTrashTalk();
        DrawTrashTalkInterval();
        lastTrashTalkRefreshTime = now;
    }
}

std::string UIWorkItemDataShow::WorkTimeText(std::int64_t _lWorked, std::int64_t _lDuration) {
    return "打工时长:<color=red>" + Length(_lWorked) + "</color>/" + Length(_lDuration);
}

// Like the other private refresh steps that read WorkItemData, this relies on its caller having
// checked it for null. The first call that finds the run finished draws the final state and sets
// the flag, so the button is enabled and the badge placed without a full refresh of the row.
void UIWorkItemDataShow::RefreshWorkTime() {
    if (workItemFinshed) {
        return;
    }
    const std::int64_t duration = WorkItemData->GetMaxWorkTimeById();
    if (WorkItemData->IsFinishWork()) {
        workItemFinshed = true;
        // The duration stands on both sides, so time passed beyond the end of the run is not
        // shown.
        backpack_parts::SetText(workTime, WorkTimeText(duration, duration));
        if (engine::Slider* bar = workTimeSlider.Get()) {
            bar->SetValue(1.0f);
        }
        if (engine::Button* button = getPaid.Get()) {
            button->SetInteractable(true);
        }
        PlaceBadge();
        return;
    }
    // A negative elapsed time counts as 0, which keeps the text and the bar from going below their
    // start.
    const std::int64_t elapsed = std::max<std::int64_t>(WorkItemData->Get2DatesSenconds(), 0);
    backpack_parts::SetText(workTime, WorkTimeText(elapsed, duration));
    if (engine::Slider* bar = workTimeSlider.Get()) {
        // The small addend keeps the division defined for a duration of 0; otherwise it hardly
        // shows: 1800 of 3600 seconds still gives about 0.5.
        bar->SetValue(
            static_cast<float>(static_cast<double>(elapsed) / (static_cast<double>(duration) + 0.0001)));
    }
}

void UIWorkItemDataShow::NextTrashTalk() {
    const GameWorkManager* work = GameWorkManager::KInstance;
    const WorkItemTrashTalk* talk = work ? work->GetWorkItemTrashTalkById(WorkItemData->workItemId) : nullptr;
    if (!talk || talk->workItemDescribe.empty()) {
        return;
    }
    const auto count = static_cast<std::int32_t>(talk->workItemDescribe.size());
    // The index outlives a change of job, so it may lie past the end of a shorter list: 4 with
    // three lines starts again at 0. From there the lines run 0, 1, 2, 0.
    if (workItemTrashTalkIndex < 0 || workItemTrashTalkIndex >= count) {
        workItemTrashTalkIndex = 0;
    }
    backpack_parts::SetText(workItemTrashTalk,
                            talk->workItemDescribe[static_cast<std::size_t>(workItemTrashTalkIndex)]);
    workItemTrashTalkIndex = (workItemTrashTalkIndex + 1) % count;
}

void UIWorkItemDataShow::RefreshRewardCells() {
    const auto rewards = WorkItemData->GetCurrentWorkItemReward();
    if (!rewards) {
        return;
    }
    for (std::size_t i = 0; i < rewards->size() && i < rewardItemList.size(); ++i) {
        UISettlementItem* cell = rewardItemList[i].Get();
        if (!cell) {
            continue;
        }
        const WorkItemReward& reward = (*rewards)[i];
        if (const auto look = WorkInrerface::LookOf(reward)) {
            cell->SetSettlementItem(look->frame, look->icon, reward.rewardNum);
            cell->SetInitState(true);
        }
        cell->gameObject()->SetActive(true);
    }
}

// The button also opens when IsMaxWorkTime holds, but the badge is placed only for a finished run.
void UIWorkItemDataShow::RefreshButtonState() {
    engine::Button* button = getPaid.Get();
    const bool finished = WorkItemData->IsFinishWork();
    if (button) {
        button->SetInteractable(finished || WorkItemData->IsMaxWorkTime());
    }
    if (finished) {
        PlaceBadge();
    }
}

// The badge is registered under the job's id; WorkInrerface::ReceiveRward names the same id in its
// red point event after collecting, so the two must stay in step.
void UIWorkItemDataShow::PlaceBadge() {
    engine::Button* button = getPaid.Get();
    if (!button) {
        return;
    }
    engine::Ref<engine::RectTransform> parent(button->gameObject()->GetComponent<engine::RectTransform>());
    EventManager::Call(E_SetSingelRedPoint2Hoster(
        WorkItemData->workItemId, parent, SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_UPRIGHT,
        engine::Vec2{0.0f, 0.0f}, false, RED_POINT_TYPE::RED_POINT_DEFFULTE));
}

void UIWorkItemDataShow::OnClickGetPaid() {
    WorkInrerface* screen = screen_.Get();
    if (!screen || !WorkItemData) {
        return;
    }
    const float now = Now();
    // No press yet means no cool-down, whatever the time since start-up.
    if (lastReceiveRewardTime >= 0.0f && now < lastReceiveRewardTime + screen->RewardReceiveClod) {
        return;
    }
    // This check comes before the time is stored, so a press with nothing to collect does not
    // start the cool-down.
    if (!WorkItemData->CanCollect()) {
        return;
    }
    screen->ActivatingRewardDefinePanel(this);
    lastReceiveRewardTime = now;
}
