// The hit box of a role (the main character and every enemy): tells whether a bullet may hit its layer
// and whether a hit event names it, and switches its collider (an enemy's goes off when it dies).
#pragma once

#include "core/foundation/pools/BaseObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <string>
#include <string_view>

class BulletsBase;

class BulletTarget : public BaseObject {
public:
    std::string MyLayerName;                               // its object's layer, read when made
    engine::Ref<engine::Collider> MyBulletTargetCollider;  // its object's collider, found when made

    SB_NAMED_FIELDS(BulletTarget, SB_BASE_FIELDS(BaseObject))

    const std::string& MyGBTag() const;
    void ActivateBulletTargetCollider(bool bActivate);
    // Whether the bullet's target layers hold this hit box's layer.
    bool IfBulletCouldAttackThisLayer(const BulletsBase* kBullet) const;
    bool IfColliderGBTagEqualGiven(std::string_view kTag) const;
    // Whether a hit event's id names this hit box.
    bool IfColliderHosterGBIDEqualGiveIn(int iID) const;

protected:
    void Awake() override;
    void OnEnable() override;
};
