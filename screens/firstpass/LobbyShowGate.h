// Keeps a lobby celebration from opening over a chapter: it notes when a load away from the lobby is
// asked for and when a lobby scene is back, so a panel due meanwhile waits for the next lobby.
#pragma once

#include "core/app/GameSceneManager.h"

#include <cstdint>

class LobbyShowGate {
public:
    // A load was asked for: leaving for a game scene closes the gate.
    void OnLoadAsked(std::int32_t targetScene) { away_ = !GameSceneManager::IfIndexLobby(targetScene); }
    // A scene has loaded; true when it is a lobby and something waited for it (which is then taken).
    bool OnSceneLoaded(std::int32_t scene) {
        if (!GameSceneManager::IfIndexLobby(scene)) {
            away_ = true;
            return false;
        }
        away_ = false;
        const bool waited = waiting_;
        waiting_ = false;
        return waited;
    }
    // True (and noted as waiting) when the lobby is not the place to open now.
    bool HoldBack() {
        const GameSceneManager* scenes = GameSceneManager::kInstance;
        if (away_ || (scenes && !scenes->CurrentInLobbyScene())) {
            waiting_ = true;
            return true;
        }
        return false;
    }
    void Wait() { waiting_ = true; }

private:
    bool away_ = false;     // a load away from the lobby is under way, or a game scene is current
    bool waiting_ = false;  // something is due at the next lobby
};
