// One row of the training screen: an item's name, icon, unlock text, level, the next level's gains, the
// item's own gains so far, the cost and the train button, which buys the next level.
#pragma once

#include "core/data/save/TrainingItemUintBase.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <memory>
#include <optional>

class TrainingDataShow : public EventIDDestroierAndRecorder {
public:
    std::int32_t ID = 0;
    std::int32_t LV = 0;
    std::int32_t MaxLV = 0;
    std::shared_ptr<TrainingItemUintBase> trainingItemUintBase;    // set by the screen
    std::optional<TrainingItemAttributes> trainingItemAttributes;  // the next level last shown

    engine::Ref<engine::Text> Chapter;
    engine::Ref<engine::Text> LVText;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Image> TrainingImage;
    engine::Ref<engine::GameObject> ATK;
    engine::Ref<engine::GameObject> HP;
    engine::Ref<engine::GameObject> DEF;
    engine::Ref<engine::Text> ATKUP;
    engine::Ref<engine::Text> HPUP;
    engine::Ref<engine::Text> DEFUP;
    engine::Ref<engine::Text> ATKUPSUM;
    engine::Ref<engine::Text> HPUPSUM;
    engine::Ref<engine::Text> DEFUPSUM;
    engine::Ref<engine::Button> TrainingButton;
    engine::Ref<engine::Image> TrainingButtonImage;
    engine::Ref<engine::Image> ConsumablesImage;
    engine::Ref<engine::Text> ConsumablesNum;
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::GameObject> FinishImage;

    SB_COMPONENT_EMPTY(TrainingDataShow)

    // The train button's action.
    void GetUP();
    void SetObjActive(engine::GameObject* element, bool open) const;
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // The gain label and group of a stat type; null for another type.
    engine::Text* GainLabel(PublicConstTypes::TRAINING_ITEM_TYPE _kType) const;
    engine::GameObject* GainGroup(PublicConstTypes::TRAINING_ITEM_TYPE _kType) const;
    void ShowLevelAndCost(const TrainingItemAttributes& _kLevel);
    void RefreshHeaderAndBadge();
};
