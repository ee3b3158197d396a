/*
 * Implements the behaviour of buttons, toggles and sliders. Pointer handlers first ask
 * IsInteractable, then go through the same setters that code calls, so a click and a call from
 * code have the same effect. Toggle and Slider store the new state and update their visuals before
 * invoking their event, so a listener reads the new value.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::For(gameObject()).interactable;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        onClick_.Invoke();
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) {
        g->SetEnabled(isOn_);
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    // Setting the current state again is silent, which also stops two toggles that set each other
    // from looping.
    if (isOn_ == on) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

float Slider::Clamp(float v) const {
    // The limits may be given in either order: min 10 and max 0 still clamp to 0..10.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = math::Clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // Setting the current value again fits it to the new range and redraws; listeners hear of it
    // only if the value had to change.
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it reads as 0. With min 10 and max 0, value 2.5
    // gives 0.75.
    return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    bool changed = c != value_;
    value_ = c;
    // Runs even when the value is unchanged, since the range may have moved: 5 goes from the
    // middle of 0..10 to a quarter of 0..20.
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged_.Invoke(value_);
    }
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* f = fill_.Get()) {
        Vec2 amin{0, 0}, amax{1, 1};
        if (reversed) {
            // A reversed fill grows from the far end: n = 0.25 covers 0.75 to 1 along the axis.
            amin[axis] = 1 - n;
        } else {
            amax[axis] = n;
        }
        f->SetAnchorMin(amin);
        f->SetAnchorMax(amax);
    }
    if (RectTransform* h = handle_.Get()) {
        // Starts from the current anchors so that the handle keeps its placement across the
        // slider.
        Vec2 amin = h->AnchorMin(), amax = h->AnchorMax();
        float at = reversed ? 1 - n : n;
        amin[axis] = amax[axis] = at;
        h->SetAnchorMin(amin);
        h->SetAnchorMax(amax);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    auto* rect = GetComponent<RectTransform>();
    Vec2 local;
    if (!rect ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, e.position, nullptr, local)) {
        return;
    }
    UiRect r = rect->Rect();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    // Local points are relative to the pivot, so the rectangle's start is subtracted first: x
    // -100, width 200 and a point at 50 give 0.75, or a value of 0.25 when reversed.
    float n = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                       : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    n = math::Clamp01(n);
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (IsInteractable()) {
        SetFromPointer(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) {
        SetFromPointer(e);
    }
}

}  // namespace engine
