/*
 * Registers an empty handler for one event and latches bTested once bAllowTest is set.
 */
#include "core/foundation/dev/TestAddRedPoint.h"

void TestAddRedPoint::Awake() {
    AddRegeistID<EventDefine::E_AnnounceActivatedButNotAchievedRedPoint>(
        [](EventDefine::E_AnnounceActivatedButNotAchievedRedPoint) {});
}

void TestAddRedPoint::Update() {
    if (!bTested && bAllowTest) {
        bTested = true;
    }
}
