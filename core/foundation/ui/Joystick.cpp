/*
 * Turns pointer events into stick axes and, on release, into click and slash callbacks.
 * Init2DoOnDrag must bind the canvas before Start and the first touch. A press and each drag go
 * through DragStep, which measures the deflection, limits it, moves the handle and feeds the
 * stroke tracker; OnPointerUp then compares the recorded times and positions with the tuning
 * values. Those times use -1 for "not running", and both release and OnDisable put them back to
 * it.
 */
#include "core/foundation/ui/Joystick.h"

#include "core/data/TuningValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace {

float Now() {
    return engine::Time::RealtimeSinceStartup();
}

engine::Vec2 Normalised(const engine::Vec2& v) {
    float len = glm::length(v);
    // Too short a vector has no usable direction and gives zero, which also avoids dividing by a
    // length near 0.
    return len > 1e-5f ? v / len : engine::Vec2{0, 0};
}

// Signed angle in degrees from `from` to `to`, counter-clockwise positive.
float SignedAngle(const engine::Vec2& from, const engine::Vec2& to) {
    float denom = glm::length(from) * glm::length(to);
    if (denom < 1e-15f) {
        return 0;
    }
    // Rounding can push the quotient just past 1, where acos would return NaN.
    float cos = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    float angle = glm::degrees(std::acos(cos));
    // The sign of the cross product gives the side: from (1, 0) to (0, 1) it is 1, so the angle is
    // +90; swapped, it is -90.
    float cross = from.x * to.y - from.y * to.x;
    return cross < 0 ? -angle : angle;
}

// Zero counts as negative here, so SnapFloat returns early for a zero value.
float Sign(float v) {
    return v > 0 ? 1.0f : -1.0f;
}

}  // namespace

float Joystick::fHoldSlashCountTimeBeforeHoldLen() {
    // The 0.02 s margin keeps the two gestures apart: with a slash limit of 0.3 s, a hold-slash
    // needs at least 0.32 s, by when the plain slash has expired.
    return TuningValues().cfSlashHoldTimeLenMax + 0.02f;
}

float Joystick::fHoldSlashTimeMax() {
    return TuningValues().cfSlashHoldTimeLenMax;
}

void Joystick::SetHandleRange(float v) {
    // A negative range would move the handle opposite to the finger.
    handleRange = std::fabs(v);
}

void Joystick::SetDeadZone(float v) {
    deadZone = std::fabs(v);
}

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y;
}

// Snaps one axis to -1, 0 or 1 by the sector the whole input lies in, which gives eight
// directions. An input of (0.9, 0.2) is about 77 degrees from up: the horizontal test gives 1, the
// vertical one 0. At 45 degrees both axes give 1.
float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0) {
        return value;
    }
    if (axisOptions != AxisOptions::Both) {
        return Sign(value);
    }
    // Angle from straight up; 0 for a vector too short to have a direction.
    const engine::Vec2 up{0, 1};
    float lengths = glm::length(input) * glm::length(up);
    float angle = 0;
    if (lengths >= 1e-15f) {
        angle = glm::degrees(std::acos(std::clamp(glm::dot(input, up) / lengths, -1.0f, 1.0f)));
    }
    if (snapAxis == AxisOptions::Horizontal) {
        return (angle < 22.5f || angle > 157.5f) ? 0.0f : Sign(value);
    }
    return (angle > 67.5f && angle < 112.5f) ? 0.0f : Sign(value);
}

engine::Camera* Joystick::DragCamera() const {
    engine::Canvas* c = canvas.Get();
    if (c && c->Mode() == engine::RenderMode::ScreenSpaceCamera) {
        return c->WorldCamera();
    }
    return nullptr;
}

void Joystick::Start() {
    // The authored fields are loaded without passing through the setters, so their signs are
    // dropped here.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    // Start does not search for the canvas itself; it relies on Init2DoOnDrag having bound it.
    if (!canvas) {
        engine::Log::Error("The Joystick is not placed inside a canvas");
    }
    if (engine::RectTransform* bg = background.Get()) {
        bg->SetPivot({0.5f, 0.5f});
    }
    if (engine::RectTransform* h = handle.Get()) {
        // Anchored and pivoted at the centre, the handle rests at (0, 0), so PlaceHandle can write
        // plain offsets.
        h->SetAnchorMin({0.5f, 0.5f});
        h->SetAnchorMax({0.5f, 0.5f});
        h->SetPivot({0.5f, 0.5f});
        h->SetAnchoredPosition({0, 0});
    }
    cam = engine::Ref<engine::Camera>(canvas ? canvas->WorldCamera() : nullptr);
}

