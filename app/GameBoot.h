// Start-up of the game on an engine: registers the game's components, names the layers, lists the
// build scenes and asks for the boot scene; the first frames then run the start-up states.
#pragma once

namespace engine {
class Engine;
}

class GameBoot {
public:
    // False (and logged) when the content has no boot scene.
    static bool Prepare(engine::Engine& engine, bool developmentBuild);
    static bool DevelopmentBuild() { return developmentBuild_; }

private:
    static inline bool developmentBuild_ = false;
};
