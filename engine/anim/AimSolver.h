// Turns a bone (a child object, found by name or given) toward a target point, blended by a weight.
// The bone's own rotation is taken as its rest pose the first time it is solved; the bone goes back
// to it when the solver is switched off or turns to another bone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"

#include <optional>
#include <string>

namespace engine {

class AimSolver : public Behaviour {
public:
    std::string TypeName() const override { return "AimSolver"; }

    void SetBone(const std::string& boneName);
    // Any node under the solver's object, or none.
    void SetBone(Transform* bone);
    Transform* Bone() const { return bone_.Get(); }
    void SetTarget(const Vec3& worldPoint) { target_ = worldPoint; }
    void ClearTarget() { target_.reset(); }
    bool HasTarget() const { return target_.has_value(); }
    float Weight() const { return weight_; }
    void SetWeight(float w) { weight_ = math::Clamp01(w); }
    // Which axis of the bone points at the target, in the bone's local space.
    void SetAimAxis(const Vec3& localAxis) { aimAxis_ = math::Normalized(localAxis); }

    // Applies the aim now (the engine calls it after the animators, in LateUpdate).
    void Solve();

    SB_NAMED_FIELDS(AimSolver,
                    SB_FIELD("bone", boneName_) SB_FIELD("weight", weight_) SB_FIELD("aimAxis", aimAxis_))

protected:
    void Awake() override;
    void LateUpdate() override { Solve(); }
    void OnDisable() override { RestoreRestPose(); }

private:
    void RestoreRestPose();

    std::string boneName_;
    Ref<Transform> bone_;
    std::optional<Quat> restLocal_;  // the bone's local rotation before any aim
    std::optional<Vec3> target_;
    float weight_ = 1.0f;
    Vec3 aimAxis_{0, 0, 1};
};

}  // namespace engine
