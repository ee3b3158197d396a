// Pre-start state: shows the loading screen until the save has loaded, then asks to move on.
#pragma once

#include "core/app/states/ClientAppStateBHBase.h"

class ClientAppStateBHPreStart : public ClientAppStateBHBase {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    bool b2UpdatingIng = false;  // asked to leave
};
