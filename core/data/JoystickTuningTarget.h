// The joystick panel's half of the saved joystick tuning: the save layer hands a changed mask to the
// target installed through UpwardLink; with none installed the mask is kept in the save only.
#pragma once

class JoystickTuningTarget {
public:
    virtual ~JoystickTuningTarget() = default;
    virtual void SetJoyMask(bool _bUseMask, float _fWidth) = 0;
};
