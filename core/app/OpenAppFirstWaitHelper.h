// Boot-scene loader: starts loading the start scene and logs how long it took.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class OpenAppFirstWaitHelper : public engine::Behaviour {
public:
    float fStartTime = -1.0f;  // real time when the load began

    SB_COMPONENT_EMPTY(OpenAppFirstWaitHelper)

protected:
    void Start() override;
};
