// The loading screen: a bar from 3 % to 100 % with its percentage. Shown at start-up, while a game
// scene loads and before the first chapter of a new save; can also close itself once a given scene
// has loaded.
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <functional>
#include <utility>

class UILoading : public UISystemBase<UILoading> {
public:
    using SceneAction = std::function<void(std::int32_t)>;

    void SetAutoShowLoadingAndThenCloseIt(float _fLoadingLen, std::int32_t _iDstSceneIndex,
                                          SceneAction _kActionWhenDstSceneLoaded,
                                          bool _bAutoAddCloseActionWhenExcuted);
    void SetLoadSceneEvent(SceneAction _kAction, std::int32_t _iSceneDstIndex, float _fDstTime);
    void ClearDstLoadedCharge();
    void ForceFinishTweenderDoValue();
    void SetPerValue(float _fValue);
    bool HasPendingLoadedAction() const { return static_cast<bool>(kDstLoadedAction); }

    engine::Ref<engine::RectTransform> kRoot;
    engine::Ref<engine::Text> kLoadingText;
    engine::Ref<engine::Slider> kProgressSlider;
    engine::Ref<engine::Text> kPer;
    float DoValueDuration = 1.0f;  // seconds of the bar
    engine::Tween _kTweenerDoValue;
    std::pair<std::int32_t, float> kDstLoadedEvent{-1, 0.0f};  // awaited scene, real time the callback is due
    SceneAction kDstLoadedAction;

    SB_COMPONENT_DERIVED(UILoading, UISystemBase<UILoading>, DoValueDuration)
    std::string TypeName() const override { return "UILoading"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnGameLevelLoaded(std::int32_t iSceneIndex);
};
