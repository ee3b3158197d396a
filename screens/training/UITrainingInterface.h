// The training screen of the lobby: one row per training item and a header with the VIP cards held and
// the three training totals. Each opening rebuilds the rows and scrolls to the first item unlocked since
// the last visit.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <memory>
#include <vector>

class TrainingDataShow;
class TrainingItemUintBase;

class UITrainingInterface : public EventIDDestroierAndRecorder {
public:
    static inline UITrainingInterface* KInstance = nullptr;  // cleared when it goes
    static constexpr float kScrollDelay = 0.3f;              // after the screen is shown

    engine::Ref<engine::Transform> Group;  // the scrolling container
    engine::Ref<engine::RectTransform> GroupRectTransform;
    engine::Ref<engine::Text> VIPText;
    engine::Ref<engine::Text> TraingAttack;
    engine::Ref<engine::Text> TraingHP;
    engine::Ref<engine::Text> TraingDefense;
    std::vector<engine::Ref<TrainingDataShow>> trainingDataShows;  // hierarchy order
    std::vector<std::shared_ptr<TrainingItemUintBase>> trainingItemUintBases;
    float TrainingHeight = 0.0f;  // of the first row
    std::int32_t Index = 0;       // row to scroll to

    SB_COMPONENT_EMPTY(UITrainingInterface)

    ~UITrainingInterface() override;

    // The VIP cards held, the training totals and the top bar's gold.
    void RefreshHeader() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void TakeOut();
    void ScrollToIndex();

    engine::Sequence scroll_;  // the pending scroll after the screen was shown
};
