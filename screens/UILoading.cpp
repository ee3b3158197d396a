/*
 * Runs the loading bar as a timed tween, not as a measure of real progress, and holds at most one
 * callback waiting for a scene. SetAutoShowLoadingAndThenCloseIt stores the request and opens the
 * panel; OnEnable starts the bar and Update copies its value into the percentage. When the awaited
 * scene reports loaded, OnGameLevelLoaded schedules the callback for the time the request set.
 */
#include "screens/UILoading.h"

#include "core/events/EventDefineApp.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "screens/PanelParts.h"

namespace {
constexpr float kBarStart = 0.03f;
constexpr float kDueMargin = 0.1f;

}  // namespace

void UILoading::Awake() {
    bSingletonThis = true;
    UISystemBase::Awake();
    kRoot = panel_parts::ChildComponent<engine::RectTransform>(transform(), "Root");
    // Without the root or the loading text Awake stops before it subscribes to the scene event.
    // The bar and the percentage may be missing, as later uses check them.
    if (!kRoot) {
        engine::Log::Error("UILoading ROOT ERROR~!");
        return;
    }
    engine::Transform* root = kRoot->transform();
    kLoadingText = panel_parts::ChildComponent<engine::Text>(root, "LoadingText");
    if (!kLoadingText) {
        engine::Log::Error("UILoading kLoadingText ERROR~!");
        return;
    }
    kProgressSlider = panel_parts::ChildComponent<engine::Slider>(root, "Progress");
    kPer = panel_parts::ChildComponent<engine::Text>(root, "PerTxt");
    engine::Log::Warning("!!!!~~ui loading");
    AddRegeistID<EventDefine::E_LoadedGameLevelSuccessful>(
        [this](EventDefine::E_LoadedGameLevelSuccessful e) { OnGameLevelLoaded(e.iSceneIndex); });
}

void UILoading::OnEnable() {
    UISystemBase::OnEnable();
    // Ends the earlier tween first, so that two never write to the same bar.
    ForceFinishTweenderDoValue();
    _kTweenerDoValue = panel_parts::RunBar(kProgressSlider.Get(), kBarStart, DoValueDuration);
    SetPerValue(0.0f);
}

void UILoading::Update() {
    if (engine::Slider* bar = kProgressSlider.Get()) {
        SetPerValue(bar->Value());
    }
}

void UILoading::SetPerValue(float _fValue) {
    if (engine::Text* per = kPer.Get()) {
        per->SetText(panel_parts::PercentText(_fValue));
    }
}

void UILoading::ForceFinishTweenderDoValue() {
    if (_kTweenerDoValue.IsActive()) {
        _kTweenerDoValue.Kill(true);
    }
    _kTweenerDoValue = {};
}

void UILoading::SetAutoShowLoadingAndThenCloseIt(float _fLoadingLen, std::int32_t _iDstSceneIndex,
                                                 SceneAction _kActionWhenDstSceneLoaded,
                                                 bool _bAutoAddCloseActionWhenExcuted) {
    if (_fLoadingLen <= 0.0f) {
        return;
    }
    SceneAction callback;
    if (_bAutoAddCloseActionWhenExcuted) {
        // The callback may run after the panel is gone, and the inner action may itself remove it,
        // so the reference is tested only after that action.
        const engine::Ref<UILoading> self(this);
        callback = [self, inner = std::move(_kActionWhenDstSceneLoaded)](std::int32_t index) {
            if (inner) {
                inner(index);
            }
            if (self) {
                self->CloseSelf();
            }
        };
    } else {
        callback = std::move(_kActionWhenDstSceneLoaded);
        // With neither an action nor the automatic close there is nothing to wait for, so the
        // panel is not opened.
        if (!callback) {
            return;
        }
    }
    // A length of 2 seconds makes the callback due 2.1 seconds from now, just after the bar is
    // full.
    SetLoadSceneEvent(std::move(callback), _iDstSceneIndex,
                      engine::Time::RealtimeSinceStartup() + _fLoadingLen + kDueMargin);
    // Has to be set before opening, because OnEnable reads it to start the bar.
    DoValueDuration = _fLoadingLen;
    OpenSelf();
}

void UILoading::SetLoadSceneEvent(SceneAction _kAction, std::int32_t _iSceneDstIndex, float _fDstTime) {
    // A new request replaces the pending one, and an empty action simply cancels it.
    ClearDstLoadedCharge();
    if (_kAction) {
        kDstLoadedEvent = {_iSceneDstIndex, _fDstTime};
        kDstLoadedAction = std::move(_kAction);
    }
}

void UILoading::ClearDstLoadedCharge() {
    kDstLoadedEvent = {-1, 0.0f};
    kDstLoadedAction = nullptr;
}

void UILoading::OnGameLevelLoaded(std::int32_t iSceneIndex) {
    // A request waits for its own scene: the load of another one leaves it pending.
    if (!kDstLoadedAction || kDstLoadedEvent.first != iSceneIndex) {
        return;
    }
    // Taken out and cleared before scheduling, so a second load of the same scene can not run it
    // twice.
    SceneAction action = std::move(kDstLoadedAction);
    // Due at 12.1 and loaded at 11.0 leaves 1.1 seconds; a load slower than the bar gives a
    // negative delay.
    const float delay = kDstLoadedEvent.second - engine::Time::RealtimeSinceStartup();
    ClearDstLoadedCharge();
    const engine::Ref<UILoading> self(this);
    UT_Helper::SequenceSingleOP(
        [self, action = std::move(action), iSceneIndex] {
            // The action runs even if the panel is gone; only the filling of the bar needs it.
            action(iSceneIndex);
            if (UILoading* me = self.Get()) {
                me->ForceFinishTweenderDoValue();
                if (engine::Slider* bar = me->kProgressSlider.Get()) {
                    bar->SetValue(1.0f);
                }
                me->SetPerValue(1.0f);
            }
        },
        delay);
}
