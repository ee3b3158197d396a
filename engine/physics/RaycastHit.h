// What a ray query reports for one collider it hits, and whether queries see trigger colliders.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

class GameObject;
class Transform;

enum class QueryTriggerInteraction {
    Ignore,   // triggers are skipped
    Collide,  // triggers are found like any collider
};

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};    // unit surface normal at the point, facing the ray
    float distance = 0.0f;   // from the ray origin to the point
    Ref<Collider> collider;  // reads empty once the collider is gone
    int triangleIndex = -1;  // primitive shapes have no faces or texture coordinates
    Vec2 textureCoord{0, 0};

    // The hit collider's object and transform, or null once it is gone.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
