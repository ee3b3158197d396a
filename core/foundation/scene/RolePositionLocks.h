// The two switches of a role's rigid-body locks that its animation states use: free the position locks
// while a state moves the role by its own animation, and put the role's own locks back otherwise. The
// role's physics helper implements them; the animator helper holds it as this, so the state scripts of
// this layer can reach it.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"

class RolePositionLocks : public EventIDDestroierAndRecorder {
public:
    // Rotations locked, positions free.
    virtual void OpenXYZPostionConstraintsSrc() = 0;
    // The locks the body had when the helper was created.
    virtual void Reset2MySrcConstraintsSrc() = 0;
};
