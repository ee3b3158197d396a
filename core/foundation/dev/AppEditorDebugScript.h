// Debug hook that the lobby scene carries on the app object; it switches itself off when it wakes.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class AppEditorDebugScript : public engine::Behaviour {
public:
    SB_COMPONENT_EMPTY(AppEditorDebugScript)

protected:
    void Awake() override { SetEnabled(false); }
};
