/*
 * Opens or closes the run along Z through the base's shared switch, once Start has entered it on
 * the body; a speed of 0 is kept, not replaced.
 */
#include "game/player/MainRoleSpeedControlerZ.h"

#include "game/player/RoleBodyShellBase.h"

void MainRoleSpeedControlerZ::Start() {
    if (RoleBodyShellBase* body = kMyShellBody()) {
        body->SetSpeedControlerZ(this);
    }
}

void MainRoleSpeedControlerZ::OpenSelfZ(bool _bOpen, bool _bForward, float _fSpeed,
                                        float _fCloseAfterTimeLen) {
    OpenCloseSpeedControler(this, _bOpen, _bForward ? MyDirF : MyDirB,
                            _fSpeed < 0.0f ? fSpeedPreSet : _fSpeed, _fCloseAfterTimeLen);
}
