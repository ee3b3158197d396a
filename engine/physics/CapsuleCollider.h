// A capsule collider along one local axis: the height (end to end, caps included) scales with that
// axis, the radius with the larger of the other two.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    // 0 = X, 1 = Y, 2 = Z.
    int Direction() const { return direction_; }
    void SetDirection(int direction);

    SB_NAMED_FIELDS(CapsuleCollider, SB_BASE_FIELDS(Collider) SB_FIELD("radius", radius_)
                                         SB_FIELD("height", height_) SB_FIELD("direction", direction_))

protected:
    void FillShape(WorldShape& shape, const Vec3& lossyScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
