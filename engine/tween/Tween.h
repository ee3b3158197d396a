// Handles to running tweens and sequences: cheap values that stay safe after the tween has gone (every
// operation on a dead handle does nothing, and IsActive() reads false). Setters chain:
//   DOMove(t, to, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

template <class Self>
class TweenHandle {
public:
    Self& SetEase(Ease ease);
    // loops -1 plays forever; 0 and 1 play once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetDelay(float seconds);
    // True runs on the unscaled clock (menus while the game is paused).
    Self& SetUpdate(bool unscaled);
    Self& SetRelative(bool relative = true);
    // Binds to an object: kills by target find it, and it dies silently with the object. Null unbinds.
    Self& SetTarget(Object* target);
    Self& SetId(std::string id);
    Self& OnStart(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);

    Self& Pause();
    Self& Play();
    // Jumps to the end: end values set, callbacks on the way and OnComplete run; then the tween is gone.
    void Complete();
    // Stops for good; with complete, as Complete() first.
    void Kill(bool complete = false);

    // Alive: not finished and not killed.
    bool IsActive() const;
    bool IsPlaying() const;

    // The node behind the handle, for the factories and sequences of this module.
    const std::weak_ptr<tween::Node>& NodeRef() const { return node_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<tween::Node> node) : node_(std::move(node)) {}
    // The live node, or null.
    std::shared_ptr<tween::Node> Live() const;
    Self& Me() { return static_cast<Self&>(*this); }

    std::weak_ptr<tween::Node> node_;
};

class Sequence;

class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<tween::Node> node) : TweenHandle(std::move(node)) {}
    Tween(const Sequence& sequence);  // a sequence is a tween too (for Append)
};

class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<tween::Node> node) : TweenHandle(std::move(node)) {}

    // Building happens before the sequence starts; a tween added must be fresh (not started, in no
    // other sequence), and the sequence then drives it.
    Sequence& Append(const Tween& tween);
    // At the place of the last tween, interval or callback added.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
};

extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

}  // namespace engine
