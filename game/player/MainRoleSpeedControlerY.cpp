/*
 * Drives vertical motion from timed adjusters. AddSingleYposAddjustment queues one in
 * kAllSpeedCaculater, and each fixed step decides from that list whether the controller is on.
 */
#include "game/player/MainRoleSpeedControlerY.h"

#include "engine/core/Time.h"
#include "game/player/RoleBodyShellBase.h"

#include <algorithm>

void MainRoleSpeedControlerY::Start() {
    if (RoleBodyShellBase* body = kMyShellBody()) {
        body->SetSpeedControlerY(this);
    }
}

void MainRoleSpeedControlerY::OpenSelfY(bool _bOpen, bool _bUp, float _fSpeed, float _fCloseAfterTimeLen) {
    OpenCloseSpeedControler(this, _bOpen, _bUp ? MyDirUp : MyDirDown, _fSpeed < 0.0f ? fSpeedBase : _fSpeed,
                            _fCloseAfterTimeLen);
}

std::int32_t MainRoleSpeedControlerY::AddSingleYposAddjustment(float _fDuration, float _fDelay, float _fA,
                                                               float _fV0) {
    // Without a delay it starts a hair before now, so it already runs at this step's time.
    const float start = engine::Time::FixedTime() + (_fDelay > 0.0f ? _fDelay : -0.001f);
    // At fixed time 10.0 a delay of 0.5 gives a start of 10.5, and no delay gives 9.999.
    return AddSinglePosAddjustment(_fDuration, _fA, _fV0, start);
}

void MainRoleSpeedControlerY::PreOnFixedUpdateMyFunction(float _fDltTime, float _fCurrentTime) {
    RoleSpeedControlerBase::PreOnFixedUpdateMyFunction(_fDltTime, _fCurrentTime);
    // This comes after the base's step so that it has the last word over the on state. With an
    // empty list any_of is false, so a controller opened through OpenSelfY goes off here unless an
    // adjuster has started.
    SetControlerActivated(std::any_of(kAllSpeedCaculater.begin(), kAllSpeedCaculater.end(),
                                      [&](const auto& k) { return k.Started(_fCurrentTime); }));
}
