// Developer script: a badge-announcement listener to hang a breakpoint on; it changes nothing.
#pragma once

#include "core/events/EventDefineProgress.h"
#include "core/events/EventRegeisterWrapMono.h"
#include "engine/content/ComponentRegistry.h"

class TestAddRedPoint : public EventRegeisterWrapMono<TestAddRedPoint> {
public:
    bool bTested = false;
    bool bAllowTest = false;  // set on the object

    SB_COMPONENT(TestAddRedPoint, bAllowTest)

protected:
    void Awake() override;
    void Update() override;
};
