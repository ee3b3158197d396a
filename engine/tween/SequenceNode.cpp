/*
 * Plays tweens and callbacks, sorted by place, against one playhead. Render turns eased loop
 * progress into a timeline position, plays out the loops crossed since the last call, then moves
 * the playhead; going forward visits items in order, going backward in reverse. Marks on the items
 * say what has run in this pass and are cleared between loops. Code called on the way may kill the
 * sequence, so the moves report whether it is still alive.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>

namespace engine::tween {

SequenceNode::~SequenceNode() {
    // A handle may still reach a tween of ours for a moment: it must not read a parent that is gone.
    for (Item& it : items_) {
        if (it.tween) {
            it.tween->parent = nullptr;
            it.tween->killed = true;
        }
    }
}

void SequenceNode::Add(Item item) {
    auto pos = std::upper_bound(items_.begin(), items_.end(), item.at,
                                [](double at, const Item& it) { return at < it.at; });
    lastPlace_ = item.at;
    items_.insert(pos, std::move(item));
}

void SequenceNode::Insert(double at, std::shared_ptr<Node> tween) {
    at = std::max(0.0, at);
    tween->parent = this;
    // Measured before the pointer is moved into the item: a tween of 2 s placed at 3 stretches a
    // timeline of 4 s to 5.
    duration = std::max(duration, at + tween->FullDuration());
    Add(Item{at, std::move(tween), {}, false});
}

void SequenceNode::InsertCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    duration = std::max(duration, at);
    Add(Item{at, nullptr, std::move(callback), false});
}

void SequenceNode::AppendInterval(double seconds) {
    // A later Join lands where the gap begins, an Append where it ends.
    lastPlace_ = duration;
    duration += std::max(0.0, seconds);
}

void SequenceNode::Render(int loop, float frac, bool backwards, bool callbacks) {
    float w = backwards ? 1.0f - frac : frac;
    // Curves that overshoot are held to the timeline: an eased 1.1 on a 2 s sequence stays at 2.
    double pos = duration * std::clamp(static_cast<double>(Evaluate(ease, w)), 0.0, 1.0);
    if (loop < loop_) {
        // Back into an earlier loop (a yoyo parent rewinding us): replay from the start, silently.
        RewindItems();
        ResetItems();
        loop_ = 0;
        playhead_ = 0;
        callbacks = false;
    }
    // Plays out each loop the step jumped over: going from loop 0 to 2 finishes loops 0 and 1
    // first. In a yoyo the odd loops finish at 0.
    while (loop_ < loop) {
        bool back = loopType == LoopType::Yoyo && loop_ % 2 == 1;
        if (!MoveTo(back ? 0.0 : duration, callbacks, back)) {
            return;
        }
        ++loop_;
        // Only a restart jumps the playhead back; in a yoyo the next loop begins where this one
        // ended.
        if (loopType == LoopType::Restart) {
            RewindItems();
            playhead_ = 0;
        }
        ResetItems();
    }
    MoveTo(pos, callbacks, backwards);
}

bool SequenceNode::MoveTo(double pos, bool callbacks, bool backwardPass) {
    bool alive = true;
    if (!backwardPass && pos >= playhead_) {
        alive = Forward(pos, callbacks);
    } else {
        Backward(pos);
    }
    playhead_ = pos;
    return alive && !Dead();
}

bool SequenceNode::Forward(double pos, bool callbacks) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (pos < it.at - kTimeEpsilon) {
            break;  // this and every later item lie ahead
        }
        if (!it.tween) {
            if (!it.fired) {
                // Marked before the call, and also when callbacks are muted, so a silent replay
                // uses the callback up for this pass.
                it.fired = true;
                if (callbacks && !Fire(it.callback)) {
                    return false;
                }
            }
            continue;
        }
        Node& child = *it.tween;
        if (child.killed) {
            continue;
        }
        if (child.OwnerGone()) {
            child.killed = true;  // its owner went: it never runs again, and calls nothing
            continue;
        }
        // For a 2 s tween placed at 1, position 2.5 gives 1.5 and position 9 gives 2.
        double local = std::clamp(pos - it.at, 0.0, child.FullDuration());
        if (child.Completed() && child.Elapsed() == local) {
            continue;
        }
        child.Goto(local, callbacks);
        // Asks about the sequence, not the child: code run by the child may have killed the whole.
        if (Dead()) {
            return false;
        }
    }
    return true;
}

// Goes from the last item to the first, so where two tweens drive one value the earlier one writes
// last. Callbacks do not fire on the way back.
void SequenceNode::Backward(double pos) {
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        if (!it.tween || it.tween->killed || !it.tween->Started() || it.tween->OwnerGone()) {
            continue;
        }
        double local = std::clamp(pos - it.at, 0.0, it.tween->FullDuration());
        if (it.tween->Elapsed() != local) {
            it.tween->Goto(local, false);
        }
    }
}

void SequenceNode::RewindItems() {
    for (std::size_t i = items_.size(); i-- > 0;) {
        Node* child = items_[i].tween.get();
        if (child && !child->killed && child->Started() && !child->OwnerGone()) {
            child->Rewind();
        }
    }
}

void SequenceNode::Rewind() {
    RewindItems();
    ResetPass();
    loop_ = 0;
    playhead_ = 0;
    elapsed_ = 0;
}

void SequenceNode::ResetPass() {
    Node::ResetPass();
    ResetItems();
}

// Moves no values. A nested sequence clears its own items in turn through its ResetPass.
void SequenceNode::ResetItems() {
    for (Item& it : items_) {
        it.fired = false;
        if (it.tween) {
            it.tween->ResetPass();
        }
    }
}

}  // namespace engine::tween
