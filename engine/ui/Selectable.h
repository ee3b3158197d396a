// Controls a player touches: buttons, toggles and sliders.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include <string_view>

namespace engine {

// Controls built on one shared interactable flag, each turning pointer events into its own
// UiEvent. The UI system finds them through the handler interfaces they inherit, so adding or
// removing a base changes which events a control receives. Setters either notify listeners or, in
// the WithoutNotify forms, change state and visuals silently.
class Graphic;
class RectTransform;

// Base of the controls. It handles no pointer events itself; derived classes do, and call
// IsInteractable before acting on them.
class Selectable : public Behaviour {
public:
    bool Interactable() const { return interactable_; }
    // Stores the flag only. Handlers test it at each event, so a change made during a press
    // already counts for the release.
    void SetInteractable(bool v) { interactable_ = v; }
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;

protected:
    // Derived controls pull this list into their own with SB_BASE_FIELDS, so a field added here
    // reaches all three.
    SB_NAMED_FIELDS(Selectable, SB_FIELD("interactable", interactable_))

private:
    bool interactable_ = true;
};

// Takes no pointer-down event, so it reacts on release, when the pointer is still over the object
// it pressed.
class Button : public Selectable, public IPointerClickHandler {
public:
    std::string TypeName() const override { return "Button"; }
    UiEvent<>& OnClick() { return onClick_; }
    void OnPointerClick(PointerEventData& e) override;

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(Button, SB_BASE_FIELDS(Selectable) SB_FIELD("onClick", onClick_))

private:
    UiEvent<> onClick_;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    std::string TypeName() const override { return "Toggle"; }
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    // For showing a state that came from elsewhere, without telling the listeners about it.
    void SetIsOnWithoutNotify(bool on);
    // Shown while the toggle is on.
    void SetGraphic(Graphic* g);
    UiEvent<bool>& OnValueChanged() { return onValueChanged_; }
    void OnPointerClick(PointerEventData& e) override;

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(Toggle, SB_BASE_FIELDS(Selectable) SB_FIELD("isOn", isOn_) SB_FIELD("graphic", graphic_)
                                SB_FIELD("onValueChanged", onValueChanged_))

private:
    void ShowGraphic();
    bool isOn_ = false;
    Ref<Graphic> graphic_;
    UiEvent<bool> onValueChanged_;
};

// Handles press and drag alike by jumping to the pointer's position, so drag deltas are never
// added up and cannot drift.
class Slider : public Selectable,
               public IPointerDownHandler,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    std::string TypeName() const override { return "Slider"; }
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return min_; }
    void SetMinValue(float v);
    float MaxValue() const { return max_; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool v);
    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    // Inverse of NormalizedValue before clamping and rounding: in 0..10 with whole numbers, 0.52
    // becomes 5.2 and is stored as 5.
    void SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * n); }
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d) { direction_ = d; }
    // The fill stretches from the start to the value; the handle sits at the value.
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);
    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Sent on press, before any move, so the first move already drags. The event data is reset at
    // each press, so this has to be set every time.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(Slider,
                    SB_BASE_FIELDS(Selectable) SB_FIELD("minValue", min_) SB_FIELD("maxValue", max_)
                        SB_FIELD("value", value_) SB_FIELD("wholeNumbers", whole_)
                            SB_FIELD("direction", direction_) SB_FIELD("fillRect", fill_)
                                SB_FIELD("handleRect", handle_) SB_FIELD("onValueChanged", onValueChanged_))

private:
    // Fits a value to the range, then rounds it if whole numbers are wanted.
    float Clamp(float v) const;
    // The one place that writes value_ after construction, apart from field visiting; the setters
    // all come here.
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);

    // value_ is kept in the units of min_ and max_; the 0..1 form is derived when asked for.
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
