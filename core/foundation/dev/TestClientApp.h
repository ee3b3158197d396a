// Test scenes without the app object use this to run at 60 frames per second.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

class TestClientApp : public engine::Behaviour {
public:
    SB_COMPONENT_EMPTY(TestClientApp)

protected:
    void Awake() override { engine::Time::SetTargetFrameRate(60); }
};
