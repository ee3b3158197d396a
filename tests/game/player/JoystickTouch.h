// Touches on the joystick rig for the input tests, queued through the engine's pointer path: a press at
// the background's centre, moves and a release, each at a frame after the press.
#pragma once

#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/player/JoystickRig.h"

#include <vector>

namespace joystick_test {

struct PointerStep {
    int frame;  // after the press
    engine::PointerAction action;
    engine::Vec2 position;
};

struct Touch {
    std::vector<PointerStep> steps;

    Touch& Down(int frame, engine::Vec2 p) { return Add(frame, engine::PointerAction::Down, p); }
    Touch& Move(int frame, engine::Vec2 p) { return Add(frame, engine::PointerAction::Move, p); }
    Touch& Up(int frame, engine::Vec2 p) { return Add(frame, engine::PointerAction::Up, p); }
    // `count` moves, one a frame from `frame` on, each by `step`, starting from `from`; returns where they
    // end.
    engine::Vec2 Moves(int frame, engine::Vec2 from, engine::Vec2 step, int count) {
        for (int i = 1; i <= count; ++i) {
            Move(frame + i - 1, from + step * static_cast<float>(i));
        }
        return from + step * static_cast<float>(count);
    }
    int LastFrame() const { return steps.empty() ? 0 : steps.back().frame; }

    // Queues the touch and runs the frames it takes, and two more.
    void Play(engine::HeadlessRuntime& rt) const {
        for (const PointerStep& s : steps) {
            engine::UiSystem::Get().QueuePointer(s.action, s.position, s.frame);
        }
        rt.Step(LastFrame() + 2);
    }

private:
    Touch& Add(int frame, engine::PointerAction a, engine::Vec2 p) {
        steps.push_back({frame, a, p});
        return *this;
    }
};

inline Touch Tap(int heldFrames, engine::Vec2 moved) {
    return Touch().Down(0, kCentre).Up(heldFrames, kCentre + moved);
}

inline Touch Flick(int frames, engine::Vec2 stroke) {
    Touch t;
    t.Down(0, kCentre);
    t.Moves(1, kCentre, stroke / static_cast<float>(frames), frames - 1);
    t.Up(frames, kCentre + stroke);
    return t;
}

// Rests for `holdFrames`, then strokes straight by `step` each frame, `moves` times, and lifts
// `pauseFrames` after the last move.
inline Touch HoldThenStroke(int holdFrames, engine::Vec2 step, int moves, int pauseFrames = 1) {
    Touch t;
    t.Down(0, kCentre);
    engine::Vec2 end = t.Moves(holdFrames, kCentre, step, moves);
    t.Up(holdFrames + moves - 1 + pauseFrames, end);
    return t;
}

}  // namespace joystick_test
