// The on-screen joystick and its touch gestures. One touch on its area gives the axes (-1..1 each,
// measured against the background's half size) and, when the finger lifts, a click, a slash (a fast
// flick) or a hold-slash (a fast straight stroke after the finger has rested). Gesture windows run on
// real time since start-up, so slow motion and pause do not stretch them; thresholds are read from the
// tuning values at each test.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <functional>

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

enum class AxisOptions : std::int32_t { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::RectTransform> baseRect;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> cam;
    engine::Vec2 input{0, 0};
    bool bDragging = false;
    std::function<void(engine::Vec2)> kClickCallBack;
    float fEnterDownTime = -1;
    engine::Vec2 kEnterPos{0, 0};
    std::function<void(engine::Vec2)> kFunSlash;
    float fEnterSlashDownTime = -1;
    engine::Vec2 kEnterSlashPos{0, 0};
    float fEnterHoldTimeForSlash = -1;
    engine::Vec2 kHoldSlashPoint{0, 0};
    engine::Vec2 kDirOfHoldSlash{0, 0};
    float fEnterHoldTimeForHoldSlash = -1;
    float fEnterHoldTimeForHoldSlashStartTime = -1;
    SB_COMPONENT(Joystick, handleRange, deadZone, axisOptions, snapX, snapY, background, handle)

    std::string TypeName() const override { return "Joystick"; }

    float Horizontal() const;
    float Vertical() const;
    engine::Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    float HandleRange() const { return handleRange; }
    void SetHandleRange(float v);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float v);
    AxisOptions GetAxisOptions() const { return axisOptions; }
    void SetAxisOptions(AxisOptions v) { axisOptions = v; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool v) { snapX = v; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool v) { snapY = v; }
    // The shortest press that can end in a hold-slash, and the longest hold-slash stroke.
    static float fHoldSlashCountTimeBeforeHoldLen();
    static float fHoldSlashTimeMax();

    // Binds the joystick to its rectangle and canvas before it is first shown.
    void Init2DoOnDrag();
    // The point inside the joystick's own rectangle; (0, 0) when it does not map onto it.
    engine::Vec2 ScreenPointToAnchoredPosition(const engine::Vec2& screenPosition) const;
    void FormatInput();
    void TriggerEnterHoldSlash(const engine::PointerEventData& _kEvent);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    // A hidden joystick gets no release: drop the touch so that its axes do not steer once shown again.
    void OnDisable() override;
    virtual void HandleInput(float magnitude, const engine::Vec2& normalised, const engine::Vec2& radius,
                             engine::Camera* camera);

private:
    void DragStep(const engine::PointerEventData& eventData);
    void UpdateStroke(const engine::PointerEventData& eventData);
    void ResetStroke();
    void PlaceHandle(const engine::Vec2& radius);
    float SnapFloat(float value, AxisOptions snapAxis) const;
    engine::Camera* DragCamera() const;
};

// The joystick whose base stays where it is authored.
class FixedJoystick : public Joystick {
public:
    static constexpr std::string_view kRecordName = "FixedJoystick";  // the joystick's fields as they are
    std::string TypeName() const override { return "FixedJoystick"; }
};