void Joystick::Init2DoOnDrag() {
    baseRect = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    canvas = engine::Ref<engine::Canvas>(GetComponentInParent<engine::Canvas>(true));
    // DragCamera reads the canvas, so this must follow the line that binds it.
    cam = engine::Ref<engine::Camera>(DragCamera());
    // Primed at rest: no deflection and no drag until the first touch.
    input = {0, 0};
    bDragging = false;
    if (engine::RectTransform* h = handle.Get()) {
        h->SetAnchoredPosition({0, 0});
    }
}

engine::Vec2 Joystick::ScreenPointToAnchoredPosition(const engine::Vec2& screenPosition) const {
    engine::RectTransform* base = baseRect.Get();
    engine::Vec2 local{0, 0};
    if (base && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(base, screenPosition,
                                                                                 cam.Get(), local)) {
        // The anchored position a child anchored like the background would need to sit there.
        engine::Vec2 anchor = background ? background->AnchorMax() : engine::Vec2{0.5f, 0.5f};
        // With anchor and pivot both at the middle the two terms cancel and the local point is
        // returned. With the pivot at (0, 0) and a size of 200, local (100, 100) becomes (0, 0),
        // the centre.
        engine::Vec2 pivotOffset = base->Pivot() * base->SizeDelta();
        return local - anchor * base->SizeDelta() + pivotOffset;
    }
    return {0, 0};
}

void Joystick::FormatInput() {
    if (axisOptions == AxisOptions::Horizontal) {
        input.y = 0;
    } else if (axisOptions == AxisOptions::Vertical) {
        input.x = 0;
    }
}

void Joystick::HandleInput(float magnitude, const engine::Vec2& normalised, const engine::Vec2&,
                           engine::Camera*) {
    // At or below the dead zone the input becomes zero; above it the value is kept without
    // rescaling, and beyond 1 it is cut to unit length. With a dead zone of 0.2, a length of 0.2
    // gives 0, 0.5 stays 0.5 and 1.5 becomes 1.
    if (magnitude > deadZone) {
        if (magnitude > 1) {
            input = normalised;
        }
    } else {
        input = {0, 0};
    }
}

void Joystick::PlaceHandle(const engine::Vec2& radius) {
    if (engine::RectTransform* h = handle.Get()) {
        h->SetAnchoredPosition(input * radius * handleRange);
    }
}

void Joystick::DragStep(const engine::PointerEventData& eventData) {
    bDragging = true;
    cam = engine::Ref<engine::Camera>(DragCamera());
    engine::RectTransform* bg = background.Get();
    engine::Canvas* c = canvas.Get();
    if (!bg || !c) {
        return;  // not placed in a canvas: no axes to measure
    }
    // The local origin is the pivot, which Start puts in the middle of the background.
    engine::Vec2 centre = engine::RectTransformUtility::LocalPointToScreenPoint(bg, {0, 0});
    engine::Vec2 radius = bg->SizeDelta() * 0.5f;
    float scale = c->RootCanvas()->ScaleFactor();
    // Positions are in screen pixels but the radius is in canvas units, hence the scale. With
    // radius 100 and scale 2, a finger 100 pixels to the right gives 0.5.
    input = (eventData.position - centre) / (radius * scale);
    // Runs before the length is taken, so a locked axis does not count: (0.6, 0.8) in Horizontal
    // mode has magnitude 0.6.
    FormatInput();
    HandleInput(glm::length(input), Normalised(input), radius, cam.Get());
    PlaceHandle(radius);
    UpdateStroke(eventData);
}

void Joystick::ResetStroke() {
    kHoldSlashPoint = {0, 0};
    kDirOfHoldSlash = {0, 0};
    fEnterHoldTimeForHoldSlash = -1;
    fEnterHoldTimeForHoldSlashStartTime = -1;
}

