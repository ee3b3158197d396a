// The set of bullet-time lock circles on its children: each place request takes the first hidden
// circle and starts it over the target.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

class UIEnemyLockSystemUnit;

namespace engine {
class Transform;
}

class UIBulletTimeEnemyLockSystem : public EventIDDestroierAndRecorder {
public:
    static inline UIBulletTimeEnemyLockSystem* kInstance = nullptr;  // cleared when it goes

    SB_COMPONENT_EMPTY(UIBulletTimeEnemyLockSystem)
    std::string TypeName() const override { return "UIBulletTimeEnemyLockSystem"; }

    // Starts a circle over the target; nothing without one, a warning when every circle is in use.
    void EffectSingleOne(engine::Transform* _kTarget, const engine::Vec3& _kDlt);
    // The first circle whose object is hidden, or none.
    UIEnemyLockSystemUnit* FindEmpty() const;
    const std::vector<engine::Ref<UIEnemyLockSystemUnit>>& AllChildren() const { return kAllChildren; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<UIEnemyLockSystemUnit>> kAllChildren;
};
