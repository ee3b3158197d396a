/*
 * Answers whether a bullet or a hit event concerns this object. Awake caches the layer name and
 * collider once, so a later layer change goes unseen, while the tag and id are read from the
 * object at each call. Each enable switches the collider back on, undoing an earlier switch-off.
 */
#include "game/combat/BulletTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "game/combat/BulletsBase.h"

void BulletTarget::Awake() {
    BaseObject::Awake();
    MyLayerName = engine::LayerMask::LayerToName(gameObject()->Layer());
    MyBulletTargetCollider = GetComponent<engine::Collider>();
}

void BulletTarget::OnEnable() {
    BaseObject::OnEnable();
    ActivateBulletTargetCollider(true);
}

const std::string& BulletTarget::MyGBTag() const {
    return gameObject()->Tag();
}

void BulletTarget::ActivateBulletTargetCollider(bool bActivate) {
    if (engine::Collider* c = MyBulletTargetCollider.Get(); c && c->Enabled() != bActivate) {
        c->SetEnabled(bActivate);
    }
}

// False for a null bullet or an unnamed layer.
bool BulletTarget::IfBulletCouldAttackThisLayer(const BulletsBase* kBullet) const {
    return kBullet && !MyLayerName.empty() && kBullet->TargetLayersHSET.contains(MyLayerName);
}

bool BulletTarget::IfColliderGBTagEqualGiven(std::string_view kTag) const {
    return !kTag.empty() && kTag == MyGBTag();
}

bool BulletTarget::IfColliderHosterGBIDEqualGiveIn(int iID) const {
    return iID == gameObject()->GetInstanceID();
}
