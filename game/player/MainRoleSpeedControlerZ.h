// The forward speed of the main character: the run along +Z (or back along -Z).
#pragma once

#include "game/player/RoleSpeedControlerBase.h"

class MainRoleSpeedControlerZ : public RoleSpeedControlerBase {
public:
    static inline const engine::Vec3 MyDirF{0.0f, 0.0f, 1.0f};
    static inline const engine::Vec3 MyDirB{0.0f, 0.0f, -1.0f};

    float fSpeedPreSet = 18.0f;  // speed of an opening without one

    // A negative speed means fSpeedPreSet.
    void OpenSelfZ(bool _bOpen, bool _bForward, float _fSpeed, float _fCloseAfterTimeLen);

    SB_COMPONENT_DERIVED(MainRoleSpeedControlerZ, RoleSpeedControlerBase, fSpeedPreSet)

protected:
    // Enters itself as the body's SpeedControlerZ.
    void Start() override;
};
