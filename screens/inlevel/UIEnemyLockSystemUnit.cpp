/*
 * Shows one shrinking circle over a moving target. EffectMySelf starts it, LateUpdate keeps it on
 * the target's screen point, and it ends when the shrink finishes, the target goes or CanncleSelf
 * matches. The object's active flag is the state that the owning pool reads, so every ending has
 * to hide the object.
 */
#include "screens/inlevel/UIEnemyLockSystemUnit.h"

#include "core/events/EventDefine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "screens/inlevel/ScreenMarks.h"

using namespace EventDefine;

void UIEnemyLockSystemUnit::FirstUse() {
    bInited = true;
    kImage = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    // Read before the first shrink changes it; every later start restores this scale. The bInited
    // flag also keeps the handlers below from being registered twice.
    kSrcScall = transform()->LocalScale();
    AddRegeistID<E_CanncleEnemyCycleEvent>([this](E_CanncleEnemyCycleEvent e) { CanncleSelf(e.iSID); });
    AddRegeistID<E_CanncleAllEnemyCycleEvent>([this](E_CanncleAllEnemyCycleEvent) { CanncleSelf(0); });
    AddRegeistID<E_BulletTimeTriggered>([this](E_BulletTimeTriggered e) {
        if (!e.bEnter) {
            CanncleSelf(0);
        }
    });
}

engine::Transform* UIEnemyLockSystemUnit::CurrentTarget() const {
    engine::Transform* target = kCurrentTarget.Get();
    // A target that still exists but is inactive counts as gone, so a pooled enemy isn't followed.
    return target && target->gameObject()->ActiveInHierarchy() ? target : nullptr;
}

bool UIEnemyLockSystemUnit::Shown() const {
    return gameObject()->ActiveSelf();
}

engine::Vec2 UIEnemyLockSystemUnit::TargetScreenPos() const {
    const engine::Transform* target = CurrentTarget();
    const engine::Vec3 at = target ? target->Position() + kCurrentDlt : kCurrentDlt;
    return screen_marks::WorldToScreen(screen_marks::SceneCamera(), at);
}

void UIEnemyLockSystemUnit::EffectMySelf(engine::Transform* kTarget, const engine::Vec3& _kDlt) {
    if (!bInited) {
        FirstUse();
    }
    kCurrentTarget = engine::Ref<engine::Transform>(kTarget);
    kCurrentDlt = _kDlt;
    // The earlier shrink is stopped before the scale is restored; otherwise it would go on
    // changing the scale and could hide the circle early.
    kCurrentDoing.Kill();
    transform()->SetLocalScale(kSrcScall);
    gameObject()->SetActive(true);
    if (engine::Image* image = kImage.Get()) {
        image->SetEnabled(true);
    }
    const engine::Ref<UIEnemyLockSystemUnit> self(this);
    kCurrentDoing = engine::Tweens::NewSequence();
    // From a rest scale of 1 the circle shrinks to 0.1 in 2.25 seconds. The callback goes through
    // a Ref because the unit may be destroyed before then.
    kCurrentDoing.Append(engine::DOScale(transform(), kSrcScall * cfEndScale, cfDuration))
        .AppendCallback([self] {
            if (UIEnemyLockSystemUnit* unit = self.Get()) {
                unit->gameObject()->SetActive(false);
                unit->kCurrentDoing = {};
            }
        })
        .SetTarget(this);
    // Placed at once, so the circle doesn't depend on the next LateUpdate to leave its previous
    // spot.
    screen_marks::PlaceAt(GetComponent<engine::RectTransform>(), TargetScreenPos());
}

void UIEnemyLockSystemUnit::Hide() {
    kCurrentDoing.Kill();
    kCurrentDoing = {};
    gameObject()->SetActive(false);
}

void UIEnemyLockSystemUnit::LateUpdate() {
    if (!CurrentTarget()) {
        kCurrentTarget.Reset();
        Hide();
        return;
    }
    screen_marks::PlaceAt(GetComponent<engine::RectTransform>(), TargetScreenPos());
}

void UIEnemyLockSystemUnit::CanncleSelf(std::int32_t iSID) {
    const engine::Transform* target = CurrentTarget();
    // A finished shrink hides the circle but leaves its target set, so the Shown test is what
    // turns away a later cancel.
    if (!target || !Shown()) {
        return;
    }
    if (iSID != 0 && iSID != target->gameObject()->GetInstanceID()) {
        return;
    }
    kCurrentTarget.Reset();
    kCurrentDlt = engine::math::kZero;
    Hide();
}
