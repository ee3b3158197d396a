/*
 * Mirrors the animator's current state into the app object on the same game object, and does
 * nothing where there is none.
 */
#include "core/app/states/ClientAppStateBHBase.h"

#include "core/app/ClientApp.h"
#include "engine/anim/Animator.h"

ClientApp* ClientAppStateBHBase::App(engine::Animator& animator) {
    return animator.GetComponent<ClientApp>();
}

void ClientAppStateBHBase::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (ClientApp* app = App(animator)) {
        app->CurrentClientAppStatus = MyState;
    }
}

void ClientAppStateBHBase::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (ClientApp* app = App(animator)) {
        // Entry leaves this field alone, so until the first update it still holds the state that
        // was last updated.
        app->LastClientAppStatus = MyState;
        app->CurrentClientAppStatus = MyState;
    }
}

void ClientAppStateBHBase::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {}
