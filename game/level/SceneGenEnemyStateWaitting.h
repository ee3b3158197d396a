// The waiting state of the wave spawner's state machine: between levels it holds the next level back
// while the main gun, an in-level skill or a checkpoint-start level is being chosen, and lets it go
// (the trigger "Waitting2Running") once the choice is made, or at once when it comes back from a level
// with nothing to choose.
#pragma once

#include "core/events/ASSHEventIDHelperBase.h"
#include "engine/reflect/Fields.h"

#include <string>

class SceneGenEnemyStateWaitting : public ASSHEventIDHelperBase<SceneGenEnemyStateWaitting> {
public:
    std::string Waitting2Running = "Waitting2Running";  // trigger name

    SB_RECORD(SceneGenEnemyStateWaitting, kMyStateName, bSingleton)

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    // Becomes the Instance (with the singleton flag) and registers the handlers, once.
    void InitThisStateMachine() override;

    // The entry check: a level just ended, in a game scene, the run goes on and no level-up waits.
    bool CouldStartNextLevelOnEnter() const;

private:
    void StartLevel() { SetTriggerWrap(Waitting2Running); }

    bool bEnteredBefore_ = false;  // the machine's first entry (the scene's start) waits for the gun
};
