/*
 * Awake takes a local copy of the anchored position, works out the adjusted x in it and logs both
 * values, so the widget's own RectTransform is read but not written.
 */
#include "core/foundation/ui/UIUnitAutoAddjustPosBYWH.h"

#include "core/data/TuningValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void UIUnitAutoAddjustPosBYWH::Awake() {
    engine::CanvasScaler* scaler = kMyRootCanvasScaler.Get();
    if (!scaler) {
        engine::Log::Error("kMyRootCanvasScaler 为空");
        return;
    }
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::Error("UIUnitAutoAddjustPosBYWH ==null:{}", Name());
        return;
    }
    if (scaler->ScaleMode() != engine::CanvasScaler::Mode::ScaleWithScreenSize) {
        engine::Log::Error("MatchWidthOrHeight ==error:{}", Name());
        return;
    }
    engine::Vec2 pos = rect->AnchoredPosition();
    engine::Log::Error("Src_ Pos:({}, {})", pos.x, pos.y);
    // Only x is scaled, and only for a match above 0.95; otherwise both logged positions are
    // equal.
    if (scaler->MatchWidthOrHeight() > 0.95f) {
        pos.x *= TuningValues().CurrentHWDivBaseHW();
    }
    engine::Log::Error("Current pos:({}, {})", pos.x, pos.y);
}
