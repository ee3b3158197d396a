/*
 * Moves a node's playhead and turns its time into loop, progress and callbacks. Advance() adds a
 * tick to the playhead, Goto() reads the start values once, renders and fires callbacks, and a
 * node that reached its end is then marked killed. Callbacks may kill or complete their own node,
 * so the code looks at the node's state again after running them. Goto() can also be used without
 * callbacks, and Rewind() and ResetPass() make a node ready for another pass.
 */
#include "engine/tween/TweenNode.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine::tween {

namespace {
struct BusyGuard {
    explicit BusyGuard(int& n) : n_(n) { ++n_; }
    ~BusyGuard() { --n_; }
    int& n_;
};
}  // namespace

double Node::FullDuration() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return delay + duration * loops;
}

bool Node::Dead() const {
    for (const Node* n = this; n; n = n->parent) {
        if (n->killed) {
            return true;
        }
    }
    return false;
}

bool Node::Fire(const std::function<void()>& callback) const {
    if (callback) {
        auto call = callback;  // the callback may replace itself while it runs
        try {
            call();
        } catch (const std::exception& ex) {
            Log::Error("a tween callback threw: {}", ex.what());
        } catch (...) {
            Log::Error("a tween callback threw an unknown exception");
        }
    }
    return !Dead();
}

void Node::Advance(double dt) {
    if (killed) {
        return;
    }
    // Tested before the pause, so a paused node also goes when its owner does.
    if (OwnerGone()) {
        killed = true;
        return;
    }
    if (paused || dt <= 0.0) {
        return;
    }
    double full = FullDuration();
    double to = elapsed_ + dt;
    // Overshoot and near misses both land on the end: with a full duration of 1, 0.98 + 0.03
    // becomes 1. An infinite duration never passes this test.
    if (to > full - kTimeEpsilon) {
        to = full;
    }
    Goto(to, true);
    if (killed) {
        return;
    }
    if (pendingComplete_) {
        DoComplete();
    }
    if (completed_) {
        killed = true;
    }
}

void Node::Goto(double to, bool callbacks) {
    BusyGuard guard(busy_);
    elapsed_ = to;
    if (to < delay - kTimeEpsilon) {
        if (started_) {
            Render(0, 0.0f, false, false);  // back inside the delay: the start values show
        }
        return;
    }
    if (!started_) {
        started_ = true;
        OnFirstStart();
    }
    if (callbacks && !startFired_) {
        startFired_ = true;
        if (!Fire(onStart)) {
            return;
        }
    }
    double t = to - delay;
    int loop = 0;
    float frac = 1.0f;
    if (duration > 0.0) {
        // With duration 2 and 3 loops, t = 3 gives n = 1 and frac = 0.5. At t = 6, n would be 3,
        // past the last loop, so loop 2 is shown at frac 1 instead.
        double n = std::floor((t + kTimeEpsilon) / duration);
        if (loops >= 0 && n >= loops) {
            loop = loops - 1;
        } else {
            loop = static_cast<int>(n);
            frac = static_cast<float>(std::clamp((t - n * duration) / duration, 0.0, 1.0));
        }
    } else if (loops > 0) {
        loop = loops - 1;
    }
    // Loops count from 0, so the odd ones run back. A yoyo of 2 loops ends in loop 1 at frac 1 and
    // so shows the start value.
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    Render(loop, frac, backwards, callbacks);
    if (Dead()) {
        return;
    }
    if (callbacks && onUpdate && !Fire(onUpdate)) {
        return;
    }
    if (!completed_ && loops >= 0 && to >= FullDuration() - kTimeEpsilon) {
        completed_ = true;
        if (callbacks) {
            Fire(onComplete);
        }
    }
}

void Node::Complete() {
    if (killed) {
        return;
    }
    if (parent) {
        Log::Warning("a tween inside a sequence completes with its sequence");
        return;
    }
    // Called from a callback inside Goto(), this would re-enter a step that is still running, so
    // Advance() picks the request up once Goto() returns.
    if (busy_ > 0) {
        pendingComplete_ = true;
        return;
    }
    DoComplete();
}

void Node::DoComplete() {
    pendingComplete_ = false;
    if (OwnerGone()) {
        killed = true;
        return;
    }
    double end = FullDuration();
    if (std::isinf(end)) {
        // Endless loops complete at the end of the loop they are in.
        double played = std::max(0.0, elapsed_ - delay);
        double loopsDone = duration > 0.0 ? std::floor(played / duration) + 1.0 : 1.0;
        end = delay + duration * loopsDone;
    }
    Goto(end, true);
    if (killed) {
        return;
    }
    // Goto() marks the end only for a finite loop count, so an endless node gets its onComplete
    // here.
    if (!completed_) {
        completed_ = true;
        Fire(onComplete);
    }
    killed = true;
}

void Node::Kill(bool complete) {
    if (killed) {
        return;
    }
    if (complete && !parent) {
        if (busy_ > 0) {
            pendingComplete_ = true;
            return;
        }
        DoComplete();
    }
    killed = true;
}

void Node::Rewind() {
    if (started_) {
        Render(0, 0.0f, false, false);
    }
    // started_ stays set, so the next pass reuses the start values already read.
    ResetPass();
    elapsed_ = 0;
}

void Node::ResetPass() {
    startFired_ = false;
    completed_ = false;
}

void ValueNode::OnFirstStart() {
    if (capture) {
        capture(relative);
    }
}

void ValueNode::Render(int /*loop*/, float frac, bool backwards, bool /*callbacks*/) {
    if (apply) {
        apply(Evaluate(ease, backwards ? 1.0f - frac : frac));
    }
}

}  // namespace engine::tween
