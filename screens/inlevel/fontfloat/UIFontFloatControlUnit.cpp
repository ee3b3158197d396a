/*
 * Shows one damage number from hit to return to the pool. Awake adapts scale and speeds to the
 * screen and records the label's rest state. A display call stores the target, places the number
 * on it, writes the text and starts the pop chosen by mode. OnUpdate then adds the growing drift
 * to the target's screen position and steps the pop until PopFinished reads true. OnDisable clears
 * the target, drift and pop flags, which the next use relies on.
 */
#include "screens/inlevel/fontfloat/UIFontFloatControlUnit.h"

#include "core/app/ClientApp.h"
#include "core/app/PhoneLevelType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemyRoleBase.h"
#include "screens/inlevel/fontfloat/UIFontHeadFloatManger.h"

#include <fmt/format.h>
#include <cmath>

namespace {

constexpr float kDesignWidth = 1080.0f;  // the numbers' authored look is for this screen
constexpr float kDesignHeight = 1920.0f;
// The shake pop: strength 1, ten shakes a second, up to 90 degrees off straight back, fading.
constexpr float kShakeStrength = 1.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
// A whole draw below 10 of 6 or more (4 in 10) sends the drift left.
constexpr int kLeftDrawFrom = 6;
constexpr int kDrawBound = 10;

bool ReducedRenderTier(const ClientApp& _kApp) {
    return _kApp.bUsedPhoneLevel && (_kApp.UserPhoneLevel == PHONE_lEVEL_TYPE::MIDDLE ||
                                     _kApp.UserPhoneLevel == PHONE_lEVEL_TYPE::LOW);
}

}  // namespace

EnemyRoleBase* UIFontFloatControlUnit::DstEnemy() const {
    return DstEnemy_.Get();
}

SceneStuffObjBase* UIFontFloatControlUnit::DstStuff() const {
    return DstStuff_.Get();
}

void UIFontFloatControlUnit::DstEnemy(EnemyRoleBase* _kEnemy) {
    DstEnemy_ = engine::Ref<EnemyRoleBase>(_kEnemy);
}

void UIFontFloatControlUnit::DstStuff(SceneStuffObjBase* _kStuff) {
    DstStuff_ = engine::Ref<SceneStuffObjBase>(_kStuff);
}

// InitIheText: the unit's look for this screen.
void UIFontFloatControlUnit::Awake() {
    // Without a label the set-up stops here, rectTransform stays empty and the number is never
    // positioned.
    engine::Text* label = theText.Get();
    if (!label) {
        engine::Log::Error("伤害字体初始化失败");
        return;
    }
    const UIFontHeadFloatManger* manager = UIFontHeadFloatManger::kInstance;
    if (const engine::CanvasScaler* scaler = manager ? manager->MyCanvasScaler() : nullptr) {
        const engine::Vec2& reference = scaler->ReferenceResolution();
        // A reference of 1440 by 1920 gives a scale of 1.333 by 1, and the default xSpeed of 50
        // becomes about 66.7, so the sideways drift widens with the number.
        transform()->SetLocalScale({reference.x / kDesignWidth, reference.y / kDesignHeight, 1.0f});
        xSpeed *= reference.x / kDesignWidth;
    }
    const ClientApp* app = ClientApp::kInstance;
    const auto height = static_cast<float>(engine::Screen::Height());
    // Only screens lower than the design height slow the climb: at 1280 pixels the default ySpeed
    // of 100 becomes about 66.7, while at 2400 it stays 100.
    if (app && app->bUsedPhoneLevel && height < kDesignHeight) {
        ySpeed *= height / kDesignHeight;
    }
    initScale = label->transform()->LocalScale();
    kLabelRestPos_ = label->transform()->LocalPosition();
    rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
}

// Back in the pool: nothing followed, no drift, the label at rest and empty.
void UIFontFloatControlUnit::OnDisable() {
    DstEnemy_.Reset();
    DstStuff_.Reset();
    lastx = 0.0f;
    lasty = 0.0f;
    // Undoes a leftward flip made by Remember, so each use draws its direction from a positive
    // speed.
    xSpeed = std::fabs(xSpeed);
    bPopping_ = false;
    bPopFinished_ = false;
    bShaking_ = false;
    if (engine::Text* label = theText.Get()) {
        label->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        label->transform()->SetLocalPosition(kLabelRestPos_);
        label->SetText({});
    }
}

