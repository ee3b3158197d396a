// The main character with its states (the shipped controller under its animator helper) on the ground,
// and the UI root with a shown joystick whose axes a test sets directly; the real frame loop with one
// physics step a frame.
#pragma once

#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/RegisterGameLayerComponents.h"
#include "game/player/InputControlerMain.h"
#include "game/player/TestManager.h"
#include "game/player/states/MainPlayerStateBehaivorBase.h"
#include "tests/game/player/CharacterRig.h"
#include "tests/game/player/JoystickRig.h"

#include <gtest/gtest.h>

#include <string>

namespace states_test {

using MRAS = PublicConst::MAIN_ROLE_ANI_STATE;
constexpr float kStep = 0.02f;

class CharacterStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameLayerComponents();
        character_rig::NameLayers();
        character_rig::Ground();
        engine::GameObject* root = engine::GameObject::Create("UIRoot");
        engine::GameObject::Create("UICamera", root->transform())->AddComponent<engine::Camera>();
        joystick_ = joystick_test::JoystickRig::Make(root->transform());
        engine::GameObject::Create("UIFunction", root->transform())->AddComponent<UIFunctionManager>();
        rig = character_rig::Build({0.0f, 0.0f, 0.0f}, true, true);
        rt.Step();
        rig.go->GetComponent<InputControlerMain>()->SetJoyStickEnable(true);
    }
    void TearDown() override {
        TestManager::TESTKEY = false;
        TestManager::TEST_MOVE_FOR_MC = 0.0f;
    }

    // The joystick's sideways axis, as a held finger leaves it.
    void Joy(float _fX) { joystick_.joystick->input = {_fX, 0.0f}; }
    // Straight into the state (no fade) and one frame in it.
    void Enter(const std::string& _kState) {
        rig.states->CrossFade2DstState(_kState, 0.0f, 0.0f, 0);
        rt.Step();
    }
    std::string Current() const { return Animator().GetCurrentAnimatorStateInfo().name; }
    engine::Animator& Animator() const { return *rig.states->MyAnimator(); }
    template <class T = MainPlayerStateBehaivorBase>
    T* Script(const std::string& _kState) const {
        return dynamic_cast<T*>(rig.states->FindRoleStateBehaviourBaseByName(_kState));
    }
    bool XOpen() const { return rig.x->ControlerActivated(); }
    bool XLeft() const { return rig.x->CurrentDir().x < 0.0f; }
    float RunBlend() const { return rig.states->GetAnimatorStateParemeter_f("fRunBlend"); }

    engine::HeadlessRuntime rt{kStep};
    character_rig::Rig rig;

private:
    joystick_test::JoystickRig joystick_;
};

}  // namespace states_test
