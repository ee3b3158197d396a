/*
 * Hooks the button's "OnClickStartGame" message to a handler that closes the panel first and then
 * raises the event that shows the lobby.
 */
#include "screens/lobby/UIStartGame.h"

#include "core/events/EventDefine.h"
#include "engine/core/Messages.h"

void UIStartGame::Awake() {
    UISystemBase::Awake();
    engine::Messages::Register(this, "OnClickStartGame",
                               [this](const engine::Message&) { OnClickStartGame(); });
}

void UIStartGame::OnClickStartGame() {
    CloseSelf();
    EventManager::Call(EventDefine::E_UILobbyShowEvent(true));
}
