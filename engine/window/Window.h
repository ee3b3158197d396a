// The game's window: SDL2 with an OpenGL 3.3 context, drawn with Dear ImGui's draw lists from the
// same scene and panel state that headless runs use. The mouse is the finger.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;

struct WindowOptions {
    std::string title = "swiftblade";
    int width = 540;  // window size in screen coordinates
    int height = 960;
    bool hidden = false;  // offscreen: nothing is shown (screen captures)
    bool vsync = true;
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when a display can be reached at all (without opening anything).
    static bool DisplayAvailable();
    // Opens the window; false (and logged) when there is no display or no OpenGL 3.3.
    bool Open(const WindowOptions& options);
    bool IsOpen() const;
    // Hands window events to the engine: mouse to the UI pointer, resize to the screen size, close
    // to quit.
    void PumpEvents(Engine& engine);
    // Draws the current state of the engine (scene, then canvases) and shows it.
    void Render(Engine& engine);
    // Draws the current state and writes it as a PNG file; false (and logged) on failure.
    bool SaveScreenshot(Engine& engine, const std::string& file);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
