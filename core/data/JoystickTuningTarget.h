// The joystick panel's half of the saved joystick tuning: the save layer hands the saved mask on to it.
// The panel implements it and installs it through UpwardLink while it lives.
#pragma once

class JoystickTuningTarget {
public:
    virtual ~JoystickTuningTarget() = default;
    virtual void SetJoyMask(bool _bUseMask, float _fWidth) = 0;
};
