// Which scene build indices are lobbies: 1 (start and lobby) and 2 (middle lobby). Kept here until the
// scene-switching manager owns the rule; its CurrentInLobbyScene and IfIndexLobby should answer from here.
#pragma once

namespace SceneIndexRule {

inline bool IfIndexLobby(int _iIndexUse) {
    return _iIndexUse == 1 || _iIndexUse == 2;
}
// The running scene is a lobby.
bool CurrentInLobbyScene();

}  // namespace SceneIndexRule
