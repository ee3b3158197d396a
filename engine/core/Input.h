// Keyboard keys as the game reads them: a key that went down is "down" during the next frame only.
// The window queues key presses before the frame; tests queue them the same way. Presses belong to the
// running engine.
#pragma once

namespace engine {

enum class KeyCode { F, Space, A };

class Input {
public:
    // True during the frame that follows the press.
    static bool GetKeyDown(KeyCode key);
    static void QueueKeyDown(KeyCode key);
};

}  // namespace engine
