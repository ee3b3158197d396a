/*
 * Builds the lobby's single-step tweens. The operations that take a start value write it to the
 * target at once, then pass the tween to After, which puts the delay in front, binds the sequence
 * to the target and returns it for the caller to extend. Because the jump happens during the call,
 * the target already waits at its start value through the delay. A null target gives an empty
 * handle from every operation that returns a sequence, while ColorTo returns a bare tween and
 * leaves the check to its caller.
 */
#include "screens/lobby/UILobbyDoTween.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace {

// The delay, then the tween with its loops and easing, in a sequence bound to the target.
engine::Sequence After(engine::Object* _kOwner, float _fDelay, engine::Tween _kTween, int _iLoops,
                       engine::LoopType _eLoopType, engine::Ease _eEase) {
    // Loops and easing go on the tween, not on the sequence, so the wait in front isn't part of
    // what the tween repeats. A delay of 0.75 with a duration of 0.2 and one loop ends at 0.95
    // seconds.
    _kTween.SetLoops(_iLoops, _eLoopType).SetEase(_eEase);
    engine::Sequence s = engine::Tweens::NewSequence();
    s.SetTarget(_kOwner);
    // A zero or negative delay adds no interval, and the tween comes first.
    if (_fDelay > 0.0f) {
        s.AppendInterval(_fDelay);
    }
    s.Append(_kTween);
    return s;
}

}  // namespace

engine::Sequence UILobbyDoTween::Move(engine::Transform* _kTarget, const engine::Vec3& _kStart,
                                      const engine::Vec3& _kEnd, float _fDuration, float _fDelay, int _iLoops,
                                      LoopType _eLoopType, Ease _eEase) {
    if (!_kTarget) {
        return {};
    }
    // This start and end are world positions; LocalMove is the same operation in the parent's
    // space.
    _kTarget->SetPosition(_kStart);
    return After(_kTarget, _fDelay, engine::DOMove(_kTarget, _kEnd, _fDuration), _iLoops, _eLoopType, _eEase);
}

engine::Sequence UILobbyDoTween::LocalMove(engine::Transform* _kTarget, const engine::Vec3& _kStart,
                                           const engine::Vec3& _kEnd, float _fDuration, float _fDelay,
                                           int _iLoops, LoopType _eLoopType, Ease _eEase) {
    if (!_kTarget) {
        return {};
    }
    _kTarget->SetLocalPosition(_kStart);
    return After(_kTarget, _fDelay, engine::DOLocalMove(_kTarget, _kEnd, _fDuration), _iLoops, _eLoopType,
                 _eEase);
}

engine::Sequence UILobbyDoTween::LocalMoveSelfAsCenter(engine::Transform* _kTarget,
                                                       const engine::Vec3& _kStart, const engine::Vec3& _kEnd,
                                                       float _fDuration, float _fDelay, int _iLoops,
                                                       LoopType _eLoopType, Ease _eEase) {
    if (!_kTarget) {
        return {};
    }
    // The resting place must be read before the jump below, since both offsets are measured from
    // it. At (200, 0, 0) with start (100, -50, 0) and a zero end, the object jumps to (300, -50,
    // 0) and slides back to (200, 0, 0).
    const engine::Vec3 centre = _kTarget->LocalPosition();
    _kTarget->SetLocalPosition(centre + _kStart);
    engine::Sequence s = After(_kTarget, _fDelay, engine::DOLocalMove(_kTarget, centre + _kEnd, _fDuration),
                               _iLoops, _eLoopType, _eEase);
    // The final reset matters when the end offset isn't zero or the loops finish away from the
    // centre. The callback holds a Ref rather than the raw pointer, because the target may be
    // destroyed before the sequence completes.
    s.OnComplete([t = engine::Ref<engine::Transform>(_kTarget), centre] {
        if (engine::Transform* target = t.Get()) {
            target->SetLocalPosition(centre);
        }
    });
    return s;
}

engine::Sequence UILobbyDoTween::MoveSelfAsCenter(engine::Transform* _kTarget, const engine::Vec3& _kEnd,
                                                  float _fDuration, float _fDelay, int _iLoops,
                                                  LoopType _eLoopType, Ease _eEase) {
    if (!_kTarget) {
        return {};
    }
    return After(_kTarget, _fDelay, engine::DOMove(_kTarget, _kTarget->LocalPosition() + _kEnd, _fDuration),
                 _iLoops, _eLoopType, _eEase);
}

engine::Sequence UILobbyDoTween::Scale(engine::Transform* _kTarget, const engine::Vec3& _kStart,
                                       const engine::Vec3& _kEnd, float _fDuration, float _fDelay,
                                       int _iLoops, LoopType _eLoopType, Ease _eEase) {
    if (!_kTarget) {
        return {};
    }
    // The object takes the start scale now, so with a delay it is seen at that size until the
    // tween begins.
    _kTarget->SetLocalScale(_kStart);
    return After(_kTarget, _fDelay, engine::DOScale(_kTarget, _kEnd, _fDuration), _iLoops, _eLoopType,
                 _eEase);
}

// Animates through a getter and a setter that share a Ref to the image. If the image goes away
// mid-tween, the getter answers white and the setter does nothing. No start colour is written, so
// a press can fade on from whatever colour the button shows.
engine::Tween UILobbyDoTween::ColorTo(engine::Image* _kImage, const engine::Color& _kEnd, float _fDuration) {
    const engine::Ref<engine::Image> image(_kImage);
    return engine::Tweens::To(
        _kImage, [image] { return image ? image->GetColor() : engine::Color::White(); },
        [image](const engine::Color& c) {
            if (engine::Image* i = image.Get()) {
                i->SetColor(c);
            }
        },
        _kEnd, _fDuration);
}

engine::Sequence UILobbyDoTween::UIColor(engine::Image* _kImage, const engine::Color& _kStart,
                                         const engine::Color& _kEnd, float _fDuration, float _fDelay,
                                         int _iLoops, LoopType _eLoopType, Ease _eEase) {
    if (!_kImage) {
        return {};
    }
    // Written before the delay starts, so an image that is to fade in from a clear colour doesn't
    // flash at its old one first.
    _kImage->SetColor(_kStart);
    engine::Sequence s =
        After(_kImage, _fDelay, ColorTo(_kImage, _kEnd, _fDuration), _iLoops, _eLoopType, _eEase);
    s.SetLoops(_iLoops, _eLoopType);
    return s;
}
