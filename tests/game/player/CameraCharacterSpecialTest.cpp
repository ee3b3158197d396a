/*
 * Sends level-load events and checks that the camera's object follows them, being shown for scenes
 * 1 and 2 and hidden for 3 and 4. A counting behaviour on the same object tells a real change of
 * state from a repeated request. The event must still arrive while the object is hidden, since
 * scene 2 has to bring it back.
 */
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/scene/CameraCharacterSpecial.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

// Counts how often its object is shown.
class EnableCounter : public engine::Behaviour {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

TEST(CameraCharacterSpecial, shouldShowItselfForLobbyScenesOnlyAndOnlyWhenThatChangesItsState) {
    engine::HeadlessRuntime rt;
    engine::GameObject* holder = engine::GameObject::Create("CharacterCamera");
    auto* camera = holder->AddComponent<engine::Camera>();
    auto* counter = holder->AddComponent<EnableCounter>();
    auto* special = holder->AddComponent<CameraCharacterSpecial>();
    EXPECT_EQ(CameraCharacterSpecial::kInstance(), special);
    EXPECT_EQ(special->MyCamera.Get(), camera);

    struct Case {
        int scene;
        bool shown;
        int enables;
    };
    for (const Case& c :
         {Case{1, true, 1}, Case{4, false, 1}, Case{3, false, 1}, Case{2, true, 2}, Case{1, true, 2}}) {
        EventManager::Call(EventDefine::E_StartedLoadGameLevel(c.scene));
        EXPECT_EQ(holder->ActiveSelf(), c.shown) << c.scene;
        EXPECT_EQ(counter->enables, c.enables) << c.scene;
    }

    // The instance and the listener count are read only after a step, once the destruction has
    // been carried out.
    engine::Destroy(holder);
    rt.Step();
    EXPECT_EQ(CameraCharacterSpecial::kInstance(), nullptr);
    EXPECT_EQ(EventManager::ListenerCount<EventDefine::E_StartedLoadGameLevel>(), 0u);
}

}  // namespace
