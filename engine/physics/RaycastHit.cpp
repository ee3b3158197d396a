/*
 * Looks up the object and transform through the collider reference on each call, so a kept hit
 * holds no pointer to either.
 */
#include "engine/physics/RaycastHit.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.Get();
    return c ? c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    return c ? c->transform() : nullptr;
}

}  // namespace engine
