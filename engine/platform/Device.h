// Facts about the machine the game runs on, read from the OS (model, memory, processors), and phone
// vibration as a logged request. No hardware identifier leaves the machine. Tests put fixed facts in.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct DeviceFacts {
    std::string model;  // as the OS reports it
    int systemMemoryMB = 0;
    int graphicsMemoryMB = 0;  // 0 when the OS does not say
    int graphicsVendorId = 0;  // 0 when the OS does not say
    int processorCount = 0;
};

class Device {
public:
    // The facts of this machine (read once), or the ones a test put in place.
    static const DeviceFacts& Facts();
    static void OverrideFacts(std::optional<DeviceFacts> facts);
    // A vibration request: logged and counted by the running engine; the window may show it.
    static void Vibrate();
    static int VibrationCount();
    static void ResetVibrationCount();
};

}  // namespace engine
