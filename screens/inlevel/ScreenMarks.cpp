/*
 * Converts between scene points, screen points and the rectangles of marks drawn over the scene. A
 * caller usually gets a point from WorldToScreen with SceneCamera, or from ScreenPointOf, and
 * hands it to PlaceAt; nothing is stored between calls.
 */
#include "screens/inlevel/ScreenMarks.h"

#include "core/app/ClientApp.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace screen_marks {

engine::Vec2 ScreenPointOf(const engine::RectTransform* _kMark) {
    return engine::RectTransformUtility::LocalPointToScreenPoint(_kMark, {0.0f, 0.0f});
}

void PlaceAt(engine::RectTransform* _kMark, const engine::Vec2& _kScreen) {
    const engine::RectTransform* parent = _kMark ? _kMark->ParentRect() : nullptr;
    engine::Vec2 local;
    // The null camera is the form for a canvas drawn straight onto the screen.
    if (!parent ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, _kScreen, nullptr, local)) {
        return;
    }
    // The pivot sits at the transform's local x, y in the parent's space; the anchored position moves by
    // the same amount.
    const engine::Vec3 at = _kMark->transform()->LocalPosition();
    // Only the difference is added, so the anchors don't matter. With the target at local (120,
    // 40), the pivot at (100, 50) and an anchored position of (10, -5), the shift is (20, -10) and
    // the result (30, -15).
    _kMark->SetAnchoredPosition(_kMark->AnchoredPosition() + (local - engine::Vec2{at.x, at.y}));
}

engine::Vec2 WorldToScreen(const engine::Camera* _kCamera, const engine::Vec3& _kWorld) {
    if (!_kCamera) {
        return {static_cast<float>(engine::Screen::Width() / 2),
                static_cast<float>(engine::Screen::Height() / 2)};
    }
    return engine::RectTransformUtility::WorldToScreenPoint(_kCamera, _kWorld);
}

engine::Camera* SceneCamera() {
    const ClientApp* app = ClientApp::kInstance;
    return app ? app->kSceneMainCamera.Get() : nullptr;
}

}  // namespace screen_marks
