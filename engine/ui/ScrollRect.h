// A scroll view: dragging moves its content inside the viewport, clamped to the content's bounds;
// the normalized position reads and sets where it is (0 = left/bottom, 1 = right/top).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include <string_view>

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    std::string TypeName() const override { return "ScrollRect"; }

    void SetContent(RectTransform* c);
    RectTransform* Content() const;
    // The visible area; its own rectangle when none is set.
    void SetViewport(RectTransform* v);
    RectTransform* Viewport() const;
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vec2& p);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    UiEvent<Vec2>& OnValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override {}

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(ScrollRect, SB_FIELD("content", content_) SB_FIELD("viewport", viewport_)
                                    SB_FIELD("horizontal", horizontal_) SB_FIELD("vertical", vertical_)
                                        SB_FIELD("onValueChanged", onValueChanged_))

private:
    // How far the content can move along each axis (content size less viewport size, not below 0).
    Vec2 Slack() const;
    // Content offset from its top-left resting place, in canvas units.
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    Vec2 restPosition_{0, 0};
    bool restKnown_ = false;
    UiEvent<Vec2> onValueChanged_;
};

class HorizontalLayoutGroup : public Behaviour {
public:
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }

    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
        SB_RECORD(Padding, left, right, top, bottom)
    };
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    Padding& GetPadding() { return padding_; }
    // Vertical placement of the children: 0 top, 1 middle, 2 bottom.
    int ChildAlignmentRow() const { return alignRow_; }
    void SetChildAlignmentRow(int r) { alignRow_ = r; }
    // Horizontal placement of the row: 0 left, 1 centre, 2 right.
    int ChildAlignmentColumn() const { return alignColumn_; }
    void SetChildAlignmentColumn(int c) { alignColumn_ = c; }
    bool ChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool v) { controlWidth_ = v; }
    bool ChildForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool v) { expandWidth_ = v; }

    // Places the active children in a row (the UI system calls this every frame).
    void Arrange();

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(HorizontalLayoutGroup, SB_FIELD("spacing", spacing_) SB_FIELD("padding", padding_)
                                               SB_FIELD("childAlignmentRow", alignRow_)
                                                   SB_FIELD("childAlignmentColumn", alignColumn_)
                                                       SB_FIELD("childControlWidth", controlWidth_)
                                                           SB_FIELD("childForceExpandWidth", expandWidth_))

private:
    float spacing_ = 0;
    Padding padding_;
    int alignRow_ = 0;
    int alignColumn_ = 0;
    bool controlWidth_ = false;
    bool expandWidth_ = false;
};

}  // namespace engine
