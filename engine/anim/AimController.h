// Holds the node that the AimSolver on the same object aims at and hands the solver that node's world
// position every frame, after the frame's moves. A node that is destroyed or leaves the scene (its
// object no longer active) is dropped; without a node the solver's bone rests.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"

#include <string>

namespace engine {

class AimSolver;

class AimController : public Behaviour {
public:
    std::string TypeName() const override { return "AimController"; }

    // The node aimed at; null once it has gone or left the scene.
    Transform* Target() const;
    void SetTarget(Transform* target) { target_ = Ref<Transform>(target); }
    void ClearTarget() { target_.Reset(); }
    AimSolver* Solver() const { return solver_.Get(); }

    // Feeds the solver now and has it solve (the engine calls it in LateUpdate).
    void Feed();

    SB_NAMED_FIELDS(AimController, SB_FIELD("target", target_))

protected:
    void Awake() override;
    void LateUpdate() override { Feed(); }
    void OnDisable() override;

private:
    Ref<Transform> target_;
    Ref<AimSolver> solver_;
};

}  // namespace engine