void UIFontFloatControlUnit::EnemyTakeDamageDisPlay(int _iDamage, EnemyRoleBase* _kEnemy,
                                                    TakeDamageObject _damageObject) {
    DstEnemy(_kEnemy);
    Remember(_damageObject);
    DamageTextMove(theText.Get(), static_cast<float>(_iDamage));
}

void UIFontFloatControlUnit::StuffTakeDamageDisPlay(int _iDamage, SceneStuffObjBase* _kStuff,
                                                    TakeDamageObject _damageObject) {
    DstStuff(_kStuff);
    Remember(_damageObject);
    DamageTextMove(theText.Get(), static_cast<float>(_iDamage));
}

void UIFontFloatControlUnit::Remember(TakeDamageObject _damageObject) {
    takeDamageObject = _damageObject;
    // The sign is flipped, not set, so this must run once per hit: a second flip would turn the
    // drift right again.
    if (random && engine::Random::Range(0, kDrawBound) >= kLeftDrawFrom) {
        xSpeed = -xSpeed;
    }
    TargetAnchor(relativePosition);
    PlaceAtScreenPointOfTarget();
}

// Places the number without drift as soon as the hit is shown, so it does not wait at its previous
// place for the first OnUpdate.
void UIFontFloatControlUnit::PlaceAtScreenPointOfTarget() {
    const engine::Vec3 at = GetRenderLocationForTarget();
    finalPos = at;
    if (engine::RectTransform* rect = rectTransform.Get()) {
        rect->SetAnchoredPosition({at.x, at.y});
    }
}

// Only the target kind in takeDamageObject is consulted. On false the output is left untouched,
// and that is how relativePosition keeps the last known anchor once the target is gone.
bool UIFontFloatControlUnit::TargetAnchor(engine::Vec3& _kOut) const {
    if (takeDamageObject == TakeDamageObject::Enemy) {
        const EnemyRoleBase* enemy = DstEnemy_.Get();
        if (!enemy || !enemy->ValidInUpdate()) {
            return false;
        }
        _kOut = enemy->MyWorldCenterPosTop();
        return true;
    }
    const SceneStuffObjBase* stuff = DstStuff_.Get();
    if (!stuff || !stuff->ValidInUpdate()) {
        return false;
    }
    _kOut = stuff->HPBarWorldPoint();
    return true;
}

engine::Vec3 UIFontFloatControlUnit::GetRenderLocationForTarget() {
    TargetAnchor(relativePosition);
    const ClientApp* app = ClientApp::kInstance;
    const engine::Camera* camera = app ? app->kSceneMainCamera.Get() : nullptr;
    engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, relativePosition);
    // Scales the point from the current resolution back to the initial one: with 1080 pixels of
    // width at first and 720 now, x = 360 becomes 540.
    if (app && ReducedRenderTier(*app)) {
        // The render resolution is reduced on those tiers; the numbers' canvas keeps the first size.
        screen.x *= app->InitScreenSize.x / static_cast<float>(engine::Screen::Width());
        screen.y *= app->InitScreenSize.y / static_cast<float>(engine::Screen::Height());
    }
    return {screen.x, screen.y, 0.0f};
}

// Each call advances the drift, so it belongs once in a frame. The offset is added to the target's
// current position, not to the last result. With the default a and b the rise is 82.5 at lasty =
// 100, peaks at 96 for lasty = 160 and is back to 0 at 320, after which the number sinks below its
// anchor.
engine::Vec3 UIFontFloatControlUnit::CalculateFinalPos() {
    const engine::Vec3 location = GetRenderLocationForTarget();
    const float dt = engine::Time::DeltaTime();
    lastx += xSpeed * dt;
    lasty += ySpeed * dt;
    return {location.x + lastx, location.y + a * lasty * lasty + b * lasty, 0.0f};
}

