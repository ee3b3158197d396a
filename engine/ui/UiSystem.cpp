/*
 * Lays out canvases, builds the draw list, finds what lies under a screen point and delivers
 * pointer events. Drawing and raycasting share CollectGraphics, whose order is back to front, so
 * raycasts read it in reverse. Pointer actions wait in a queue until OnInput, which lays out first
 * and then passes the due ones to Deliver. One pointer is tracked: its press, drag and click
 * targets are kept as Refs between frames. The utility functions at the end expose the same
 * coordinate conversions to other code.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

namespace {

// Starts at the object itself, takes the nearest canvas and returns its root, so nested canvases
// share the root's scale and camera. Null when no canvas is above.
Canvas* CanvasOf(const GameObject* obj) {
    for (const Transform* t = obj->transform(); t; t = t->Parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) {
            return c->RootCanvas();
        }
    }
    return nullptr;
}

Vec2 ScreenHalf() {
    return {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f};
}

// Screen point -> point in `obj`'s local plane (z = 0).
std::optional<Vec2> ScreenToLocal(const GameObject* obj, const Vec2& screen, const Camera* camera) {
    // Screen-space canvases convert by arithmetic and ignore the camera; otherwise a camera ray is
    // cut with the object's plane. No value means there is no camera or the ray misses the plane.
    Canvas* canvas = CanvasOf(obj);
    const Mat4& m = obj->transform()->LocalToWorldMatrix();
    Mat4 inv = glm::inverse(m);
    if (canvas && canvas->IsScreenSpace()) {
        // The canvas origin is the screen centre: on 1920x1080 at scale 2, (1160, 640) becomes
        // (200, 100) / 2 = (100, 50).
        Vec2 c = (screen - ScreenHalf()) / canvas->ScaleFactor();
        Vec3 world = Vec3(canvas->transform()->LocalToWorldMatrix() * Vec4(c.x, c.y, 0, 1));
        Vec3 local = Vec3(inv * Vec4(world, 1));
        return Vec2{local.x, local.y};
    }
    // The caller's camera wins, then the canvas's; the main camera serves only objects outside any
    // canvas.
    const Camera* cam = camera ? camera : (canvas ? canvas->EventCamera() : Camera::Main());
    if (!cam) {
        return std::nullopt;
    }
    Ray ray = cam->ScreenPointToRay(screen);
    Vec3 origin = Vec3(m * Vec4(0, 0, 0, 1));
    Vec3 normal = math::Normalized(Vec3(m * Vec4(0, 0, 1, 0)));
    float denom = glm::dot(normal, ray.direction);
    // The ray runs along the plane, and dividing by this would give a huge or infinite distance.
    if (std::fabs(denom) < 1e-6f) {
        return std::nullopt;
    }
    float t = glm::dot(origin - ray.origin, normal) / denom;
    // The plane is hit behind the ray's start, so nothing there can be pointed at.
    if (t < 0) {
        return std::nullopt;
    }
    Vec3 local = Vec3(inv * Vec4(ray.GetPoint(t), 1));
    return Vec2{local.x, local.y};
}

// The way back from ScreenToLocal, and the two must stay in step or hits no longer match what is
// drawn: (100, 50) at scale 2 on 1920x1080 returns to (1160, 640).
Vec2 LocalToScreen(const GameObject* obj, const Vec2& local) {
    Canvas* canvas = CanvasOf(obj);
    Vec3 world = obj->transform()->TransformPoint({local.x, local.y, 0});
    if (canvas && canvas->IsScreenSpace()) {
        Vec3 c = canvas->transform()->InverseTransformPoint(world);
        return Vec2{c.x, c.y} * canvas->ScaleFactor() + ScreenHalf();
    }
    const Camera* cam = canvas ? canvas->EventCamera() : Camera::Main();
    return RectTransformUtility::WorldToScreenPoint(cam, world);
}

// Finds the nearest object, from this one upwards, with a handler of type I, so a press on a
// button's label reaches the button. A disabled handler is passed over and the search goes on
// above it.
template <class I>
GameObject* HandlerUp(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->Parent()) {
        for (Component* c : t->gameObject()->Components()) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (dynamic_cast<I*>(c) && (!b || b->IsActiveAndEnabled())) {
                return t->gameObject();
            }
        }
    }
    return nullptr;
}

template <class I, class F>
void Execute(GameObject* target, F&& f) {
    if (!target) {
        return;
    }
    for (Component* c : target->GetComponents<Component>()) {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (auto* h = dynamic_cast<I*>(c); h && (!b || b->IsActiveAndEnabled())) {
            f(*h);
        }
    }
}

// Smallest upright box around the corners, so a rotated mask clips to its bounding box and not to
// its exact shape.
UiRect ScreenBounds(const Vec2 (&corners)[4]) {
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// No value means unclipped. Rectangles that don't meet give a zero size and not an empty optional,
// which would lift the clip: 0..100 with 150..200 gives x 150, width 0.
std::optional<UiRect> Intersect(const std::optional<UiRect>& a, const UiRect& b) {
    if (!a) {
        return b;
    }
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return UiRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A world-space canvas at or behind its camera's near plane would come out mirrored on screen.
bool BehindItsCamera(const Canvas* canvas) {
    if (canvas->IsScreenSpace()) {
        return false;
    }
    const Camera* cam = canvas->EventCamera();
    // Tests the canvas's own position only, so the whole canvas is kept or dropped at once.
    return cam && cam->WorldToScreenPoint(canvas->transform()->Position()).z <= cam->NearClip();
}

}  // namespace

// Creates the system on first use and hands it to the current engine, which owns it.
UiSystem& UiSystem::Get() {
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<UiSystem>()) {
        return *s;
    }
    return *e.AddSystem(std::make_unique<UiSystem>());
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    Engine::Current().WalkObjects([&](GameObject* g) {
        if (g->ActiveInHierarchy()) {
            if (auto* c = g->GetComponent<Canvas>(); c && c->Enabled() && c->RootCanvas() == c) {
                out.push_back(c);
            }
        }
        return true;
    });
    // Lower orders come first and are drawn underneath. The stable sort keeps canvases of equal
    // order in walk order, so they don't swap between frames.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return out;
}

// Parents go first: a child's rectangle depends on its parent's, and Arrange changes the
// children's anchors and positions before the recursion applies them.
void UiSystem::LayoutTree(GameObject* go) {
    if (auto* r = go->GetComponent<RectTransform>()) {
        r->Apply();
    }
    if (auto* h = go->GetComponent<HorizontalLayoutGroup>(); h && h->IsActiveAndEnabled()) {
        h->Arrange();
    }
    for (Transform* c : go->transform()->Children()) {
        if (c->gameObject()->ActiveInHierarchy()) {
            LayoutTree(c->gameObject());
        }
    }
}

void UiSystem::Layout() {
    for (Canvas* c : RootCanvases()) {
        c->UpdateLayoutRoot();
        LayoutTree(c->gameObject());
    }
}

// Visits parents before children and siblings in order, so later entries lie on top. The clip is
// passed by value, so a mask narrows it for its own subtree and not for its siblings.
void UiSystem::CollectGraphics(GameObject* go, Canvas* canvas, std::optional<UiRect> clip,
                               std::vector<Visit>& out) {
    if (!go->ActiveInHierarchy()) {
        return;
    }
    auto* rect = go->GetComponent<RectTransform>();
    // Added before this object's mask is looked at, so a mask's own graphic is clipped only by the
    // masks above it.
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (g->IsActiveAndEnabled() && rect) {
            out.push_back({g, canvas, clip});
        }
    }
    if (auto* m = go->GetComponent<Mask>(); m && m->IsActiveAndEnabled() && rect) {
        UiRect r = rect->Rect();
        Vec2 corners[4] = {LocalToScreen(go, {r.x, r.y}), LocalToScreen(go, {r.x, r.y + r.height}),
                           LocalToScreen(go, {r.x + r.width, r.y + r.height}),
                           LocalToScreen(go, {r.x + r.width, r.y})};
        clip = Intersect(clip, ScreenBounds(corners));
    }
    for (Transform* c : go->transform()->Children()) {
        CollectGraphics(c->gameObject(), canvas, clip, out);
    }
}

// Front-most hit first. It relies on the last layout and runs none itself; an object with several
// graphics under the point is listed once for each.
std::vector<GameObject*> UiSystem::RaycastAll(const Vec2& screen) {
    std::vector<Visit> visits;
    for (Canvas* c : RootCanvases()) {
        CollectGraphics(c->gameObject(), c, std::nullopt, visits);
    }
    std::vector<GameObject*> hits;
    for (auto it = visits.rbegin(); it != visits.rend(); ++it) {
        Graphic* g = it->graphic;
        // The clip test keeps parts scrolled out of a mask from catching the pointer.
        if (!g->RaycastTarget() || (it->clip && !it->clip->Contains(screen))) {
            continue;
        }
        if (!CanvasGroup::For(g->gameObject()).blocksRaycasts) {
            continue;
        }
        auto local = ScreenToLocal(g->gameObject(), screen, it->canvas->EventCamera());
        if (local && g->Rect()->Rect().Contains(*local)) {
            hits.push_back(g->gameObject());
        }
    }
    return hits;
}

GameObject* UiSystem::Raycast(const Vec2& screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<UiSystem::DrawItem> UiSystem::CollectDrawList() {
    Layout();
    std::vector<Visit> visits;
    for (Canvas* c : RootCanvases()) {
        if (BehindItsCamera(c)) {
            continue;
        }
        CollectGraphics(c->gameObject(), c, std::nullopt, visits);
    }
    std::vector<DrawItem> out;
    for (const Visit& v : visits) {
        GameObject* go = v.graphic->gameObject();
        // Only the mask's own picture is left out; its children already carry the clip taken while
        // collecting.
        if (auto* m = go->GetComponent<Mask>(); m && !m->ShowMaskGraphic()) {
            continue;
        }
        UiRect r = v.graphic->Rect()->Rect();
        DrawItem item;
        item.graphic = v.graphic;
        // Corners run lower left, upper left, upper right, lower right in local space; the width
        // below is measured from corner 0 to corner 3.
        item.corners[0] = LocalToScreen(go, {r.x, r.y});
        item.corners[1] = LocalToScreen(go, {r.x, r.y + r.height});
        item.corners[2] = LocalToScreen(go, {r.x + r.width, r.y + r.height});
        item.corners[3] = LocalToScreen(go, {r.x + r.width, r.y});
        item.color = v.graphic->GetColor();
        item.color.a *= CanvasGroup::For(go).alpha;
        item.clip = v.clip;
        float w = glm::length(item.corners[3] - item.corners[0]);
        // Screen pixels per local unit along the bottom edge: 200 units drawn 400 pixels wide give
        // 2. A zero width falls back to 1.
        item.scale = r.width > 0 ? w / r.width : 1.0f;
        out.push_back(item);
    }
    return out;
}

std::optional<Vec2> UiSystem::ScreenPointOf(const GameObject* obj, const Vec2& normalized) {
    auto* rect = obj ? obj->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        return std::nullopt;
    }
    // Lays out first, so the point is right even for objects moved or created since the last
    // frame.
    Layout();
    UiRect r = rect->Rect();
    // (0, 0) is the lower-left corner, (0.5, 0.5) the centre and (1, 1) the upper right.
    return LocalToScreen(obj, {r.x + r.width * normalized.x, r.y + r.height * normalized.y});
}

// afterFrames counts OnInput calls to let pass: 0 is delivered by the next one.
void UiSystem::QueuePointer(PointerAction action, const Vec2& screen, int afterFrames) {
    queue_.push_back({action, screen, afterFrames});
}

// Presses at the next OnInput and releases at the one after. True means only that the click was
// queued: the target is found at delivery, so an object lying on top receives it instead.
bool UiSystem::Click(std::string_view path) {
    GameObject* go = GameObject::Find(path);
    auto p = ScreenPointOf(go);
    if (!p) {
        return false;
    }
    QueuePointer(PointerAction::Down, *p, 0);
    QueuePointer(PointerAction::Up, *p, 1);
    return true;
}

void UiSystem::Drag(const Vec2& from, const Vec2& to, int frames) {
    frames = std::max(frames, 1);
    QueuePointer(PointerAction::Down, from, 0);
    for (int i = 1; i <= frames; ++i) {
        // One step per frame, ending exactly on the target: 4 frames from x 0 to 100 move to 25,
        // 50, 75 and 100, and the release follows in frame 5. At least one move is sent.
        QueuePointer(PointerAction::Move,
                     from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), i);
    }
    QueuePointer(PointerAction::Up, to, frames + 1);
}

void UiSystem::OnInput() {
    Layout();
    wentDown_ = false;
    frameDelta_ = {0, 0};
    std::vector<Queued> due;
    std::vector<Queued> later;
    for (auto& q : queue_) {
        if (q.wait <= 0) {
            due.push_back(q);
        } else {
            later.push_back({q.action, q.position, q.wait - 1});
        }
    }
    // Replaced before delivery, so actions that handlers queue meanwhile are kept for the next
    // call.
    queue_ = std::move(later);
    for (const Queued& q : due) {
        Deliver(q);
    }
}

// Carries one press from Down through Move to Up. The raycast is done anew for each action, but
// the press and drag targets are fixed at Down, so a drag continues after the pointer leaves its
// object.
void UiSystem::Deliver(const Queued& q) {
    PointerEventData& d = data_;
    GameObject* hit = Raycast(q.position);
    d.pointerCurrentRaycast = hit;
    switch (q.action) {
        case PointerAction::Down: {
            if (pressed_) {
                Deliver({PointerAction::Up, last_, 0});  // a press without a release: end it first
                // The release handlers may have hidden or moved things, and the nested call
                // cleared the event data, so the hit is looked up again.
                hit = Raycast(q.position);
                d.pointerCurrentRaycast = hit;
            }
            pressed_ = true;
            wentDown_ = true;
            // Drops what the last press left behind, such as the dragging flag and a switched-off
            // drag threshold.
            d = PointerEventData{};
            d.pointerCurrentRaycast = hit;
            d.position = d.pressPosition = last_ = q.position;
            d.eligibleForClick = true;
            GameObject* down = HandlerUp<IPointerDownHandler>(hit);
            GameObject* click = HandlerUp<IPointerClickHandler>(hit);
            // A control that takes only clicks still counts as pressed, so press_ can be compared
            // with the drag target later.
            press_ = Ref<GameObject>(down ? down : click);
            clickTarget_ = Ref<GameObject>(click);
            drag_ = Ref<GameObject>(HandlerUp<IDragHandler>(hit));
            d.pointerPress = press_.Get();
            d.pointerDrag = drag_.Get();
            // Comes before the down event and any move, so that a handler such as Slider can
            // switch off the threshold in time.
            Execute<IInitializePotentialDragHandler>(drag_.Get(),
                                                     [&](auto& h) { h.OnInitializePotentialDrag(d); });
            Execute<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(d); });
            break;
        }
        case PointerAction::Move: {
            if (!pressed_) {
                last_ = q.position;
                break;
            }
            // Has to be taken before last_ is overwritten on the next lines.
            d.delta = q.position - last_;
            frameDelta_ += d.delta;
            d.position = last_ = q.position;
            d.pointerPress = press_.Get();
            d.pointerDrag = drag_.Get();
            if (GameObject* dragObj = drag_.Get()) {
                // Distance is measured from the press and not from the last move, so slow drags
                // count too. With a threshold of 10 and steps of 6, dragging starts at the second
                // move, and OnDrag then gets a delta of 6, not 12.
                if (!d.dragging &&
                    (!d.useDragThreshold || glm::length(d.position - d.pressPosition) >= dragThreshold_)) {
                    d.dragging = true;
                    Execute<IBeginDragHandler>(dragObj, [&](auto& h) { h.OnBeginDrag(d); });
                    // Pressing a button inside a scroll view and dragging ends the button's press,
                    // so it isn't clicked on release. A slider is both pressed and dragged, and
                    // keeps its press.
                    if (press_.Get() != dragObj) {
                        // Dragging something else takes the press away from the pressed control.
                        Execute<IPointerUpHandler>(press_.Get(), [&](auto& h) { h.OnPointerUp(d); });
                        d.eligibleForClick = false;
                        press_.Reset();
                        d.pointerPress = nullptr;
                    }
                }
                if (d.dragging) {
                    Execute<IDragHandler>(dragObj, [&](auto& h) { h.OnDrag(d); });
                }
            }
            break;
        }
        case PointerAction::Up: {
            if (!pressed_) {
                break;
            }
            // Cleared before the handlers run; a stray second release then stops at the check
            // above.
            pressed_ = false;
            d.delta = q.position - last_;
            d.position = last_ = q.position;
            d.pointerPress = press_.Get();
            d.pointerDrag = drag_.Get();
            Execute<IPointerUpHandler>(press_.Get(), [&](auto& h) { h.OnPointerUp(d); });
            GameObject* clickNow = HandlerUp<IPointerClickHandler>(hit);
            // A click needs the release to land on the same click handler as the press; sliding
            // off and back on still counts unless another object took over the drag.
            if (d.eligibleForClick && clickNow && clickNow == clickTarget_.Get()) {
                Execute<IPointerClickHandler>(clickNow, [&](auto& h) { h.OnPointerClick(d); });
            }
            if (d.dragging) {
                Execute<IEndDragHandler>(drag_.Get(), [&](auto& h) { h.OnEndDrag(d); });
            }
            d.dragging = false;
            press_.Reset();
            drag_.Reset();
            clickTarget_.Reset();
            break;
        }
    }
    // These raw pointers are valid for one delivery only; the Refs carry the targets to the next
    // one.
    d.pointerPress = d.pointerDrag = d.pointerCurrentRaycast = nullptr;
}

// On failure `local` is left as it was, so check the result before using it.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vec2& screen,
                                                              const Camera* camera, Vec2& local) {
    if (!rect) {
        return false;
    }
    auto p = ScreenToLocal(rect->gameObject(), screen, camera);
    if (!p) {
        return false;
    }
    local = *p;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vec2& screen,
                                                        const Camera* camera) {
    Vec2 local;
    // The conversion runs first and short-circuits, so `rect` is not touched when null and `local`
    // is not read unset.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect->Rect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vec3& world) {
    if (!camera) {
        // Without a camera, world x and y are taken as screen coordinates unchanged.
        return {world.x, world.y};
    }
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vec2 RectTransformUtility::LocalPointToScreenPoint(const RectTransform* rect, const Vec2& local) {
    // A null rectangle gives (0, 0), which a caller can't tell from a real point there.
    return rect ? LocalToScreen(rect->gameObject(), local) : Vec2{0, 0};
}

}  // namespace engine
