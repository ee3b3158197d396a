/*
 * Holds the app in the pre-start state, with the loading screen up, until the save data has
 * loaded. Each update polls for that and then sets the animator parameter that marks the state as
 * over; the exit closes the screen.
 */
#include "core/app/states/ClientAppStateBHPreStart.h"

#include "core/app/ShellScreens.h"
#include "core/data/SaveLoadData.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

void ClientAppStateBHPreStart::OnStateEnter(engine::Animator& animator,
                                            const engine::AnimatorStateInfo& state, int layer) {
    // Reset on entry so that a repeated visit to this state polls and signals again.
    b2UpdatingIng = false;
    ClientAppStateBHBase::OnStateEnter(animator, state, layer);
    engine::Log::Warning("进入预加载状态");
    if (ShellScreens* screens = UpwardLink<ShellScreens>::Get()) {
        screens->OpenLoading();
    }
}

void ClientAppStateBHPreStart::OnStateUpdate(engine::Animator& animator,
                                             const engine::AnimatorStateInfo& state, int layer) {
    ClientAppStateBHBase::OnStateUpdate(animator, state, layer);
    // The save object may not exist yet in early frames; polling simply goes on. The flag limits
    // the signal to once per entry.
    if (!b2UpdatingIng && SaveLoadData::kInstance && SaveLoadData::kInstance->LoadFinished()) {
        b2UpdatingIng = true;
        animator.SetBool(cstrPreStartOver, true);
    }
}

void ClientAppStateBHPreStart::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                           int layer) {
    ClientAppStateBHBase::OnStateExit(animator, state, layer);
    engine::Log::Warning("离开预加载状态");
    // Leaves the parameter true even when the state is left before the poll has succeeded.
    animator.SetBool(cstrPreStartOver, true);
    if (ShellScreens* screens = UpwardLink<ShellScreens>::Get()) {
        screens->CloseLoading();
    }
}
