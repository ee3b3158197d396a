// Developer script: a badge-announcement listener to hang a breakpoint on; it changes nothing.
#pragma once

#include "core/events/EventDefineProgress.h"
#include "core/events/EventRegeisterWrapMono.h"
#include "engine/content/ComponentRegistry.h"

class TestAddRedPoint : public EventRegeisterWrapMono<TestAddRedPoint> {
public:
    void FunTestAddRedPoint() {}

    bool bTested = false;
    bool bAllowTest = false;  // set on the object
    EventDefine::SetSingelRedPoint2Hoster_POS kPos =
        EventDefine::SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_CENTER;
    EventDefine::RED_POINT_ID iMyID = EventDefine::RED_POINT_ID::RED_POINT_ID_999TEST;

    SB_COMPONENT(TestAddRedPoint, bAllowTest)

protected:
    void Awake() override;
    void Update() override;
};
