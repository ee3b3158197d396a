// A canvas: the root of a UI tree, drawn over the screen through a camera or placed in the world.
// The scaler sets its scale factor from a reference resolution; canvas groups fade and block subtrees.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

#include <string_view>

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    std::string TypeName() const override { return "Canvas"; }

    RenderMode Mode() const { return mode_; }
    void SetMode(RenderMode m) { mode_ = m; }
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* c);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    // Canvas units per screen pixel are 1 / ScaleFactor (screen-space canvases).
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1; }
    bool IsScreenSpace() const { return mode_ != RenderMode::WorldSpace; }
    // The top canvas of this one's tree (itself when it has no canvas above it).
    Canvas* RootCanvas() const;
    // The camera that sees this canvas: its own for camera and world modes, else none.
    Camera* EventCamera() const;

    // Sizes the root rectangle to the screen (screen-space canvases).
    void UpdateLayoutRoot();

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(Canvas, SB_FIELD("renderMode", mode_) SB_FIELD("worldCamera", camera_)
                                SB_FIELD("sortingOrder", sortingOrder_) SB_FIELD("scaleFactor", scaleFactor_))

private:
    RenderMode mode_ = RenderMode::ScreenSpaceCamera;
    Ref<Camera> camera_;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

class CanvasScaler : public Behaviour {
public:
    std::string TypeName() const override { return "CanvasScaler"; }

    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
    Mode ScaleMode() const { return mode_; }
    void SetScaleMode(Mode m) { mode_ = m; }
    const Vec2& ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(const Vec2& r) { reference_ = r; }
    // 0 matches the width, 1 the height, in between a blend on a log scale.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = math::Clamp01(m); }
    float ScaleFactorFor(float screenWidth, float screenHeight) const;

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(CanvasScaler, SB_FIELD("scaleMode", mode_) SB_FIELD("referenceResolution", reference_)
                                      SB_FIELD("matchWidthOrHeight", match_))

private:
    Mode mode_ = Mode::ScaleWithScreenSize;
    Vec2 reference_{1080, 1920};
    float match_ = 0.5f;
};

class CanvasGroup : public Behaviour {
public:
    std::string TypeName() const override { return "CanvasGroup"; }

    float Alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = math::Clamp01(a); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // What the groups above and on an object add up to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect For(const GameObject* obj);

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(CanvasGroup, SB_FIELD("alpha", alpha_) SB_FIELD("interactable", interactable_)
                                     SB_FIELD("blocksRaycasts", blocksRaycasts_)
                                         SB_FIELD("ignoreParentGroups", ignoreParentGroups_))

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
