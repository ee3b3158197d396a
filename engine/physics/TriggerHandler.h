// Implemented by components that want to hear what enters and leaves the trigger colliders of their
// object. The physics world tells them after each fixed step; a pair counts when at least one of the
// two colliders belongs to a rigid body and their layers meet. A collider that is disabled or destroyed
// while inside leaves without an exit call.
#pragma once

namespace engine {

class Collider;

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;
};

}  // namespace engine
