// The panel around the on-screen joystick on the UI root's "UIJoy" canvas: it applies the saved mask
// switch and width of the joystick's background once the save has loaded, takes the joystick tuning's
// changes of them from the save layer, and hides the joystick when a level or the chapter ends (the next
// run's start or the input controller shows it again).
#pragma once

#include "core/data/JoystickTuningTarget.h"
#include "core/foundation/ui/Joystick.h"
#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <string>

class UIJoyPart : public UISystemBase<UIJoyPart>, public JoystickTuningTarget {
public:
    SB_COMPONENT_DERIVED_EMPTY(UIJoyPart, UISystemBase<UIJoyPart>)
    std::string TypeName() const override { return "UIJoyPart"; }

    Joystick* MyJoy() const { return MyJoy_.Get(); }
    engine::Mask* MyJoyMask() const { return MyJoyMask_.Get(); }
    engine::RectTransform* BackGround() const { return BackGround_.Get(); }

    // The background's width becomes `fWidth`; its height stays.
    void SetMyJoyMaskWidth(float fWidth);
    // The joystick tuning's change, handed on by the save layer once it has stored it.
    void SetJoyMask(bool _bUseMask, float _fWidth) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSaveDataLoadFinish2Init();
    void HideJoystick();

    engine::Ref<Joystick> MyJoy_;
    engine::Ref<engine::Mask> MyJoyMask_;
    engine::Ref<engine::RectTransform> BackGround_;
};
