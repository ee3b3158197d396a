// Base of state scripts of which one instance is reachable through Instance(): the first script of the
// class to enter its state while none is registered, or the last one told InitThisStateMachine.
// K is the deriving script class.
#pragma once

#include "core/events/EventRegeisterWrapStateMachineScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

#include <string>
#include <string_view>
#include <typeinfo>

template <class K>
class ASSHEventIDHelperBase : public EventRegeisterWrapStateMachineScript {
public:
    static K* Instance() { return static_cast<K*>(_instance); }
    static void Instance(K* k) { _instance = k; }

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int layer) override {
        if (bSingleton && !_instance) {
            _instance = this;
            engine::Log::Warning(engine::ShortTypeName(typeid(K)));
        }
        MyAnimator = engine::Ref<engine::Animator>(&animator);
        EventRegeisterWrapStateMachineScript::OnStateEnter(animator, state, layer);
    }

    // Subclasses call this first, then register their handlers.
    virtual void InitThisStateMachine() {
        if (bSingleton) {
            _instance = this;
        }
    }

    // Re-fires a trigger of the state machine that last entered this state; nothing without one.
    void SetTriggerWrap(std::string_view name) {
        if (engine::Animator* animator = MyAnimator.Get()) {
            animator->ResetTrigger(name);
            animator->SetTrigger(name);
        }
    }

    engine::Ref<engine::Animator> MyAnimator;  // the state machine that last entered this state
    std::string kMyStateName;                  // set with the state machine asset
    bool bSingleton = false;                   // set with the state machine asset: may become Instance

protected:
    ASSHEventIDHelperBase() = default;
    ~ASSHEventIDHelperBase() override {
        if (_instance == this) {
            _instance = nullptr;
        }
    }

private:
    // Held as the base, so the destructor can compare it after K's part has gone.
    static inline ASSHEventIDHelperBase* _instance = nullptr;
};
