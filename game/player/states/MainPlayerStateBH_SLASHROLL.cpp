/*
 * Relies on the shell the base bound on entry; with none bound, leaving the state does nothing.
 */
#include "game/player/states/MainPlayerStateBH_SLASHROLL.h"

#include "game/player/RoleBodyShellMain.h"

void MainPlayerStateBH_SLASHROLL::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (RoleBodyShellMain* shell = kMainPlayerShell.Get()) {
        shell->DisableSlashMoveIfExist();
    }
}