void Joystick::UpdateStroke(const engine::PointerEventData& eventData) {
    const PublicConst& k = TuningValues();
    float now = Now();
    // This time is that of the last accepted drag event, so a pause ends the stroke. The code then
    // falls through, and the same event starts a new one.
    if (fEnterHoldTimeForHoldSlash > 0 &&
        now - fEnterHoldTimeForHoldSlash > k.cfHoldSlashCountTimeSingleDrag) {
        ResetStroke();
    }
    engine::Vec2 dir = Normalised(eventData.delta);
    if (fEnterHoldTimeForHoldSlash < 0) {
        kDirOfHoldSlash = dir;
        kHoldSlashPoint = eventData.position;
        fEnterHoldTimeForHoldSlash = now;
        fEnterHoldTimeForHoldSlashStartTime = now;
        return;
    }
    // A sharp turn ends the stroke, and the next drag event starts another. The comparison is with
    // the previous event, not the first, so with a limit of 30 degrees three turns of 20 still
    // pass.
    if (std::fabs(SignedAngle(kDirOfHoldSlash, dir)) > k.cfSlashAbsAngleForHoldSlash) {
        ResetStroke();
        return;
    }
    kDirOfHoldSlash = dir;
    fEnterHoldTimeForHoldSlash = now;
}

void Joystick::TriggerEnterHoldSlash(const engine::PointerEventData&) {
    // Restarts only the hold clock; the click and slash clocks keep running from the press.
    fEnterHoldTimeForSlash = Now();
    ResetStroke();
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
    // A press deflects the stick at once. This also reaches UpdateStroke, which may start a
    // stroke, so the reset has to come last.
    DragStep(eventData);
    float now = Now();
    fEnterDownTime = now;
    kEnterPos = eventData.position;
    fEnterSlashDownTime = now;
    kEnterSlashPos = eventData.position;
    fEnterHoldTimeForSlash = now;
    ResetStroke();  // tracking starts with the first drag event after the press
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
    DragStep(eventData);
}

void Joystick::OnDisable() {
    input = {0, 0};
    if (engine::RectTransform* h = handle.Get()) {
        h->SetAnchoredPosition({0, 0});
    }
    bDragging = false;
    // With the clocks at -1, a release that arrives without a new press fires no callback.
    fEnterDownTime = -1;
    kEnterPos = {0, 0};
    fEnterSlashDownTime = -1;
    kEnterSlashPos = {0, 0};
    fEnterHoldTimeForSlash = -1;
    ResetStroke();
}

void Joystick::OnPointerUp(engine::PointerEventData& eventData) {
    input = {0, 0};
    if (engine::RectTransform* h = handle.Get()) {
        h->SetAnchoredPosition({0, 0});
    }
    bDragging = false;

    const PublicConst& k = TuningValues();
    const float now = Now();
    const engine::Vec2 release = eventData.position;

    if (fEnterDownTime >= 0) {
        float held = now - fEnterDownTime;
        // The click passes on where the finger lifted, while the slash below passes the vector
        // from press to release. An empty callback is skipped, since calling it would throw.
        if (held >= k.fClickHoldTimeLenMin && held <= k.fClickHoldTimeLenMax &&
            glm::length(release - kEnterPos) < k.fAbsClickDistanceMax && kClickCallBack) {
            kClickCallBack(release);
        }
    }
    fEnterDownTime = -1;
    kEnterPos = {0, 0};

    if (fEnterSlashDownTime >= 0) {
        float held = now - fEnterSlashDownTime;
        if (held >= k.cfSlashHoldTimeLenMin && held <= k.cfSlashHoldTimeLenMax &&
            glm::length(release - kEnterSlashPos) > k.cfSlashAbsDistancePixMin && kFunSlash) {
            kFunSlash(release - kEnterSlashPos);
        }
    }
    fEnterSlashDownTime = -1;
    kEnterSlashPos = {0, 0};

    if (now - fEnterHoldTimeForSlash < fHoldSlashCountTimeBeforeHoldLen()) {
        fEnterHoldTimeForSlash = -1;
        return;  // a short touch is the slash test's
    }
    // The stroke must still be moving, short in time and long in distance. Begun at 2.0 s, last
    // dragged at 2.1 and released at 2.15, it has been idle for 0.05 s and has lasted 0.15 s.
    if (fEnterHoldTimeForHoldSlash > 0 &&
        now - fEnterHoldTimeForHoldSlash <= k.cfHoldSlashCountTimeSingleDrag &&
        now - fEnterHoldTimeForHoldSlashStartTime <= k.cfSlashHoldTimeLenMax &&
        glm::length(release - kHoldSlashPoint) > k.cfSlashAbsDistancePixMinForHoldScreenCheck && kFunSlash) {
        kFunSlash(release - kHoldSlashPoint);
    }
    fEnterHoldTimeForSlash = -1;
    ResetStroke();
}
