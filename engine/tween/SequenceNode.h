// A sequence: tweens and callbacks placed on one timeline, played with its own delay, loops and easing.
#pragma once

#include "engine/tween/TweenNode.h"

#include <memory>
#include <vector>

namespace engine::tween {

class SequenceNode final : public Node {
public:
    SequenceNode() { ease = Ease::Linear; }
    ~SequenceNode() override;
    SequenceNode(const SequenceNode&) = delete;
    SequenceNode& operator=(const SequenceNode&) = delete;

    // Places a tween at `at` seconds; the timeline grows to hold it. The node must be fresh.
    void Insert(double at, std::shared_ptr<Node> tween);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(double seconds);
    // Where Append places the next item: the end of the timeline.
    double End() const { return duration; }
    // Where Join places the next item: the place of the last item added.
    double LastPlace() const { return lastPlace_; }

    void Rewind() override;
    void ResetPass() override;

protected:
    void Render(int loop, float frac, bool backwards, bool callbacks) override;

private:
    struct Item {
        double at = 0;
        std::shared_ptr<Node> tween;     // or
        std::function<void()> callback;  // a callback at `at`
        bool fired = false;              // the callback ran in this pass
    };

    void Add(Item item);
    // Moves the timeline playhead; false when the sequence died on the way. A backward pass only moves
    // values back, whichever way the playhead goes.
    bool MoveTo(double pos, bool callbacks, bool backwardPass);
    bool Forward(double pos, bool callbacks);
    void Backward(double pos);
    void RewindItems();
    void ResetItems();

    std::vector<Item> items_;  // by place; items at one place keep the order they were added in
    double lastPlace_ = 0;
    double playhead_ = 0;  // timeline position, 0..duration
    int loop_ = 0;         // loop the playhead is in
};

}  // namespace engine::tween
