// The tween operations the lobby's entrance animation is built from. Each returns a new sequence that
// starts by itself: a jump to the start value, then the tween to the end after the delay.
#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class UILobbyDoTween {
public:
    using LoopType = engine::LoopType;
    using Ease = engine::Ease;

    static engine::Sequence Move(engine::Transform* _kTarget, const engine::Vec3& _kStart,
                                 const engine::Vec3& _kEnd, float _fDuration, float _fDelay, int _iLoops,
                                 LoopType _eLoopType, Ease _eEase);
    static engine::Sequence LocalMove(engine::Transform* _kTarget, const engine::Vec3& _kStart,
                                      const engine::Vec3& _kEnd, float _fDuration, float _fDelay, int _iLoops,
                                      LoopType _eLoopType, Ease _eEase);
    // Start and end are offsets from where the object is; it is put back there when the move ends.
    static engine::Sequence LocalMoveSelfAsCenter(engine::Transform* _kTarget, const engine::Vec3& _kStart,
                                                  const engine::Vec3& _kEnd, float _fDuration, float _fDelay,
                                                  int _iLoops, LoopType _eLoopType, Ease _eEase);
    // One world move to the local position plus the end offset.
    static engine::Sequence MoveSelfAsCenter(engine::Transform* _kTarget, const engine::Vec3& _kEnd,
                                             float _fDuration, float _fDelay, int _iLoops,
                                             LoopType _eLoopType, Ease _eEase);
    static engine::Sequence Scale(engine::Transform* _kTarget, const engine::Vec3& _kStart,
                                  const engine::Vec3& _kEnd, float _fDuration, float _fDelay, int _iLoops,
                                  LoopType _eLoopType, Ease _eEase);
    // A colour tween of the image, bound to it.
    static engine::Tween ColorTo(engine::Image* _kImage, const engine::Color& _kEnd, float _fDuration);
    // None (an empty handle) without an image.
    static engine::Sequence UIColor(engine::Image* _kImage, const engine::Color& _kStart,
                                    const engine::Color& _kEnd, float _fDuration, float _fDelay, int _iLoops,
                                    LoopType _eLoopType, Ease _eEase);
};
