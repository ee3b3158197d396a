// A sphere collider: the radius grows with the largest axis of the object's world scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    SB_NAMED_FIELDS(SphereCollider, SB_BASE_FIELDS(Collider) SB_FIELD("radius", radius_))

protected:
    void FillShape(WorldShape& shape, const Vec3& lossyScale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
