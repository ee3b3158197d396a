// Routes the pointer to the UI (press, drag, release and click to the topmost element under it),
// keeps every canvas laid out, and answers what is where on screen. Tests drive it headless the same
// way the window's mouse does.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Camera;

enum class PointerAction { Down, Move, Up };

class UiSystem final : public EngineSystem {
public:
    // The system of the running engine, added on first use.
    static UiSystem& Get();

    // Delivered at the input step of a later frame: `afterFrames` 0 is the next frame.
    void QueuePointer(PointerAction action, const Vec2& screen, int afterFrames = 0);
    // Press and release on the centre of the object at that path (see GameObject::Find); false when
    // there is no such object.
    bool Click(std::string_view path);
    // Press at `from`, move to `to` in `frames` equal steps (one a frame), release a frame later.
    void Drag(const Vec2& from, const Vec2& to, int frames);
    // Screen point of a place in an element: (0,0) its lower left corner, (1,1) its upper right.
    std::optional<Vec2> ScreenPointOf(const GameObject* obj, const Vec2& normalized = {0.5f, 0.5f});
    bool PointerIsDown() const { return pressed_; }
    // Where the pointer was last seen, screen pixels.
    Vec2 PointerPosition() const { return last_; }
    // A press was delivered at this frame's input step.
    bool PointerWentDownThisFrame() const { return wentDown_; }
    // How far the held pointer moved at this frame's input step, screen pixels.
    Vec2 PointerDeltaThisFrame() const { return frameDelta_; }
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float px) { dragThreshold_ = px; }

    // Graphics under a screen point that take touches, topmost first.
    std::vector<GameObject*> RaycastAll(const Vec2& screen);
    GameObject* Raycast(const Vec2& screen);

    // Brings every canvas and rectangle in step (done at every input step, and before drawing).
    void Layout();

    // What to draw, in drawing order (bottom first), in screen pixels.
    struct DrawItem {
        const Graphic* graphic = nullptr;
        Vec2 corners[4];             // lower left, upper left, upper right, lower right
        Color color;                 // with the canvas groups' alpha
        std::optional<UiRect> clip;  // screen rectangle the item is cut to
        float scale = 1;             // screen pixels per canvas unit, for text size
    };
    std::vector<DrawItem> CollectDrawList();

    void OnInput() override;

private:
    struct Queued {
        PointerAction action;
        Vec2 position;
        int wait;
    };
    struct Visit {
        Graphic* graphic;
        Canvas* canvas;
        std::optional<UiRect> clip;
    };
    std::vector<Canvas*> RootCanvases() const;
    void CollectGraphics(GameObject* go, Canvas* canvas, std::optional<UiRect> clip, std::vector<Visit>& out);
    void LayoutTree(GameObject* go);
    void Deliver(const Queued& q);

    std::vector<Queued> queue_;
    bool pressed_ = false;
    PointerEventData data_;
    Ref<GameObject> press_, drag_, clickTarget_;
    Vec2 last_{0, 0};
    bool wentDown_ = false;
    Vec2 frameDelta_{0, 0};
    float dragThreshold_ = 10.0f;
};

// Conversions between world, screen and rectangle-local points through a camera.
class RectTransformUtility {
public:
    // The point in the rectangle's own space under a screen point; false when it can't be found.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vec2& screen,
                                                   const Camera* camera, Vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vec2& screen,
                                             const Camera* camera);
    // A camera's screen point of a world point; with no camera the world x, y.
    static Vec2 WorldToScreenPoint(const Camera* camera, const Vec3& world);
    // Screen point of a point in an element's own space.
    static Vec2 LocalPointToScreenPoint(const RectTransform* rect, const Vec2& local);
};

}  // namespace engine
