// The ranges tuned camera and joystick values are kept in, so that a developer panel can never leave
// the camera unusable or the joystick without width, neither in the running game nor in the save.
#pragma once

#include <algorithm>
#include <cmath>

namespace tuning_limits {

inline constexpr float kMinCameraFov = 1.0f;
inline constexpr float kMaxCameraFov = 179.0f;
inline constexpr float kMinCameraDistance = 0.1f;  // one step of the camera panel
inline constexpr float kMinJoyWidth = 5.0f;        // one step of the joystick panel

inline float CameraFov(float _fFov) {
    return std::isfinite(_fFov) ? std::clamp(_fFov, kMinCameraFov, kMaxCameraFov) : kMinCameraFov;
}
inline float CameraDistance(float _fDistance) {
    return std::isfinite(_fDistance) ? std::max(_fDistance, kMinCameraDistance) : kMinCameraDistance;
}
inline float JoyWidth(float _fWidth) {
    return std::isfinite(_fWidth) ? std::max(_fWidth, kMinJoyWidth) : kMinJoyWidth;
}

}  // namespace tuning_limits
