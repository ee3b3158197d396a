// What the scheduler runs: one tween or sequence with its settings, play state and callbacks. Game code
// reaches nodes only through Tween and Sequence handles; a sequence drives the nodes it holds.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <string>

namespace engine {

enum class LoopType {
    Restart,  // each loop plays from the start again
    Yoyo,     // every second loop plays backwards
};

namespace tween {

// Frame steps add up in float; times this close to a boundary count as on it.
inline constexpr double kTimeEpsilon = 1e-6;

class Node {
public:
    virtual ~Node() = default;

    // Settings, written through the handles before the node starts.
    double delay = 0;
    double duration = 0;  // one loop, in seconds
    int loops = 1;        // -1 loops forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;  // runs on the unscaled clock
    bool relative = false;  // the end value is an offset from the start value
    Ref<Object> target;     // what the node belongs to; a bound node dies with it
    bool bound = false;
    std::string id;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    bool killed = false;
    bool paused = false;
    Node* parent = nullptr;  // the sequence that drives this node; null at the top

    double Elapsed() const { return elapsed_; }
    bool Started() const { return started_; }
    bool Completed() const { return completed_; }
    // Delay plus every loop; infinite for endless loops.
    double FullDuration() const;
    bool OwnerGone() const { return bound && !target.Get(); }
    // Killed itself or through the sequence that holds it.
    bool Dead() const;

    // One scheduler tick of dt seconds (the clock the node runs on).
    void Advance(double dt);
    // Jumps to the end, running the callbacks on the way; a request from inside the node's own step waits
    // for that step to end.
    void Complete();
    void Kill(bool complete);

    // Moves the playhead (delay included) to `to` and shows the values there; callbacks only when asked.
    void Goto(double to, bool callbacks);
    // Back to the values from before the first start; the next pass of a looping parent starts afresh.
    virtual void Rewind();
    // Lets start, completion and sequence callbacks run again on the next pass of a parent.
    virtual void ResetPass();

protected:
    // Reads start values; runs once, when the delay has passed.
    virtual void OnFirstStart() {}
    // Shows loop `loop` at progress `frac` (0..1 of one loop, not yet eased).
    virtual void Render(int loop, float frac, bool backwards, bool callbacks) = 0;
    // Runs a callback, logging what it throws; false when the node died inside it.
    bool Fire(const std::function<void()>& callback) const;

    double elapsed_ = 0;       // playhead, delay included
    bool started_ = false;     // start values read
    bool startFired_ = false;  // onStart ran in this pass
    bool completed_ = false;   // reached its end in this pass

private:
    void DoComplete();

    int busy_ = 0;  // inside Goto
    bool pendingComplete_ = false;
};

// A tween of one value: the factories give it a reader of start values and a writer of eased progress.
class ValueNode final : public Node {
public:
    std::function<void(bool relative)> capture;
    std::function<void(float eased)> apply;

protected:
    void OnFirstStart() override;
    void Render(int loop, float frac, bool backwards, bool callbacks) override;
};

}  // namespace tween
}  // namespace engine
