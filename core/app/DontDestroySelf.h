// Keeps its object across scene loads.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class DontDestroySelf : public engine::Behaviour {
public:
    SB_COMPONENT_EMPTY(DontDestroySelf)

protected:
    void Awake() override;
};
