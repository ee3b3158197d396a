// Common part of the app-state machine's state behaviours: each state writes its state number into
// the app object on entry and every frame.
#pragma once

#include "core/data/PublicConst.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/reflect/Fields.h"

class ClientApp;

class ClientAppStateBHBase : public engine::StateMachineBehaviour {
public:
    static constexpr const char* cstrPreStartOver = "PreStartOver";
    static constexpr const char* cstrUpdatingOver = "UpdatingOver";

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    PublicConst::CLIENT_APP_GAME_STATE MyState =
        PublicConst::CLIENT_APP_GAME_STATE::CLIENT_APP_GAME_STATE_PRE_START;

    SB_RECORD(ClientAppStateBHBase, MyState)

protected:
    // The app object on the animator's own object, or null.
    static ClientApp* App(engine::Animator& animator);
};
