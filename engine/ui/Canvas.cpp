/*
 * Finds the canvas and camera that govern a UI tree, fits the root rectangle to the screen and
 * combines canvas groups into one effect. Mode and event camera are read from the topmost canvas,
 * so a nested canvas's own settings do not count there. Layout likewise runs on the root alone,
 * with the scale factor settled before the size that is divided by it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

Camera* Canvas::WorldCamera() const {
    return camera_.Get();
}
void Canvas::SetWorldCamera(Camera* c) {
    camera_ = Ref<Camera>(c);
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->Parent(); t; t = t->Parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) {
            // No break here: later finds overwrite earlier ones, so the topmost canvas wins.
            root = c;
        }
    }
    return root;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->mode_ == RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    Camera* c = root->camera_.Get();
    // Without a camera set, a world canvas falls back to the main one; a camera-mode canvas yields
    // null.
    return c ? c : (root->mode_ == RenderMode::WorldSpace ? Camera::Main() : nullptr);
}

void Canvas::UpdateLayoutRoot() {
    if (!IsScreenSpace() || RootCanvas() != this) {
        return;
    }
    auto sw = static_cast<float>(Screen::Width());
    auto sh = static_cast<float>(Screen::Height());
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        scaleFactor_ = scaler->ScaleFactorFor(sw, sh);
    }
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        Vec2 size{sw / scaleFactor_, sh / scaleFactor_};
        if (rect->SizeDelta() != size) {
            rect->SetSizeDelta(size);
        }
    }
}

float CanvasScaler::ScaleFactorFor(float sw, float sh) const {
    if (mode_ == Mode::ConstantPixelSize || reference_.x <= 0 || reference_.y <= 0) {
        return 1.0f;
    }
    float logW = std::log2(sw / reference_.x);
    float logH = std::log2(sh / reference_.y);
    // Averaging logarithms keeps doubling and halving symmetric: ratios 2 and 0.5 at match 0.5
    // give 1, where a plain average would give 1.25.
    return std::pow(2.0f, logW + (logH - logW) * match_);
}

CanvasGroup::Effect CanvasGroup::For(const GameObject* obj) {
    Effect e;
    for (const Transform* t = obj->transform(); t; t = t->Parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) {
                continue;
            }
            e.alpha *= g->alpha_;
            e.interactable = e.interactable && g->interactable_;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
            // This group has already been counted: 0.5 under a parent of 0.5 gives 0.5 here, not
            // 0.25.
            if (g->ignoreParentGroups_) {
                return e;
            }
        }
    }
    return e;
}

}  // namespace engine
