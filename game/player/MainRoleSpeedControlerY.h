// The vertical speed of the main character: it is on exactly while one of its added-speed adjusters
// runs, whatever opened or closed it.
#pragma once

#include "game/player/RoleSpeedControlerBase.h"

class MainRoleSpeedControlerY : public RoleSpeedControlerBase {
public:
    static inline const engine::Vec3 MyDirUp{0.0f, 1.0f, 0.0f};
    static inline const engine::Vec3 MyDirDown{0.0f, -1.0f, 0.0f};

    float fSpeedBase = 20.0f;  // speed of an opening without one

    // A negative speed means fSpeedBase.
    void OpenSelfY(bool _bOpen, bool _bUp, float _fSpeed, float _fCloseAfterTimeLen);
    // An adjuster starting at the current fixed time plus the delay (a hair before now without one).
    std::int32_t AddSingleYposAddjustment(float _fDuration, float _fDelay, float _fA, float _fV0);

    // The base's, then switched on exactly while an adjuster runs.
    void PreOnFixedUpdateMyFunction(float _fDltTime, float _fCurrentTime) override;

    SB_COMPONENT_DERIVED(MainRoleSpeedControlerY, RoleSpeedControlerBase, fSpeedBase)

protected:
    // Enters itself as the body's SpeedControlerY.
    void Start() override;
};
