// The real joystick under the UI root of a running chapter, touched through the engine's pointer queue:
// a press on its background's centre, moves to a deflection (-1 left to 1 right), a release, and a
// swipe (a fast flick across the screen).
#pragma once

#include "core/foundation/ui/Joystick.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

class ChapterStick {
public:
    ChapterStick() {
        const Joystick* joystick = UIFunctionManager::kInstance()->kMyJoyStick.Get();
        const engine::RectTransform* background = joystick->background.Get();
        centre_ = engine::RectTransformUtility::LocalPointToScreenPoint(background, {0, 0});
        const engine::Canvas* canvas = background->gameObject()->GetComponentInParent<engine::Canvas>();
        radius_ = background->SizeDelta().x * 0.5f * canvas->RootCanvas()->ScaleFactor();
    }
    void Press() {
        at_ = centre_;
        engine::UiSystem::Get().QueuePointer(engine::PointerAction::Down, centre_);
    }
    void Deflect(float _fX) { MoveTo(centre_ + engine::Vec2{_fX * radius_, 0}); }
    void Release() { engine::UiSystem::Get().QueuePointer(engine::PointerAction::Up, at_); }

    // A short press and release on the centre: the joystick's click, which the melee takes as a strike.
    void Tap(engine::HeadlessRuntime& _kRuntime) {
        Press();
        _kRuntime.Step(3);
        Release();
        _kRuntime.Step();
    }

    // A flick of _vStroke pixels over four frames (well inside the slash's time window), then one frame.
    void Swipe(engine::HeadlessRuntime& _kRuntime, engine::Vec2 _vStroke) {
        constexpr int kMoves = 3;
        Press();
        _kRuntime.Step();
        for (int i = 1; i <= kMoves; ++i) {
            MoveTo(centre_ + _vStroke * (static_cast<float>(i) / kMoves));
            _kRuntime.Step();
        }
        Release();
        _kRuntime.Step();
    }

private:
    void MoveTo(engine::Vec2 _vAt) {
        at_ = _vAt;
        engine::UiSystem::Get().QueuePointer(engine::PointerAction::Move, at_);
    }

    engine::Vec2 centre_{0, 0};
    engine::Vec2 at_{0, 0};
    float radius_ = 0;
};
