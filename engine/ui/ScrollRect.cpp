/*
 * Scrolls a content rectangle inside a viewport, and lays out the children of a horizontal group.
 * Drags and normalized positions both end in SetOffset, which clamps to Slack, moves the content
 * and raises the change event. Offsets are measured from a resting position that is learned once
 * per content, so it has to be read before the content is first moved. Arrange keeps no state
 * between calls and recomputes the whole row.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::SetContent(RectTransform* c) {
    content_ = Ref<RectTransform>(c);
    // New content has its own resting place, so the next Offset call learns it again.
    restKnown_ = false;
}
RectTransform* ScrollRect::Content() const {
    return content_.Get();
}
void ScrollRect::SetViewport(RectTransform* v) {
    viewport_ = Ref<RectTransform>(v);
}
RectTransform* ScrollRect::Viewport() const {
    RectTransform* v = viewport_.Get();
    return v ? v : GetComponent<RectTransform>();
}

Vec2 ScrollRect::Slack() const {
    RectTransform* c = content_.Get();
    RectTransform* v = Viewport();
    if (!c || !v) {
        return {0, 0};
    }
    // LocalScale counts here because scaled content covers more or less of the viewport: 500 units
    // at scale 2 in a 400 unit viewport leave 600 to scroll.
    Vec2 cs = c->Size() * Vec2(c->transform()->LocalScale());
    return glm::max(cs - v->Size(), Vec2{0, 0});
}

Vec2 ScrollRect::Offset() const {
    RectTransform* c = content_.Get();
    if (!c) {
        return {0, 0};
    }
    // The first call takes the content's current position as rest, so moving the content before
    // that call would shift the zero point.
    if (!restKnown_) {
        const_cast<ScrollRect*>(this)->restPosition_ = c->AnchoredPosition();
        const_cast<ScrollRect*>(this)->restKnown_ = true;
    }
    return c->AnchoredPosition() - restPosition_;
}

void ScrollRect::SetOffset(Vec2 offset) {
    RectTransform* c = content_.Get();
    if (!c) {
        return;
    }
    Offset();  // learns the resting place
    // The content rests with its top-left at the viewport's top-left; it moves left (x < 0) and
    // up (y > 0) to show what is further on.
    Vec2 slack = Slack();
    offset.x = horizontal_ ? math::Clamp(offset.x, -slack.x, 0.0f) : 0.0f;
    offset.y = vertical_ ? math::Clamp(offset.y, 0.0f, slack.y) : 0.0f;
    Vec2 before = Offset();
    c->SetAnchoredPosition(restPosition_ + offset);
    // Compared after clamping, so dragging on against an edge raises no event.
    if (offset != before) {
        onValueChanged_.Invoke(NormalizedPosition());
    }
}

Vec2 ScrollRect::NormalizedPosition() const {
    Vec2 slack = Slack();
    Vec2 o = Offset();
    float x = slack.x > 0 ? -o.x / slack.x : 0.0f;
    // Offset y grows downwards through the content while the normalized value is 1 at the top,
    // hence the flip: slack 700 and offset 525 give 0.25. Without slack the result is the resting
    // value, x 0 and y 1.
    float y = slack.y > 0 ? 1.0f - o.y / slack.y : 1.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(const Vec2& p) {
    Vec2 slack = Slack();
    SetOffset({-math::Clamp01(p.x) * slack.x, (1.0f - math::Clamp01(p.y)) * slack.y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({HorizontalNormalizedPosition(), y});
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, VerticalNormalizedPosition()});
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    Offset();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    // The delta is in screen pixels and offsets are in canvas units: 30 pixels at scale factor 2
    // move the content by 15.
    SetOffset(Offset() + e.delta / scale);
}

void HorizontalLayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) {
        return;
    }
    std::vector<RectTransform*> kids;
    for (Transform* t : transform()->Children()) {
        if (t->gameObject()->ActiveInHierarchy()) {
            if (auto* r = t->gameObject()->GetComponent<RectTransform>()) {
                kids.push_back(r);
            }
        }
    }
    if (kids.empty()) {
        return;
    }
    UiRect area = self->Rect();
    float innerW = area.width - padding_.left - padding_.right;
    float innerH = area.height - padding_.top - padding_.bottom;
    float totalSpacing = spacing_ * static_cast<float>(kids.size() - 1);
    // Width left after the gaps, shared equally: 320 inside the padding, three children and
    // spacing 10 give (320 - 20) / 3 = 100.
    float each = kids.size() > 0 ? (innerW - totalSpacing) / static_cast<float>(kids.size()) : 0;
    float used = totalSpacing;
    for (RectTransform* k : kids) {
        used += controlWidth_ && expandWidth_ ? each : k->Size().x;
    }
    float x = area.x + padding_.left;
    if (!(controlWidth_ && expandWidth_)) {
        // The free width is split by column: with 100 free, column 0 adds 0, column 1 adds 50 and
        // column 2 adds 100.
        x += (innerW - used) * 0.5f * static_cast<float>(alignColumn_);
    }
    for (RectTransform* k : kids) {
        // Children are placed from the group's lower-left corner in its own space.
        k->SetAnchorMin({0.5f, 0.5f});
        k->SetAnchorMax({0.5f, 0.5f});
        // Done before Size() is read, because the pivot point and the step to the next child
        // depend on the new width.
        if (controlWidth_ && expandWidth_) {
            k->SetSizeDelta({each, k->SizeDelta().y});
        }
        Vec2 size = k->Size();
        float top = area.y + area.height - padding_.top;
        float y = top - size.y - (innerH - size.y) * 0.5f * static_cast<float>(alignRow_);
        Vec2 pivotPoint{x + size.x * k->Pivot().x, y + size.y * k->Pivot().y};
        Vec2 anchorRef = area.Min() + Vec2{area.width, area.height} * Vec2{0.5f, 0.5f};
        k->SetAnchoredPosition(pivotPoint - anchorRef);
        x += size.x + spacing_;
    }
}

}  // namespace engine
