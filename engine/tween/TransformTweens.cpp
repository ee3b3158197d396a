/*
 * Builds tweens that move, turn, scale or shake a transform. The public functions choose a
 * channel, axis, space or shake kind and end in one of four builders: MoveVector, MoveAxis, Rotate
 * or Shake. Each builder checks the pointer, wraps it in a Ref and leaves closures that look the
 * transform up on every call, so a tween that outlives its target writes nothing. Rotations and
 * shakes set up their node by hand: capture stores the starting pose, and apply writes the pose
 * for a given eased progress.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/ValueTween.h"

#include <cmath>

namespace engine {

namespace {
// On false the builders return an empty Tween, so a null target ends in a log line and nothing is
// launched.
bool Present(const Transform* t) {
    if (!t) {
        Log::Error("a transform tween was given no transform");
        return false;
    }
    return true;
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vec3 Snap(const Vec3& v, bool snapping) {
    return snapping ? Vec3{std::round(v.x), std::round(v.y), std::round(v.z)} : v;
}

// Reads and writes one of the transform's vectors through a handle, so a gone transform is never touched.
struct Channel {
    // Plain function pointers: the lambdas below capture nothing, and a tween's closures copy the
    // whole channel.
    Vec3 (*read)(const Transform&);
    void (*write)(Transform&, const Vec3&);
};
const Channel kWorldPosition{[](const Transform& t) { return t.Position(); },
                             [](Transform& t, const Vec3& v) { t.SetPosition(v); }};
const Channel kLocalPosition{[](const Transform& t) { return t.LocalPosition(); },
                             [](Transform& t, const Vec3& v) { t.SetLocalPosition(v); }};
const Channel kLocalScale{[](const Transform& t) { return t.LocalScale(); },
                          [](Transform& t, const Vec3& v) { t.SetLocalScale(v); }};

Tween MoveVector(Transform* t, const Channel& ch, const Vec3& to, float duration, bool snapping) {
    if (!Present(t)) {
        return {};
    }
    Ref<Transform> ref(t);
    // With the transform gone there is nothing to read, and zero stands in.
    auto get = [ref, ch] {
        Transform* tr = ref.Get();
        return tr ? ch.read(*tr) : math::kZero;
    };
    // Rounding happens only at the write, so 0.4 on the way shows as 0 and 0.6 as 1.
    auto set = [ref, ch, snapping](const Vec3& v) {
        if (Transform* tr = ref.Get()) {
            ch.write(*tr, Snap(v, snapping));
        }
    };
    return tween::MakeValueTween<Vec3>(t, get, set, to, duration);
}

// Drives a single component. Each write reads the vector afresh and replaces only its own axis, so
// an X and a Y tween can run on one transform side by side.
Tween MoveAxis(Transform* t, const Channel& ch, int axis, float to, float duration, bool snapping) {
    if (!Present(t)) {
        return {};
    }
    Ref<Transform> ref(t);
    auto get = [ref, ch, axis] {
        Transform* tr = ref.Get();
        return tr ? ch.read(*tr)[axis] : 0.0f;
    };
    auto set = [ref, ch, axis, snapping](float value) {
        if (Transform* tr = ref.Get()) {
            Vec3 v = ch.read(*tr);  // the other axes as they are now
            v[axis] = snapping ? std::round(value) : value;
            ch.write(*tr, v);
        }
    };
    return tween::MakeValueTween<float>(t, get, set, to, duration);
}

Tween Rotate(Transform* t, bool local, const Vec3& euler, float duration, RotateMode mode) {
    if (!Present(t)) {
        return {};
    }
    // Shared by the two closures: capture fills it and apply reads it, both after this function's
    // locals are gone.
    struct Turn {
        Quat fromQ{1, 0, 0, 0};
        Quat toQ{1, 0, 0, 0};
        Vec3 fromEuler{0};
        Vec3 toEuler{0};
        bool throughEuler = false;
    };
    auto turn = std::make_shared<Turn>();
    Ref<Transform> ref(t);
    auto node = std::make_shared<tween::ValueNode>();
    node->capture = [turn, ref, local, euler, mode](bool relative) {
        Transform* tr = ref.Get();
        if (!tr) {
            return;
        }
        // The start is read here and not when the tween is built, so any turn made between the two
        // is taken into account.
        turn->fromQ = local ? tr->LocalRotation() : tr->Rotation();
        turn->fromEuler = math::ToEuler(turn->fromQ);
        // Slerp takes the shorter way and cannot hold whole turns: from 0 to 360 degrees it would
        // not move at all. Blending the angles keeps every turn, which relative rotations need as
        // well.
        turn->throughEuler = relative || mode == RotateMode::FastBeyond360;
        // A relative 400 from a start of 30 ends at 430, one full turn and 40 degrees on.
        turn->toEuler = relative ? turn->fromEuler + euler : euler;
        // Only the slerp branch reads this, and that branch is never relative, so the start need
        // not be added.
        turn->toQ = math::Euler(euler);
    };
    node->apply = [turn, ref, local](float e) {
        Transform* tr = ref.Get();
        if (!tr) {
            return;
        }
        Quat q = turn->throughEuler ? math::Euler(tween::Blend(turn->fromEuler, turn->toEuler, e))
                                    : glm::slerp(turn->fromQ, turn->toQ, e);
        // Must write in the space that capture read from, or the transform would jump under a
        // turned parent.
        if (local) {
            tr->SetLocalRotation(q);
        } else {
            tr->SetRotation(q);
        }
    };
    return tween::Launch(std::move(node), duration, t);
}

enum class ShakeKind { Position, Rotation, Scale };

Tween Shake(Transform* t, ShakeKind kind, float duration, const Vec3& strength, int vibrato, float randomness,
            bool snapping, bool fadeOut) {
    if (!Present(t)) {
        return {};
    }
    // The pose to shake around. Offsets are applied to this and not to the current pose, so they
    // do not pile up from frame to frame.
    struct Base {
        Vec3 value{0};
        Quat rotation{1, 0, 0, 0};
    };
    auto base = std::make_shared<Base>();
    // Drawn once, as the tween is built: the random numbers are used up here, and a replay of the
    // tween follows the same path.
    auto path = std::make_shared<ShakePath>(duration, strength, vibrato, randomness, fadeOut);
    Ref<Transform> ref(t);
    auto node = std::make_shared<tween::ValueNode>();
    node->ease = Ease::Linear;  // the path has its own shape
    // The relative flag is ignored, since a shake is an offset from its start in any case.
    node->capture = [base, ref, kind](bool) {
        Transform* tr = ref.Get();
        if (!tr) {
            return;
        }
        // A rotation shake uses only the rotation; the value is for the other two kinds.
        base->value = kind == ShakeKind::Scale ? tr->LocalScale() : tr->LocalPosition();
        base->rotation = tr->LocalRotation();
    };
    node->apply = [base, path, ref, kind, snapping](float e) {
        Transform* tr = ref.Get();
        if (!tr) {
            return;
        }
        // The offset is zero at progress 0 and 1, so the shake closes on the pose it captured.
        Vec3 offset = path->At(e);
        switch (kind) {
            case ShakeKind::Position:
                // The sum is rounded, not the offset, so small shakes can vanish: 2 plus 0.3 stays
                // at 2.
                tr->SetLocalPosition(Snap(base->value + offset, snapping));
                break;
            case ShakeKind::Rotation:
                // The offset is taken as Euler angles. Multiplying on the right turns about the
                // transform's own axes, not its parent's.
                tr->SetLocalRotation(base->rotation * math::Euler(offset));
                break;
            case ShakeKind::Scale:
                tr->SetLocalScale(base->value + offset);
                break;
        }
    };
    return tween::Launch(std::move(node), duration, t);
}
}  // namespace

Tween DOMove(Transform* t, const Vec3& to, float duration, bool snapping) {
    return MoveVector(t, kWorldPosition, to, duration, snapping);
}
Tween DOMoveX(Transform* t, float to, float duration, bool snapping) {
    return MoveAxis(t, kWorldPosition, 0, to, duration, snapping);
}
Tween DOMoveY(Transform* t, float to, float duration, bool snapping) {
    return MoveAxis(t, kWorldPosition, 1, to, duration, snapping);
}
Tween DOMoveZ(Transform* t, float to, float duration, bool snapping) {
    return MoveAxis(t, kWorldPosition, 2, to, duration, snapping);
}
// The target is in the parent's space, so if the parent moves meanwhile the end point moves with
// it.
Tween DOLocalMove(Transform* t, const Vec3& to, float duration, bool snapping) {
    return MoveVector(t, kLocalPosition, to, duration, snapping);
}
Tween DOLocalMoveX(Transform* t, float to, float duration, bool snapping) {
    return MoveAxis(t, kLocalPosition, 0, to, duration, snapping);
}
Tween DOLocalMoveY(Transform* t, float to, float duration, bool snapping) {
    return MoveAxis(t, kLocalPosition, 1, to, duration, snapping);
}
Tween DOLocalMoveZ(Transform* t, float to, float duration, bool snapping) {
    return MoveAxis(t, kLocalPosition, 2, to, duration, snapping);
}
Tween DORotate(Transform* t, const Vec3& euler, float duration, RotateMode mode) {
    return Rotate(t, false, euler, duration, mode);
}
Tween DOLocalRotate(Transform* t, const Vec3& euler, float duration, RotateMode mode) {
    return Rotate(t, true, euler, duration, mode);
}
Tween DOScale(Transform* t, const Vec3& to, float duration) {
    // Scale is never snapped: rounding would turn 0.4 into 0.
    return MoveVector(t, kLocalScale, to, duration, false);
}
Tween DOScale(Transform* t, float to, float duration) {
    // One number for three axes, so an uneven starting scale evens out by the end.
    return DOScale(t, Vec3{to, to, to}, duration);
}

Tween DOShakePosition(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
    return Shake(t, ShakeKind::Position, duration, strength, vibrato, randomness, snapping, fadeOut);
}
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
    // Vec3{strength} fills all three components: 2 becomes 2, 2, 2.
    return DOShakePosition(t, duration, Vec3{strength}, vibrato, randomness, snapping, fadeOut);
}
Tween DOShakeRotation(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness,
                      bool fadeOut) {
    // The false is the snapping flag, which only the position case reads.
    return Shake(t, ShakeKind::Rotation, duration, strength, vibrato, randomness, false, fadeOut);
}
Tween DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakeRotation(t, duration, Vec3{strength}, vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness,
                   bool fadeOut) {
    // Strength bounds the change on each axis and is added, not multiplied: with 0.5, a scale of 1
    // stays between about 0.5 and 1.5.
    return Shake(t, ShakeKind::Scale, duration, strength, vibrato, randomness, false, fadeOut);
}
Tween DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                   bool fadeOut) {
    return DOShakeScale(t, duration, Vec3{strength}, vibrato, randomness, fadeOut);
}

}  // namespace engine
