// One bullet-time lock circle: it follows one target's screen point while it shrinks, then hides; a
// cancel for its target, a cancel of all, or the end of bullet time hides it early. A target that has
// gone or left the scene (back to its pool) is never followed: the circle hides.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

namespace engine {
class Transform;
}

class UIEnemyLockSystemUnit : public EventIDDestroierAndRecorder {
public:
    static constexpr float cfDuration = 2.25f;  // seconds of the shrink
    static constexpr float cfEndScale = 0.1f;   // share of the rest scale the circle shrinks to

    SB_COMPONENT_EMPTY(UIEnemyLockSystemUnit)
    std::string TypeName() const override { return "UIEnemyLockSystemUnit"; }

    // Starts the circle over the target, offset by `_kDlt`.
    void EffectMySelf(engine::Transform* kTarget, const engine::Vec3& _kDlt);
    // Hides the circle when it marks a target and `iSID` is 0 or that target's object id.
    void CanncleSelf(std::int32_t iSID);
    // The main camera's screen point of the target's position plus the offset.
    engine::Vec2 TargetScreenPos() const;

    bool Shown() const;
    engine::Transform* CurrentTarget() const;
    const engine::Vec3& SrcScall() const { return kSrcScall; }

protected:
    void LateUpdate() override;

private:
    void FirstUse();
    void Hide();

    engine::Ref<engine::Image> kImage;
    bool bInited = false;
    engine::Vec3 kSrcScall{1.0f, 1.0f, 1.0f};
    engine::Sequence kCurrentDoing;
    engine::Ref<engine::Transform> kCurrentTarget;
    engine::Vec3 kCurrentDlt{0.0f, 0.0f, 0.0f};
};
