// Class-wide switches of the pointer-follow test mode (MainRoleSpeedXText): whether it is on, and how far
// the character trails the pointer, which the run state leans by, the joystick and the camera read.
#pragma once

class TestManager {
public:
    static inline bool TESTKEY = false;           // the pointer steers X instead of the joystick
    static inline float TEST_MOVE_FOR_MC = 0.0f;  // character x − pointer world x; 0 when not held
};
