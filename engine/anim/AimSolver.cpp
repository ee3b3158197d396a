/*
 * Turns one bone toward a world point, starting from its stored rest rotation on each solve.
 */
#include "engine/anim/AimSolver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AimSolver::Awake() {
    // A bone already set by pointer wins over the name.
    if (!bone_ && !boneName_.empty()) {
        SetBone(boneName_);
    }
}

void AimSolver::SetBone(const std::string& boneName) {
    Transform* t = transform()->FindDeep(boneName);
    if (!t) {
        Log::Warning("AimSolver on {}: no bone named '{}'", Name(), boneName);
    }
    SetBone(t);
    // Set last, because the call above overwrites the name, and with an empty one if no bone was
    // found.
    boneName_ = boneName;
}

void AimSolver::SetBone(Transform* bone) {
    if (bone == bone_.Get()) {
        return;
    }
    // Must come before bone_ changes, or the old bone would keep its aimed pose.
    RestoreRestPose();
    bone_ = Ref<Transform>(bone);
    boneName_ = bone ? bone->gameObject()->Name() : std::string();
    restLocal_.reset();
}

void AimSolver::RestoreRestPose() {
    if (Transform* bone = bone_.Get(); bone && restLocal_) {
        bone->SetLocalRotation(*restLocal_);
    }
}

void AimSolver::Solve() {
    Transform* bone = bone_.Get();
    if (!bone) {
        return;
    }
    if (!restLocal_) {
        restLocal_ = bone->LocalRotation();
    }
    // Starting from rest keeps repeated solves from adding up.
    bone->SetLocalRotation(*restLocal_);
    if (!target_ || weight_ <= 0.0f) {
        return;
    }
    Vec3 toTarget = *target_ - bone->Position();
    // A target on the bone itself gives no direction.
    if (math::SqrMagnitude(toTarget) < 1e-10f) {
        return;
    }
    Quat rest = bone->Rotation();
    Vec3 currentAim = rest * aimAxis_;
    Quat aimed = math::FromToRotation(currentAim, toTarget) * rest;
    bone->SetRotation(math::Slerp(rest, aimed, weight_));
}

}  // namespace engine
