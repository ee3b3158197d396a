/*
 * Fills the training screen on opening and scrolls it to a chosen row. Awake finds the labels and
 * collects the rows, hidden; OnEnable then pairs the items of GameTrainingSystemManager with the
 * rows by position, refreshes the header and schedules ScrollToIndex. TrainingHeight and Index,
 * set in those two steps, are what the delayed scroll works from.
 */
#include "screens/training/UITrainingInterface.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/TrainingItemSaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Log.h"
#include "meta/training/GameTrainingSystemManager.h"
#include "screens/backpack/BackpackParts.h"
#include "screens/lobby/UITopArea.h"
#include "screens/training/TrainingDataShow.h"

#include <fmt/format.h>

#include <string>

UITrainingInterface::~UITrainingInterface() {
    TakeOut();
}

// Called from both OnDestroy and the destructor; a second call changes nothing. The comparison
// keeps an older screen that goes away from clearing the pointer a newer one has already put in
// KInstance.
void UITrainingInterface::TakeOut() {
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void UITrainingInterface::OnDestroy() {
    TakeOut();
    EventIDDestroierAndRecorder::OnDestroy();
}

void UITrainingInterface::Awake() {
    KInstance = this;
    const engine::Transform* self = transform();
    using panel_parts::FindPart;
    if (FindPart(GroupRectTransform, self, "TrainingInterfaceSlidingCenter/Group", "未找到训练组节点Group")) {
        Group = engine::Ref<engine::Transform>(GroupRectTransform->transform());
    }
    FindPart(VIPText, self, "BlackBar/VIP/VIPText", "未找到VIP卡VIPText");
    FindPart(TraingAttack, self, "UpImage/Value/TraingAttack/TraingAttackNumber", "未找到TraingAttackNumber");
    FindPart(TraingHP, self, "UpImage/Value/TraingHP/TraingHPNumber", "未找到TraingHPNumber");
    FindPart(TraingDefense, self, "UpImage/Value/TraingDefense/TraingDefenseNumber",
             "未找到TraingDefenseNumber");
    trainingDataShows.clear();
    for (TrainingDataShow* row : gameObject()->GetComponentsInChildren<TrainingDataShow>(true)) {
        trainingDataShows.emplace_back(row);
        row->gameObject()->SetActive(false);
    }
    if (trainingDataShows.empty()) {
        engine::Log::Error("未找到trainingDataShows脚本");
        return;
    }
    // Only the first row is measured, so the scroll position is right only while the rows share
    // one height.
    const auto* first = trainingDataShows.front()->gameObject()->GetComponent<engine::RectTransform>();
    TrainingHeight = first ? first->Rect().height : 0.0f;
}

void UITrainingInterface::OnEnable() {
    const GameTrainingSystemManager* training = GameTrainingSystemManager::KInstance;
    // Without a manager the list becomes empty and the method returns below, so training is not
    // null wherever it is used after that check.
    trainingItemUintBases = training ? training->trainingItemUintBases : decltype(trainingItemUintBases){};
    if (trainingItemUintBases.empty()) {
        engine::Log::Info("未获取到训练信息");
        return;
    }
    for (const auto& row : trainingDataShows) {
        if (row) {
            backpack_parts::SetObjActive(row->gameObject(), false);
        }
    }
    if (trainingItemUintBases.size() > trainingDataShows.size()) {
        engine::Log::Warning("训练项目已经超出最大值");
    }
    // The shorter list sets the end: 12 items on 10 rows show the first 10. The item is stored
    // before activation so that the row already has it when its OnEnable runs.
    for (std::size_t i = 0; i < trainingItemUintBases.size() && i < trainingDataShows.size(); ++i) {
        if (TrainingDataShow* row = trainingDataShows[i].Get()) {
            row->trainingItemUintBase = trainingItemUintBases[i];
            row->gameObject()->SetActive(true);
        }
    }
    RefreshHeader();
    if (const auto* states = training->GetCurrentUnLockTrainingItemList(); states && *states) {
        bool found = false;
        // The first set state wins: false, false, true, true gives Index 2, because found blocks
        // the later ones.
        for (std::size_t i = 0; i < (*states)->size(); ++i) {
            const auto& state = (**states)[i];
            if (state && state->GetTrainingItemState() && !found) {
                Index = static_cast<std::int32_t>(i);
                found = true;
            }
        }
    }
    if (SaveLoadData* save = SaveLoadData::kInstance) {
        save->SaveGameSaveData(false);
    }
    // Drops a scroll still pending from an earlier opening, so that reopening within the delay
    // does not leave two of them.
    scroll_.Kill(false);
    scroll_ = UT_Helper::SequenceSingleOP([this] { ScrollToIndex(); }, kScrollDelay, this);
}

void UITrainingInterface::ScrollToIndex() {
    engine::Transform* group = Group.Get();
    const engine::RectTransform* rect = GroupRectTransform.Get();
    if (!group || !rect) {
        return;
    }
    // Row offset less half the group's height: rows of 200, Index 5 and a group of 1200 give 1000
    // - 600 = 400, and Index 0 gives -600.
    const float y = TrainingHeight * static_cast<float>(Index) - 0.5f * rect->Rect().height;
    group->SetLocalPosition(engine::Vec3(0.0f, y, 0.0f));
}

// Each source is optional: without the manager the totals keep their old text, and without a save
// record the VIP count and the gold do.
void UITrainingInterface::RefreshHeader() const {
    const GameTrainingSystemManager* training = GameTrainingSystemManager::KInstance;
    const SaveLoadData* save = SaveLoadData::kInstance;
    const cGameSaveData* record = save ? save->MyGameSaveData().get() : nullptr;
    if (training) {
        backpack_parts::SetText(TraingAttack, fmt::format("+{}", training->PlayerTotalTraingAttack()));
        backpack_parts::SetText(TraingHP, fmt::format("+{}", training->PlayerTotalTraingHP()));
        backpack_parts::SetText(TraingDefense, fmt::format("+{}", training->PlayerTotalTraingDefense()));
    }
    if (record) {
        backpack_parts::SetText(VIPText, std::to_string(record->PlayerVipCardNum()));
        if (const UITopArea* top = UITopArea::KInstance) {
            backpack_parts::SetText(top->goldtext, std::to_string(record->PlayerGoldsNum()));
        }
    }
}
