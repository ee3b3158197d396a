/*
 * Works out a rectangle from anchors, pivot and size delta, and keeps it in step with the
 * Transform's local x and y in both directions. Apply writes the position and remembers it in
 * lastWritten_. Any later difference between the two is taken as a move by other code and added to
 * the anchored position before the next write.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    Transform* p = transform()->Parent();
    return p ? p->gameObject()->GetRectTransform() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    RectTransform* p = ParentRect();
    return p ? p->Size() : Vec2{0, 0};
}

Vec2 RectTransform::Size() const {
    Vec2 ps = ParentSize();
    // With a parent 400 wide, anchors 0 to 1 and a delta of -20 give 380; equal anchors, or no
    // parent, leave the delta alone.
    return sizeDelta_ + ps * (anchorMax_ - anchorMin_);
}

UiRect RectTransform::Rect() const {
    Vec2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
    // Where the pivot sits in the parent's space when the anchored position is zero.
    RectTransform* p = ParentRect();
    if (!p) {
        return {0, 0};
    }
    UiRect pr = p->Rect();
    Vec2 ps{pr.width, pr.height};
    // The pivot picks the point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4, which is
    // 160 along a parent 400 wide.
    Vec2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.Min() + ps * anchorPoint;
}

void RectTransform::SyncFromTransform() const {
    // Someone moved the Transform itself (a tween, game code): the rectangle follows.
    if (!written_) {
        // Before the first write there is nothing to compare with, and the Transform's position
        // would be mistaken for a move.
        return;
    }
    Vec3 local = transform()->LocalPosition();
    Vec2 now{local.x, local.y};
    if (now != lastWritten_) {
        anchoredPosition_ += now - lastWritten_;
        // Without this the same move would be added again on the next call.
        lastWritten_ = now;
    }
}

const Vec2& RectTransform::AnchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::Apply() {
    // Must precede the write, which would otherwise undo a move made on the Transform.
    SyncFromTransform();
    Vec2 p = AnchorReference() + anchoredPosition_;
    Vec3 local = transform()->LocalPosition();
    if (local.x != p.x || local.y != p.y) {
        transform()->SetLocalPosition({p.x, p.y, local.z});
    }
    lastWritten_ = p;
    written_ = true;
}

void RectTransform::SetAnchorMin(const Vec2& v) {
    SyncFromTransform();
    anchorMin_ = v;
    Apply();
}
void RectTransform::SetAnchorMax(const Vec2& v) {
    SyncFromTransform();
    anchorMax_ = v;
    Apply();
}
void RectTransform::SetPivot(const Vec2& v) {
    SyncFromTransform();
    pivot_ = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(const Vec2& v) {
    anchoredPosition_ = v;
    written_ = false;  // what was written before no longer counts as a move
    Apply();
}
Vec3 RectTransform::AnchoredPosition3D() const {
    const Vec2& p = AnchoredPosition();
    return {p.x, p.y, transform()->LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vec3& v) {
    SetAnchoredPosition({v.x, v.y});
    // Read again because the call above may have changed x and y; z plays no part in the syncing.
    Vec3 local = transform()->LocalPosition();
    if (local.z != v.z) {
        transform()->SetLocalPosition({local.x, local.y, v.z});
    }
}

void RectTransform::SetSizeDelta(const Vec2& v) {
    SyncFromTransform();
    sizeDelta_ = v;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 ps = ParentSize();
    Vec2 d = sizeDelta_;
    if (axis == 0) {
        // The inverse of Size(): 300 wanted in a parent 400 wide with anchors 0 to 0.5 gives a
        // delta of 100.
        d.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    } else {
        d.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(d);
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    UiRect r = Rect();
    const Transform* t = transform();
    out[0] = t->TransformPoint({r.x, r.y, 0});
    out[1] = t->TransformPoint({r.x, r.y + r.height, 0});
    out[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = t->TransformPoint({r.x + r.width, r.y, 0});
}

}  // namespace engine
