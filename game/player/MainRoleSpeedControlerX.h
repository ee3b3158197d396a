// The sideways speed of the main character: steering left (-X) or right (+X), at the joystick's preset
// speed unless a speed is given.
#pragma once

#include "game/player/RoleSpeedControlerBase.h"

class MainRoleSpeedControlerX : public RoleSpeedControlerBase {
public:
    static inline const engine::Vec3 MyPreSetDirLeft{-1.0f, 0.0f, 0.0f};
    static inline const engine::Vec3 MyPreSetDirRight{1.0f, 0.0f, 0.0f};

    float fSpeedPreSet = 12.0f;  // speed of an opening without one; the joystick sets it every frame

    // A negative speed means fSpeedPreSet.
    void OpenSelfX(bool _bOpen, bool _bLeft, float _fSpeed, float _fCloseAfterTimeLen);

    SB_COMPONENT_DERIVED(MainRoleSpeedControlerX, RoleSpeedControlerBase, fSpeedPreSet)

protected:
    // Enters itself as the body's SpeedControlerX.
    void Start() override;
};
