/*
 * Runs the work screen: it pairs jobs with rows, ticks the visible rows and carries out
 * collection. Awake prepares the rows and the confirmation panel; OnEnable binds the jobs through
 * SetWorkItemList, and Update then refreshes the rows at a fixed interval. Collecting starts in a
 * row, which calls ActivatingRewardDefinePanel; the panel's confirm button comes back through
 * ReceiveRward. CurrentRecivingWorkItem holds the chosen row between those two calls.
 */
#include "screens/work/WorkInrerface.h"

#include "core/events/EventDefine.h"
#include "core/foundation/ui/PanelChildren.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "meta/items/ItemLogic.h"
#include "meta/work/GameWorkManager.h"
#include "screens/backpack/BackpackParts.h"
#include "screens/lobby/UITopArea.h"
#include "screens/work/UIWorkItemDataShow.h"
#include "screens/work/UIWorkItemRewardDefine.h"

#include <memory>

using namespace EventDefine;

std::string WorkInrerface::GetEquiprankSpriteName(E_EQUIPMENT_RANK rank, bool isEquip) {
    return isEquip ? backpack_parts::EquipmentFrame(rank) : backpack_parts::FragmentFrame(rank);
}

// Gold and VIP cards have fixed looks with an empty frame name; chips and equipment are looked up
// by rewardId. The result is empty for another type, an unknown id or a missing ItemLogic, so
// callers must test it before use.
std::optional<WorkInrerface::RewardLook> WorkInrerface::LookOf(const WorkItemReward& _kReward) {
    const ItemLogic* items = ItemLogic::Instance;
    switch (_kReward.workRewardType) {
        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_GOLD:
            return RewardLook{"", "DropItem_Icon_Coin", "金币"};
        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_VIP:
            return RewardLook{"", "DropItem_Icon_VIPCard", "VIP卡"};
        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_EQ_TETTER:
            if (const auto row = items ? items->FindEquipmentChipIniByIniID(_kReward.rewardId) : nullptr) {
                return RewardLook{
                    GetEquiprankSpriteName(items->GetEquipmentChipRank(_kReward.rewardId), false),
                    row->kICONName, row->kItemName};
            }
            return std::nullopt;
        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_EQUIP:
            if (const auto row = items ? items->FindEquipmentIniByIniID(_kReward.rewardId) : nullptr) {
                return RewardLook{GetEquiprankSpriteName(row->kRank, true), row->kICONName, row->kItemName};
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void WorkInrerface::Awake() {
    if (!workItemListBG) {
        engine::Log::Error("打工项目列表初始话失败！！");
        return;
    }
    workItemDataShows.clear();
    for (engine::Transform* child : workItemListBG->Children()) {
        if (auto* row = child->gameObject()->GetComponent<UIWorkItemDataShow>()) {
            // The row gets its screen while it is being set up, before SetWorkItemList activates
            // it, because its OnEnable reads the chatter limits from the screen.
            row->InitLogicData(this);
            row->gameObject()->SetActive(false);
            workItemDataShows.emplace_back(row);
        }
    }
    if (workItemDataShows.empty()) {
        engine::Log::Error("打工项目列表初始化失败！！");
    }
    rewardDefinePanel =
        panel_parts::ChildComponent<UIWorkItemRewardDefine>(transform(), kRewardDefinePanelPath);
    if (UIWorkItemRewardDefine* panel = rewardDefinePanel.Get()) {
        panel->InitLogicData(this);
    }
}

void WorkInrerface::OnEnable() {
    // SetWorkItemList draws every bound row at once, so the first tick may wait a full interval.
    lastrefreshTime = engine::Time::RealtimeSinceStartup();
    SetWorkItemList();
}

void WorkInrerface::SetWorkItemList() {
    GameWorkManager* work = GameWorkManager::KInstance;
    if (!work) {
        return;
    }
    const auto& jobs = work->GetWorkUnitBases();
    bool anyFinished = false;
    // Jobs and rows are matched by position, and jobs beyond the last row are neither shown nor
    // counted in anyFinished.
    for (std::size_t i = 0; i < jobs.size() && i < workItemDataShows.size(); ++i) {
        UIWorkItemDataShow* row = workItemDataShows[i].Get();
        if (!row) {
            continue;
        }
        row->gameObject()->SetActive(true);
        row->SetWorkItemDataShow(jobs[i]);
        // IsFinishWork stands on the left so that it is called for each bound job; with the
        // operands swapped, the calls would stop after the first finished one.
        anyFinished = jobs[i]->IsFinishWork() || anyFinished;
    }
    work->ClearUpRedPiont(anyFinished);
}

void WorkInrerface::Update() {
    const float now = engine::Time::RealtimeSinceStartup();
    // With an interval of 1 second and a last refresh at 20.0, a frame at 20.9 returns here and
    // one at 21.0 refreshes the rows.
    if (now < lastrefreshTime + refreshfrequency) {
        return;
    }
    for (const auto& row : workItemDataShows) {
        if (UIWorkItemDataShow* shown = row.Get(); shown && shown->gameObject()->ActiveSelf()) {
            shown->OnUpdata();
        }
    }
    lastrefreshTime = now;
}

void WorkInrerface::ActivatingRewardDefinePanel(UIWorkItemDataShow* row) {
    UIWorkItemRewardDefine* panel = rewardDefinePanel.Get();
    if (!row || !row->WorkItemData || !panel) {
        return;
    }
    // ReceiveRward takes no argument and finds the job to pay through this row, so it has to be
    // set before the panel can be confirmed.
    CurrentRecivingWorkItem = engine::Ref<UIWorkItemDataShow>(row);
    panel->gameObject()->SetActive(true);
    panel->WorkItemRewardShow(*row->WorkItemData);
}

void WorkInrerface::ReceiveRward() {
    const UIWorkItemDataShow* row = CurrentRecivingWorkItem.Get();
    if (!row || !row->WorkItemData) {
        return;
    }
    // An own share of the job keeps it alive to the end of the method: SetWorkItemList may bind
    // another job to the row, and the id is still needed for the event.
    const std::shared_ptr<WorkUnitBase> job = row->WorkItemData;
    job->ReceiveAward();
    // The manager pays into the save; the top bar is this layer's to write.
    if (UITopArea* top = UITopArea::KInstance) {
        top->RefreshOnce();
    }
    // Comes after the payment so that the rows, their buttons and the finished state passed to the
    // manager reflect the job as it stands after collecting.
    SetWorkItemList();
    EventManager::Call(
        E_AchieveRedPoint(std::make_shared<std::vector<std::int32_t>>(1, job->workItemId), false));
}
