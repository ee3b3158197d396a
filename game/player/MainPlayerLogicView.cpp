/*
 * Reads the main character's logic Z on request, answering nullopt when the reference holds no
 * character.
 */
#include "game/player/MainPlayerLogicView.h"

#include "game/player/RoleBodyShellMain.h"

std::optional<float> MainPlayerLogicView::LogicPositionZ(
    const engine::Ref<RoleBodyShellMain>& _kMainPlayer) const {
    if (const RoleBodyShellMain* player = _kMainPlayer.Get()) {
        return player->MyLogicPostion().z;
    }
    return std::nullopt;
}
