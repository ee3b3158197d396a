// Updating state: shows the update screen for fUpdateTimeLen seconds of real time, then announces the
// end of the update and moves on.
#pragma once

#include "core/app/states/ClientAppStateBHBase.h"

class ClientAppStateBHPreUpdating : public ClientAppStateBHBase {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    float fEnterUpdatingTimeStart = -1.0f;  // real time of entry
    bool bEntingGaming = false;             // asked to leave
    float fUpdateTimeLen = 0.5f;

    SB_RECORD_DERIVED(ClientAppStateBHPreUpdating, ClientAppStateBHBase, fUpdateTimeLen)
};
