// The character's reading of the on-screen joystick: the axes, asked every frame by the character's
// states, and the joystick's gestures turned into bus events (a click into E_JoyClicked, a slash or a
// hold-slash into E_JoySlashScreen). Every query reads the joystick the UI root's service found
// (UIFunctionManager::kMyJoyStick); without one, or while it is hidden, nothing works.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Math.h"

class Joystick;

class InputControlerJoySticks : public EventIDDestroierAndRecorder {
public:
    SB_COMPONENT_EMPTY(InputControlerJoySticks)

    bool IfJoySticksActivated() const;
    // Active and the axis is off centre by at least kAxisWorkMin.
    bool IfXWork() const;
    bool IfYWork() const;
    bool IfCouldUseJoySticksCurrentData() const;
    // The axes as they stand, shown or not; 0 without a joystick.
    float GetXInput() const;
    float GetYInput() const;
    bool IfXWorkLeft() const;
    bool IfXWorkRight() const;
    bool IfYWorkUp() const;
    bool IfYWorkDown() const;
    // Shows or hides the joystick's object.
    void SetJoyStickEnable(bool _bEnable);

    // The gesture slots the joystick calls; a derived controller's versions are the ones bound.
    virtual void OnJoyClicked(engine::Vec2 _kScreenPos);
    virtual void OnJoySlashed(engine::Vec2 _kDltPostion);

    static constexpr float kAxisWorkMin = 0.001f;

protected:
    // Does nothing here; a derived controller binds its own parts.
    void Awake() override {}
    // Binds the joystick's click and slash callbacks to the slots above.
    void Start() override;

    // The joystick of the UI root; none when there is no UI root or it found none.
    static Joystick* MyJoyStick();
};
