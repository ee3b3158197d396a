/*
 * Lists what a job pays and, on confirmation, has the screen pay it. InitLogicData must run first
 * to collect the rows; each opening then goes through WorkItemRewardShow, which fills the rows and
 * UIPopupMasseges together. OnClickReceive later hands that stored list to the popup, so the popup
 * repeats what the panel listed and does not ask the job again after payment.
 */
#include "screens/work/UIWorkItemRewardDefine.h"

#include "core/foundation/ui/UIPopupItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "meta/work/WorkUnitBase.h"
#include "screens/work/WorkInrerface.h"

#include <memory>

void UIWorkItemRewardDefine::Awake() {
    engine::Messages::Register(this, "OnClickReceive", [this](const engine::Message&) { OnClickReceive(); });
    engine::Messages::Register(this, "OnClickClose", [this](const engine::Message&) { OnClickClose(); });
    engine::Messages::Register(this, "OnClickDoubleReward",
                               [this](const engine::Message&) { OnClickDoubleReward(); });
}

void UIWorkItemRewardDefine::InitLogicData(WorkInrerface* screen) {
    screen_ = engine::Ref<WorkInrerface>(screen);
    rewardList.clear();
    if (rewardBG) {
        for (engine::Transform* child : rewardBG->Children()) {
            if (auto* row = child->gameObject()->GetComponent<UIPopupItem>()) {
                child->gameObject()->SetActive(false);
                rewardList.emplace_back(row);
            }
        }
    }
    gameObject()->SetActive(false);
}

// Every way of closing the panel passes here, so rows of one job do not remain for the next, which
// may have fewer rewards.
void UIWorkItemRewardDefine::OnDisable() {
    HideRows();
}

void UIWorkItemRewardDefine::HideRows() {
    for (const auto& row : rewardList) {
        if (UIPopupItem* shown = row.Get()) {
            shown->gameObject()->SetActive(false);
        }
    }
}

void UIWorkItemRewardDefine::WorkItemRewardShow(const WorkUnitBase& job) {
    SetRewardList(job.NowCanGetAward());
}

void UIWorkItemRewardDefine::SetRewardList(const std::vector<WorkItemReward>& _kList) {
    UIPopupMasseges.clear();
    for (std::size_t i = 0; i < _kList.size() && i < rewardList.size(); ++i) {
        UIPopupItem* row = rewardList[i].Get();
        const WorkItemReward& reward = _kList[i];
        const auto look = WorkInrerface::LookOf(reward);
        // Positions are not closed up: if the second of three rewards has no look, rows 0 and 2
        // are filled and the popup list gets two entries.
        if (!row || !look) {
            continue;
        }
        row->SetUIPopupShow(UIPopupIconNames{look->frame, look->icon}, look->name, reward.rewardNum);
        // The sprites are read back from the row, so SetUIPopupShow has to come first. A missing
        // image gives an empty name.
        const engine::Image* back = row->BackImage.Get();
        const engine::Image* icon = row->IconImage.Get();
        UIPopupMasseges.push_back(std::make_shared<UIPopupMassege>(back ? back->Sprite() : std::string(),
                                                                   icon ? icon->Sprite() : std::string(),
                                                                   look->name, reward.rewardNum));
    }
}

void UIWorkItemRewardDefine::OnClickReceive() {
    // With an empty list, confirming only closes the panel.
    if (!UIPopupMasseges.empty()) {
        if (WorkInrerface* screen = screen_.Get()) {
            screen->ReceiveRward();
        }
        if (UIGetPopup* popup = UIGetPopup::Instance()) {
            // The popup receives the address of this panel's own list, which the next
            // SetRewardList clears and refills.
            popup->OpenGetPopup(WorkInrerface::kReceivedTitle, &UIPopupMasseges);
        }
    }
    OnClickClose();
}

void UIWorkItemRewardDefine::OnClickClose() {
    gameObject()->SetActive(false);
}
