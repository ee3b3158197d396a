// Editor-only debug hook of the app object; in the game it switches itself off.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class AppEditorDebugScript : public engine::Behaviour {
public:
    SB_COMPONENT_EMPTY(AppEditorDebugScript)

protected:
    void Awake() override { SetEnabled(false); }
};
