/*
 * Passes a followed node's world position to the AimSolver found in Awake, or clears the solver's
 * target when there is no usable node.
 */
#include "engine/anim/AimController.h"

#include "engine/anim/AimSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AimController::Awake() {
    solver_ = Ref<AimSolver>(gameObject()->GetComponent<AimSolver>());
    if (!solver_) {
        Log::Warning("AimController on {}: no AimSolver on the same object", Name());
    }
}

Transform* AimController::Target() const {
    Transform* t = target_.Get();
    return t && t->gameObject()->ActiveInHierarchy() && !t->gameObject()->IsDestroyQueued() ? t : nullptr;
}

void AimController::Feed() {
    AimSolver* solver = solver_.Get();
    // Done before the solver is looked at, so a node that left is forgotten even while the solver
    // is off, and isn't picked up again if it returns.
    if (!Target()) {
        target_.Reset();
    }
    if (!solver || !solver->IsActiveAndEnabled()) {
        return;
    }
    if (const Transform* t = Target()) {
        solver->SetTarget(t->Position());
    } else {
        solver->ClearTarget();
    }
    // The solver may have solved before this frame's point came; solving again is the same pose.
    solver->Solve();
}

// Only the solver's point is cleared. The node stays, so aiming resumes with the next Feed.
void AimController::OnDisable() {
    if (AimSolver* solver = solver_.Get()) {
        solver->ClearTarget();
    }
}

}  // namespace engine
