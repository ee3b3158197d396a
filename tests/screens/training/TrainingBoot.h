// The game booted on a lobby save with training unlocked: 100 gold, 3 VIP cards and five item states
// (1001 new to level 0, 1002 at its last level 4, 1003 at level 1, 1004 and 1005 unlocked since the
// last visit, unless the test says otherwise), the totals those levels bought, and the training screen's
// parts found by path: what the training screen's tests and its window picture share.
#pragma once

#include "core/data/save/TrainingItemSaveLoadData.h"
#include "core/data/save/TrainingItemUintBase.h"
#include "engine/ui/Graphic.h"
#include "meta/training/GameTrainingSystemManager.h"
#include "screens/training/UITrainingInterface.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <string>

namespace training_screen_test {

inline constexpr const char* kScreen = "UIRoot/UILobby/VariableInterface/TrainingInterface";
inline constexpr const char* kTrainingTab = "UIRoot/UILobby/UIUnder/Tab1/ButtonSrc";
inline constexpr const char* kGroup = "TrainingInterfaceSlidingCenter/Group";

struct SavedItem {
    std::int32_t id;
    std::int32_t level;
    std::int32_t maxLevel;
    bool isNew;
};

inline const SavedItem kSavedItems[] = {
    {1001, 0, 4, false}, {1002, 4, 4, false}, {1003, 1, 3, false}, {1004, 0, 5, true}, {1005, 0, 4, true},
};

// The row of position i below the group, relative to the screen.
inline std::string Row(int i, const std::string& part = "") {
    return std::string(kGroup) + "/Row" + std::to_string(i) + (part.empty() ? "" : "/" + part);
}

class TrainingScreen : public lobby_test::LobbyBoot {
protected:
    // With `newItems` false no item is new, so the screen opens at its top row.
    void WriteTrainingSave(std::int32_t gold, std::int32_t cards, bool newItems) {
        auto record = save_file_test::RecordWithGold(gold);
        record->InitPlayerVipCardUnitData();
        record->PlayerVipCardDataChange(cards);
        record->kPhy_PowerUnitData = std::make_shared<Phy_PowerUnitData>();
        record->kPhy_PowerUnitData->InitPhy_PowerUnitData(20, GamePhy_PowerSystem::NowTime());
        record->InitBreakThroughModeData(lobby_test::kSavedChapterIds);
        record->kMyBeginnerGuideData = std::make_shared<cAllBeginnerGuideSaveData>();
        record->kMyBeginnerGuideData->DoNessaryInit();
        record->kMyBeginnerGuideData->AddExistPointedGuideUnit(
            std::make_shared<cBeginnerGuideUnit>(lobby_test::kLobbyGuideId, 1, 1));
        record->OnInitTrainingItemSaveLoadData();
        TrainingItemSaveLoadData& training = *record->kTrainingItemSaveLoadData;
        training.UnLockTrainingSystem();
        training.totalAttack_Up = 3 + 4 + 5 + 6;  // 1002 at level 4
        training.totalDefense_Up = 1;             // 1003 at level 1
        for (const SavedItem& saved : kSavedItems) {
            auto state = std::make_shared<TrainingItemSaveLoadState>();
            state->TrainingItemId = saved.id;
            state->TrainingItemLv = saved.level;
            state->TrainingItemMaxLv = saved.maxLevel;
            state->NewTrainingItem = newItems && saved.isNew;
            training.TrainingItemSaveDateList->push_back(state);
        }
        save_file_test::WriteFile(Main(), SaveFileCodec::Encode(*record, {}));
        engine::Preferences::Reload();
    }
    void BootOnTheTrainingSave(std::int32_t gold = 100, std::int32_t cards = 3, bool newItems = false) {
        WriteTrainingSave(gold, cards, newItems);
        ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
        tips_.clear();
    }
    void OpenTheTrainingScreen() {
        ASSERT_NO_FATAL_FAILURE(Press(kTrainingTab));
        rt_->RunFor(3.0);  // the screen switch, then the delayed scroll
        ASSERT_NE(UITrainingInterface::KInstance, nullptr);
        ASSERT_TRUE(UITrainingInterface::KInstance->gameObject()->ActiveInHierarchy());
    }
    void PressTrain(int row) {
        ASSERT_NO_FATAL_FAILURE(Press((std::string(kScreen) + "/" + Row(row, "TrainingButton")).c_str()));
    }
    static engine::Transform* Part(const std::string& path) {
        return UITrainingInterface::KInstance->transform()->Find(path);
    }
    static bool Shown(const std::string& path) {
        engine::Transform* t = Part(path);
        return t && t->gameObject()->ActiveInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        engine::Transform* t = Part(path);
        const auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return label ? label->GetText() : "<none>";
    }
    static std::string SpriteOf(const std::string& path) {
        engine::Transform* t = Part(path);
        const auto* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
        return image ? image->Sprite() : "<none>";
    }
};

}  // namespace training_screen_test
