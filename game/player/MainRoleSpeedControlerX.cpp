/*
 * Opens or closes sideways motion through the base's shared switch, choosing direction and speed;
 * only a negative speed falls back, so 0 stays 0.
 */
#include "game/player/MainRoleSpeedControlerX.h"

#include "game/player/RoleBodyShellBase.h"

void MainRoleSpeedControlerX::Start() {
    if (RoleBodyShellBase* body = kMyShellBody()) {
        body->SetSpeedControlerX(this);
    }
}

void MainRoleSpeedControlerX::OpenSelfX(bool _bOpen, bool _bLeft, float _fSpeed, float _fCloseAfterTimeLen) {
    OpenCloseSpeedControler(this, _bOpen, _bLeft ? MyPreSetDirLeft : MyPreSetDirRight,
                            _fSpeed < 0.0f ? fSpeedPreSet : _fSpeed, _fCloseAfterTimeLen);
}
