// Delayed actions and short tween sequences.
#include "core/foundation/util/UT_Helper.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

// Ties the sequence to its owner. A null owner leaves it without a target.
engine::Sequence Bound(engine::Sequence seq, engine::Object* owner) {
    if (owner) {
        seq.SetTarget(owner);
    }
    return seq;
}

}  // namespace

// With a delay of zero or less the action runs inside this call and the returned sequence is
// empty, so callers can't count on a running sequence to hold on to.
engine::Sequence UT_Helper::SequenceSingleOP(std::function<void()> _kAction, float _fDelay,
                                             engine::Object* _kOwner) {
    if (!_kAction) {
        return {};
    }
    if (_fDelay <= 0.0f) {
        _kAction();
        return {};
    }
    return engine::Tweens::DelayedCall(_fDelay, std::move(_kAction), _kOwner);
}

// Plays delay, tween and callback one after another: a delay of 0.5 and a tween of 1 second bring
// the callback at 1.5.
engine::Sequence UT_Helper::SequenceSingleOPAndCallBack(const engine::Tween& _kTween, float _fDelay,
                                                        std::function<void()> _kCallBack,
                                                        engine::Object* _kOwner) {
    engine::Sequence seq = engine::Tweens::NewSequence();
    if (_fDelay > 0.0f) {
        seq.AppendInterval(_fDelay);
    }
    seq.Append(_kTween);
    if (_kCallBack) {
        seq.AppendCallback(std::move(_kCallBack));
    }
    return Bound(seq, _kOwner);
}

// Delays add up, as the second is appended behind the first: delays 1 and 2 run A at 1 second and
// B at 3. An action with a delay of zero or less runs inside this call and takes no place in the
// sequence.
engine::Sequence UT_Helper::SequenceTwoOP(std::function<void()> _kActionA, float _fDelayA,
                                          std::function<void()> _kActionB, float _fDelayB,
                                          engine::Object* _kOwner) {
    if (!_kActionA && !_kActionB) {
        return {};
    }
    engine::Sequence seq = Bound(engine::Tweens::NewSequence(), _kOwner);
    // Takes the action by reference so it can be moved into the sequence; the two functions are
    // this call's own parameters.
    auto place = [&seq](std::function<void()>& action, float delay) {
        if (!action) {
            return;
        }
        if (delay <= 0.0f) {
            action();
            return;
        }
        seq.AppendInterval(delay).AppendCallback(std::move(action));
    };
    place(_kActionA, _fDelayA);
    place(_kActionB, _fDelayB);
    return seq;
}

// Order is tween, delay, tween, delay, callback. Lengths 0.2, 0.1, 0.3 and 0.4 bring the callback
// at 1.0 second. The second delay only serves the callback, so without one it is left out.
engine::Sequence UT_Helper::SequenceForScall(const engine::Tween& _kTween0, float _fDelay,
                                             const engine::Tween& _kTween1, float _fDelay1,
                                             std::function<void()> _kCallBack, engine::Object* _kOwner) {
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(_kTween0);
    if (_fDelay > 0.0f) {
        seq.AppendInterval(_fDelay);
    }
    seq.Append(_kTween1);
    if (_kCallBack) {
        if (_fDelay1 > 0.0f) {
            seq.AppendInterval(_fDelay1);
        }
        seq.AppendCallback(std::move(_kCallBack));
    }
    return Bound(seq, _kOwner);
}

engine::Sequence UT_Helper::TweenMovePostion(engine::Transform* _kTrans, const engine::Vec3& _vDstPos,
                                             float _fDuration, float _fDelay, engine::Ease _eEase) {
    if (!_kTrans) {
        return {};
    }
    engine::Sequence seq = engine::Tweens::NewSequence();
    if (_fDelay > 0.0f) {
        seq.AppendInterval(_fDelay);
    }
    // The ease is set on the move alone, so the waiting time before it is not affected.
    seq.Append(engine::DOMove(_kTrans, _vDstPos, _fDuration, false).SetEase(_eEase));
    return seq;
}
