// The rectangle of a UI element inside its parent's: anchors, pivot, anchored position and size.
// It places the object's Transform (local x and y) and follows when game code moves that directly.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

#include <string_view>

namespace engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower left corner
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // The two share some area; touching edges do not count.
    bool Overlaps(const UiRect& o) const {
        return o.x + o.width > x && o.x < x + width && o.y + o.height > y && o.y < y + height;
    }
};

class RectTransform : public Component {
public:
    std::string TypeName() const override { return "RectTransform"; }

    const Vec2& AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vec2& v);
    const Vec2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vec2& v);
    const Vec2& Pivot() const { return pivot_; }
    void SetPivot(const Vec2& v);
    const Vec2& AnchoredPosition() const;
    void SetAnchoredPosition(const Vec2& v);
    // The anchored position with the local z (world-anchored elements sit at a depth off their owner).
    Vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vec3& v);
    const Vec2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vec2& v);
    // Size in the parent's units: the size delta plus the stretch between the anchors.
    Vec2 Size() const;
    // Sets the size along one axis (0 = x, 1 = y), keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The rectangle in the element's own space (the pivot at the origin).
    UiRect Rect() const;

    // The rectangle element the parent object carries, if any.
    RectTransform* ParentRect() const;
    // Brings the Transform in step with the rectangle (the UI system does this every frame).
    void Apply();
    // Corners in world space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vec3 out[4]) const;

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(RectTransform,
                    SB_FIELD("anchorMin", anchorMin_) SB_FIELD("anchorMax", anchorMax_)
                        SB_FIELD("pivot", pivot_) SB_FIELD("anchoredPosition", anchoredPosition_)
                            SB_FIELD("sizeDelta", sizeDelta_))

private:
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const;
    void SyncFromTransform() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 lastWritten_{0, 0};  // the local x, y last written to the Transform
    mutable bool written_ = false;
};

}  // namespace engine
