// A box collider: size on each local axis, scaled by the object's world scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size);

    SB_NAMED_FIELDS(BoxCollider, SB_BASE_FIELDS(Collider) SB_FIELD("size", size_))

protected:
    void FillShape(WorldShape& shape, const Vec3& lossyScale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
