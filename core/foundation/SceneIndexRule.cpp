/*
 * Applies the lobby index rule to the active scene's build index.
 */
#include "core/foundation/SceneIndexRule.h"

#include "engine/core/Engine.h"

bool SceneIndexRule::CurrentInLobbyScene() {
    return IfIndexLobby(engine::Engine::Current().Scenes().ActiveScene().BuildIndex());
}
