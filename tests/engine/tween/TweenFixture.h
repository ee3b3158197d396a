// A headless engine stepping 0.1 s a frame, with one object to tween and a log of what happened when.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::tween_test {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.1;

    HeadlessRuntime rt{kStep};
    GameObject* mover = GameObject::Create("Mover");

    Transform* T() const { return mover->transform(); }
    float X() const { return T()->LocalPosition().x; }
    long Frame() { return rt.GetEngine().TimeData().frameCount; }
    void Step(int frames = 1) { rt.Step(frames); }
    // Appends "what@frame" to the log.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Frame())); };
    }
    int Active() { return TweenScheduler::Get()->ActiveCount(); }

    std::vector<std::string> log;
};

}  // namespace engine::tween_test
