// One floating damage number: a label inside a pooled template that pops (grows, shrinks or shakes) and
// drifts sideways and up along a parabola from its target's anchor on screen, following the target while
// it is there and staying on its last place once it is gone. Its pop is stepped by the unit itself each
// frame, so a pooled number shows a hit without making any tween or string on the heap.
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakePath.h"

#include <cstdint>

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class EnemyRoleBase;
class SceneStuffObjBase;

class UIFontFloatControlUnit : public EventIDDestroierAndRecorder {
public:
    enum class DisplayMode : std::int32_t { SmallToLarge = 0, LargeToSmall = 1, Shake = 2 };
    enum class TakeDamageObject : std::int32_t { Enemy = 0, Stuff = 1 };

    // Set on the template.
    PublicConstTypes::FONT_FLOAT_KIND kFontFloatKind =
        PublicConstTypes::FONT_FLOAT_KIND::FONT_FLOAT_KIND_DEFAULT;
    engine::Ref<engine::Text> theText;  // the number
    DisplayMode mode = DisplayMode::SmallToLarge;
    float enlarge = 0.0f;                          // scale step, a multiple of the label's rest scale
    float duration = 0.0f;                         // seconds of the pop
    engine::Ease moveEase = engine::Ease::Linear;  // easing of the small-to-large pop
    bool random = false;                           // the drift may go left
    float xSpeed = 50.0f;                          // drift, screen pixels per second
    float ySpeed = 100.0f;
    float a = -0.00375f;  // the parabola: rise = a * y^2 + b * y
    float b = 1.2f;

    // Run-time state.
    TakeDamageObject takeDamageObject = TakeDamageObject::Enemy;
    engine::Vec3 relativePosition{0.0f};  // the target's last known world anchor
    float lastx = 0.0f;                   // drift travelled so far
    float lasty = 0.0f;
    engine::Vec3 finalPos{0.0f};   // the last screen position
    engine::Vec3 initScale{1.0f};  // the label's rest scale
    engine::Ref<engine::RectTransform> rectTransform;

    SB_COMPONENT(UIFontFloatControlUnit, kFontFloatKind, theText, mode, enlarge, duration, moveEase, random,
                 xSpeed, ySpeed, a, b)
    std::string TypeName() const override { return "UIFontFloatControlUnit"; }

    EnemyRoleBase* DstEnemy() const;
    void DstEnemy(EnemyRoleBase* _kEnemy);
    SceneStuffObjBase* DstStuff() const;
    void DstStuff(SceneStuffObjBase* _kStuff);

    void EnemyTakeDamageDisPlay(int _iDamage, EnemyRoleBase* _kEnemy, TakeDamageObject _damageObject);
    void StuffTakeDamageDisPlay(int _iDamage, SceneStuffObjBase* _kStuff, TakeDamageObject _damageObject);
    // Each frame while in flight: the drift and the pop move on.
    void OnUpdate();
    engine::Vec3 CalculateFinalPos();
    engine::Vec3 GetRenderLocationForTarget();
    void DamageTextMove(engine::Text* _kLabel, float _fDamage);
    void SmallToLargeDisplay();
    void LargeToSmallDisplay();
    void ShakeDisplay();
    // The pop has run its length: the manager takes the number back.
    bool PopFinished() const { return bPopFinished_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // The anchor of the target followed, if it is still out of its pool: true and the point.
    bool TargetAnchor(engine::Vec3& _kOut) const;
    void Remember(TakeDamageObject _damageObject);
    void PlaceAtScreenPointOfTarget();
    void StepPop(float _fDt);
    void StartPop(const engine::Vec3& _kFrom, const engine::Vec3& _kTo, engine::Ease _kEase);

    engine::Ref<EnemyRoleBase> DstEnemy_;
    engine::Ref<SceneStuffObjBase> DstStuff_;
    // The pop in flight.
    float fPopElapsed_ = 0.0f;
    bool bPopping_ = false;
    bool bPopFinished_ = false;
    bool bShaking_ = false;
    engine::Vec3 kPopFrom_{1.0f};
    engine::Vec3 kPopTo_{1.0f};
    engine::Ease kPopEase_ = engine::Ease::Linear;
    engine::Vec3 kLabelRestPos_{0.0f};
    engine::ShakePath kShake_;
};