void UIFontFloatControlUnit::OnUpdate() {
    finalPos = CalculateFinalPos();
    if (engine::RectTransform* rect = rectTransform.Get()) {
        rect->SetAnchoredPosition({finalPos.x, finalPos.y});
    }
    StepPop(engine::Time::DeltaTime());
}

void UIFontFloatControlUnit::DamageTextMove(engine::Text* _kLabel, float _fDamage) {
    if (!_kLabel) {
        bPopFinished_ = true;  // nothing to show: straight back to the pool
        return;
    }
    // The cast drops any fraction, so 12.9 would read 12.
    _kLabel->SetText(fmt::format_int(static_cast<long long>(_fDamage)).str());
    // Cleared before the pop starts, since a finished flag left from an earlier hit would send the
    // number back at once.
    bPopFinished_ = false;
    switch (mode) {
        case DisplayMode::SmallToLarge:
            SmallToLargeDisplay();
            break;
        case DisplayMode::LargeToSmall:
            LargeToSmallDisplay();
            break;
        case DisplayMode::Shake:
            ShakeDisplay();
            break;
    }
}

// Grows from the current scale by a step of initScale times enlarge: from 1 with enlarge 0.5 it
// ends at 1.5 and stays there until the unit is disabled.
void UIFontFloatControlUnit::SmallToLargeDisplay() {
    const engine::Vec3 from = theText->transform()->LocalScale();
    StartPop(from, from + initScale * enlarge, moveEase);
}

void UIFontFloatControlUnit::LargeToSmallDisplay() {
    const engine::Vec3 big = theText->transform()->LocalScale() + initScale * enlarge;
    // Enlarged right away, so the label is not seen at its smaller size before the first step.
    // With scale 1 and enlarge 0.5 it shrinks from 1.5 to 1.
    theText->transform()->SetLocalScale(big);
    StartPop(big, initScale, engine::kDefaultEase);
}

void UIFontFloatControlUnit::ShakeDisplay() {
    const engine::Vec3 big = theText->transform()->LocalScale() + initScale * enlarge;
    theText->transform()->SetLocalScale(big);
    // Taken before the shaking starts, because each step adds its offset to this point and
    // OnDisable puts the label back on it.
    kLabelRestPos_ = theText->transform()->LocalPosition();
    kShake_.Rebuild(duration, engine::Vec3{kShakeStrength}, kShakeVibrato, kShakeRandomness, true);
    StartPop(big, big, engine::Ease::Linear);
    // Must come after StartPop, which clears the flag; set earlier, the pop would run as a scale
    // change from big to big and nothing would move.
    bShaking_ = true;
}

void UIFontFloatControlUnit::StartPop(const engine::Vec3& _kFrom, const engine::Vec3& _kTo,
                                      engine::Ease _kEase) {
    kPopFrom_ = _kFrom;
    kPopTo_ = _kTo;
    kPopEase_ = _kEase;
    fPopElapsed_ = 0.0f;
    bPopping_ = true;
    bShaking_ = false;
}

void UIFontFloatControlUnit::StepPop(float _fDt) {
    engine::Text* label = theText.Get();
    if (!bPopping_ || !label) {
        return;
    }
    fPopElapsed_ += _fDt;
    // A duration of 0 counts as complete on the first step and avoids the division. With 0.4
    // seconds, 0.1 elapsed gives t = 0.25, and a long frame is held at 1.
    const float t = duration > 0.0f ? engine::math::Clamp01(fPopElapsed_ / duration) : 1.0f;
    if (bShaking_) {
        // The offset is added to the rest position and not to the current one, so the steps do not
        // accumulate.
        label->transform()->SetLocalPosition(kLabelRestPos_ + kShake_.At(t));
    } else {
        label->transform()->SetLocalScale(kPopFrom_ + (kPopTo_ - kPopFrom_) * engine::Evaluate(kPopEase_, t));
    }
    // Stepping ends here, but the finished flag stays up until the manager reads it; the next hit
    // or OnDisable clears it.
    if (t >= 1.0f) {
        bPopping_ = false;
        bPopFinished_ = true;
    }
}
