/*
 * Links the on-screen joystick with the character in two ways. Gestures are pushed: Start binds
 * the joystick's callbacks to the virtual slots, which raise bus events. Axes are pulled: each
 * query looks the joystick up again through MyJoyStick, so nothing is cached and a joystick that
 * appears or goes later is noticed, while the callbacks are bound just once, in Start.
 */
#include "game/player/InputControlerJoySticks.h"

#include "core/events/EventDefineApp.h"
#include "core/foundation/ui/Joystick.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

Joystick* InputControlerJoySticks::MyJoyStick() {
    UIFunctionManager* ui = UIFunctionManager::kInstance();
    return ui ? ui->kMyJoyStick.Get() : nullptr;
}

void InputControlerJoySticks::Start() {
    Joystick* joystick = MyJoyStick();
    if (!joystick) {
        engine::Log::Warning("InputControlerJoySticks {}: no joystick to bind", Name());
        return;
    }
    // The joystick may outlive this controller: its callbacks hold it weakly and go quiet once it has gone.
    const engine::Ref<InputControlerJoySticks> self(this);
    // The lambda calls the slot through the object, so a derived override receives the click.
    joystick->kClickCallBack = [self](engine::Vec2 p) {
        if (InputControlerJoySticks* c = self.Get()) {
            c->OnJoyClicked(p);
        }
    };
    joystick->kFunSlash = [self](engine::Vec2 v) {
        if (InputControlerJoySticks* c = self.Get()) {
            c->OnJoySlashed(v);
        }
    };
}

void InputControlerJoySticks::OnJoyClicked(engine::Vec2 _kScreenPos) {
    EventManager::Call(EventDefine::E_JoyClicked(_kScreenPos));
}

void InputControlerJoySticks::OnJoySlashed(engine::Vec2 _kDltPostion) {
    EventManager::Call(EventDefine::E_JoySlashScreen(_kDltPostion));
}

bool InputControlerJoySticks::IfJoySticksActivated() const {
    Joystick* joystick = MyJoyStick();
    // Hierarchy state also counts hidden parents, so SetJoyStickEnable(true) alone does not make
    // this true while a parent is off.
    return joystick && joystick->gameObject()->ActiveInHierarchy();
}

bool InputControlerJoySticks::IfXWork() const {
    // GetXInput answers for a hidden joystick too, so the activity test keeps a leftover axis
    // value from steering. The limit works on size alone: 0.0005 is ignored, while -0.3 counts and
    // IfXWorkLeft then reads its sign.
    return IfJoySticksActivated() && std::abs(GetXInput()) >= kAxisWorkMin;
}

bool InputControlerJoySticks::IfYWork() const {
    return IfJoySticksActivated() && std::abs(GetYInput()) >= kAxisWorkMin;
}

bool InputControlerJoySticks::IfCouldUseJoySticksCurrentData() const {
    return IfJoySticksActivated() && (IfXWork() || IfYWork());
}

float InputControlerJoySticks::GetXInput() const {
    Joystick* joystick = MyJoyStick();
    return joystick ? joystick->Horizontal() : 0.0f;
}

float InputControlerJoySticks::GetYInput() const {
    Joystick* joystick = MyJoyStick();
    return joystick ? joystick->Vertical() : 0.0f;
}

bool InputControlerJoySticks::IfXWorkLeft() const {
    return IfXWork() && GetXInput() < 0;
}

bool InputControlerJoySticks::IfXWorkRight() const {
    return IfXWork() && GetXInput() > 0;
}

bool InputControlerJoySticks::IfYWorkUp() const {
    return IfYWork() && GetYInput() > 0;
}

bool InputControlerJoySticks::IfYWorkDown() const {
    return IfYWork() && GetYInput() < 0;
}

void InputControlerJoySticks::SetJoyStickEnable(bool _bEnable) {
    if (Joystick* joystick = MyJoyStick()) {
        joystick->gameObject()->SetActive(_bEnable);
    }
}
