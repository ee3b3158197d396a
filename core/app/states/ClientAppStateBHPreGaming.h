// Gaming state: opens the lobby; a save made in this run starts its first chapter by itself,
// otherwise the lobby music starts and first-pass rewards are inquired.
#pragma once

#include "core/app/states/ClientAppStateBHBase.h"

class ClientAppStateBHPreGaming : public ClientAppStateBHBase {
public:
    static constexpr float kAutoStartDelay = 0.3f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};
