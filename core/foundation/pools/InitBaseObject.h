// An empty initialiser base: a hook when the object is created and one after every frame's updates.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"

class InitBaseObject : public EventIDDestroierAndRecorder {
public:
    SB_COMPONENT_EMPTY(InitBaseObject)

    virtual void OnDoAwake() {}
    virtual void OnLateUpdate() {}

protected:
    void Awake() override { OnDoAwake(); }
    void LateUpdate() override { OnLateUpdate(); }
};
