/*
 * Turns calls on tween and sequence handles into writes on the node behind them. A handle holds
 * only a weak reference, so an operation first asks Live() and does nothing when the node is gone,
 * while setters return the handle so a chain goes on. Sequence building passes two gates,
 * Buildable() for the sequence and Joinable() for the tween, before the sequence node takes the
 * new item.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceNode.h"

namespace engine {

template <class Self>
std::shared_ptr<tween::Node> TweenHandle<Self>::Live() const {
    // The lock keeps the node alive for the caller's whole operation. Dead() also looks up the
    // parents, so a tween whose sequence was killed reads as gone.
    auto node = node_.lock();
    return node && !node->Dead() ? node : nullptr;
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (auto n = Live()) {
        n->ease = ease;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (auto n = Live()) {
        // Negative counts become -1 and zero becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        n->loops = loops < 0 ? -1 : std::max(1, loops);
        n->loopType = type;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (auto n = Live()) {
        // A negative delay would skip the start: with -1, Goto() would compute t = 0 + 1 at
        // playhead 0.
        n->delay = std::max(0.0f, seconds);
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaled) {
    if (auto n = Live()) {
        n->unscaled = unscaled;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    if (auto n = Live()) {
        n->relative = relative;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(Object* target) {
    if (auto n = Live()) {
        n->target = Ref<Object>(target);
        // A Ref to a destroyed object and a null one both read as null, so bound tells a tween
        // that lost its owner from one that never had any.
        n->bound = target != nullptr;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetId(std::string id) {
    if (auto n = Live()) {
        n->id = std::move(id);
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    if (auto n = Live()) {
        n->onStart = std::move(callback);
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    if (auto n = Live()) {
        n->onComplete = std::move(callback);
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    if (auto n = Live()) {
        n->onUpdate = std::move(callback);
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::Pause() {
    if (auto n = Live()) {
        n->paused = true;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::Play() {
    if (auto n = Live()) {
        n->paused = false;
    }
    return Me();
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (auto n = Live()) {
        n->Complete();
    }
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    if (auto n = Live()) {
        n->Kill(complete);
    }
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    auto n = Live();
    // The owner may be gone before the next tick marks the node killed, so both are asked.
    return n && !n->OwnerGone();
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    auto n = Live();
    return n && !n->OwnerGone() && !n->paused;
}

// The header declares these extern and the members are defined only here, so another handle type
// needs its own line, below the definitions.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

Tween::Tween(const Sequence& sequence) : TweenHandle(sequence.NodeRef()) {}

namespace {
// The sequence's node when it may still be built, else null (logged).
tween::SequenceNode* Buildable(const std::shared_ptr<tween::Node>& node) {
    if (!node) {
        return nullptr;
    }
    if (node->Started()) {
        Log::Error("a sequence that has started takes no more items");
        return nullptr;
    }
    // The cast relies on NewSequence() having put a SequenceNode behind the handle; a Sequence
    // wrapped around another kind of node would break it.
    return static_cast<tween::SequenceNode*>(node.get());
}

// The tween's node when it may join this sequence, else null (logged).
std::shared_ptr<tween::Node> Joinable(const tween::SequenceNode& seq, const Tween& tween) {
    auto node = tween.NodeRef().lock();
    if (!node || node->Dead()) {
        Log::Warning("a sequence was given a tween that is gone");
        return nullptr;
    }
    // A started tween has already read its start values, and one with a parent already has a
    // driver.
    if (node->parent || node->Started()) {
        Log::Error("a tween that has started or belongs to a sequence cannot join another");
        return nullptr;
    }
    // Walks from the sequence up through its holders. With B inside A, adding A to B meets A on
    // the second step; letting it in would turn the parent chain into a ring that Dead() might
    // never leave.
    for (const tween::Node* n = &seq; n; n = n->parent) {
        if (n == node.get()) {
            Log::Error("a sequence cannot hold itself");
            return nullptr;
        }
    }
    if (node->loops < 0) {
        Log::Warning("endless loops inside a sequence play once");
        node->loops = 1;
    }
    node->paused = false;
    return node;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    // The sequence is asked first because Joinable() may change the tween's loops and pause. A
    // fresh tween refused by a started sequence stays with the scheduler and plays by itself.
    if (auto* seq = Buildable(Live())) {
        if (auto node = Joinable(*seq, tween)) {
            seq->Insert(seq->End(), std::move(node));
        }
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* seq = Buildable(Live())) {
        if (auto node = Joinable(*seq, tween)) {
            seq->Insert(seq->LastPlace(), std::move(node));
        }
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto* seq = Buildable(Live())) {
        if (auto node = Joinable(*seq, tween)) {
            seq->Insert(at, std::move(node));
        }
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* seq = Buildable(Live())) {
        seq->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* seq = Buildable(Live())) {
        seq->InsertCallback(seq->End(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto* seq = Buildable(Live())) {
        seq->InsertCallback(at, std::move(callback));
    }
    return *this;
}

}  // namespace engine
