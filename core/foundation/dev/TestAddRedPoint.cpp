#include "core/foundation/dev/TestAddRedPoint.h"

SB_REGISTER_COMPONENT(TestAddRedPoint);

void TestAddRedPoint::Awake() {
    AddRegeistID<EventDefine::E_AnnounceActivatedButNotAchievedRedPoint>(
        [](EventDefine::E_AnnounceActivatedButNotAchievedRedPoint) {});
}

void TestAddRedPoint::Update() {
    if (!bTested && bAllowTest) {
        bTested = true;
    }
}
