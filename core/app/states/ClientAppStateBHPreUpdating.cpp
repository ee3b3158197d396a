/*
 * Holds the app in its updating phase for a fixed stretch of real time. Entry opens the update
 * screen and notes the start time, each update compares the elapsed time with fUpdateTimeLen, and
 * exit closes the screen. When the time is over, the animator flag asks for the transition, and
 * E_UpdateGameFinished lets GameIniUnitManager load its enemy records.
 */
#include "core/app/states/ClientAppStateBHPreUpdating.h"

#include "core/app/ShellScreens.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void ClientAppStateBHPreUpdating::OnStateEnter(engine::Animator& animator,
                                               const engine::AnimatorStateInfo& state, int layer) {
    ClientAppStateBHBase::OnStateEnter(animator, state, layer);
    engine::Log::Warning("进入更新状态");
    if (ShellScreens* screens = UpwardLink<ShellScreens>::Get()) {
        screens->OpenUpdating(fUpdateTimeLen);
    }
    bEntingGaming = false;
    fEnterUpdatingTimeStart = engine::Time::RealtimeSinceStartup();
}

void ClientAppStateBHPreUpdating::OnStateUpdate(engine::Animator& animator,
                                                const engine::AnimatorStateInfo& state, int layer) {
    ClientAppStateBHBase::OnStateUpdate(animator, state, layer);
    // Strictly greater: entered at 10.0 with a length of 0.5, 10.5 still waits and 10.6 passes.
    // bEntingGaming limits the event to one per stay.
    if (!bEntingGaming && engine::Time::RealtimeSinceStartup() - fEnterUpdatingTimeStart > fUpdateTimeLen) {
        bEntingGaming = true;
        animator.SetBool(cstrUpdatingOver, true);
        EventManager::Call(EventDefine::E_UpdateGameFinished());
    }
}

void ClientAppStateBHPreUpdating::OnStateExit(engine::Animator& animator,
                                              const engine::AnimatorStateInfo& state, int layer) {
    ClientAppStateBHBase::OnStateExit(animator, state, layer);
    engine::Log::Warning("离开更新状态");
    if (ShellScreens* screens = UpwardLink<ShellScreens>::Get()) {
        screens->CloseUpdating();
    }
}
