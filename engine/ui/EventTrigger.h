// Authored calls on a control's press and release (pointer down and up on its rectangle), for feedback
// that a click alone cannot give, such as a button that shrinks while held.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class EventTrigger : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::string TypeName() const override { return "EventTrigger"; }
    UiEvent<>& OnDown() { return onPointerDown_; }
    UiEvent<>& OnUp() { return onPointerUp_; }
    void OnPointerDown(PointerEventData&) override {
        if (IsActiveAndEnabled()) {
            onPointerDown_.Invoke();
        }
    }
    void OnPointerUp(PointerEventData&) override {
        if (IsActiveAndEnabled()) {
            onPointerUp_.Invoke();
        }
    }

    SB_NAMED_FIELDS(EventTrigger,
                    SB_FIELD("onPointerDown", onPointerDown_) SB_FIELD("onPointerUp", onPointerUp_))

private:
    UiEvent<> onPointerDown_;
    UiEvent<> onPointerUp_;
};

}  // namespace engine
