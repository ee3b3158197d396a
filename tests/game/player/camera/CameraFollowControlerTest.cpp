// The main camera's controller: it becomes the scene's main camera, takes the field of view from the
// tuning panel, and plays shakes from the preset list: at once for a bomb, on the next melee hit for a
// melee strike, then back to rest; presets that are missing or of no shake play nothing.
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/camera/CameraFollowControler.h"
#include "game/player/camera/CameraShake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vec3;
using SHAKE = PublicConstTypes::SHAKE_TYPE;
using KIND = PublicConstTypes::CAMERA_SHAKE_TYPE;

ShakeData Preset(KIND name, SHAKE type, float time, const Vec3& strength) {
    ShakeData d;
    d.nAME = name;
    d.tYPE = type;
    d.shakeTime = time;
    d.shakeTra = strength;
    d.shakeFrequency = 20;
    return d;
}

// The app object, the preset list and the main camera under a rig, shakes switched on.
class CameraShakes : public ::testing::Test {
protected:
    // The order of the presets matters: tests rely on BOMB_SHAKE_CAMERA_2 being at index 4 with no
    // shake, ahead of its duplicate. No step is run here, so a test can still look at the state
    // before the first frame.
    void SetUp() override {
        app = engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
        shakes = engine::GameObject::Create("Shakes")->AddComponent<CameraShake>();
        shakes->shakeDatas = {
            Preset(KIND::PLAYER_CLOSE_COMBAT_ONE, SHAKE::SHAKE_POSTION, 0.2f, {0.3f, 0, 0}),
            Preset(KIND::PLAYER_CLOSE_COMBAT_TWO, SHAKE::SHAKE_POSTION, 0.3f, {0.4f, 0, 0}),
            Preset(KIND::PLAYER_CLOSE_COMBAT_THREE, SHAKE::SHAKE_POSTION, 0.4f, {0, 0.5f, 0}),
            Preset(KIND::BOMB_SHAKE_CAMERA_1, SHAKE::SHAKE_ROTATION, 0.5f, {0, 0, 6.0f}),
            Preset(KIND::BOMB_SHAKE_CAMERA_2, SHAKE::SHAKE_NONE, 0.5f, {1, 1, 1}),
            Preset(KIND::BOMB_SHAKE_CAMERA_2, SHAKE::SHAKE_POSTION, 0.5f, {1, 1, 1}),  // never reached
        };
        rig = engine::GameObject::Create("CameraRig");
        rig->transform()->SetPosition({3, 5, -8});
        // The camera hangs under the rig with no local offset, so its local position and rotation
        // show the shake alone, wherever the rig stands.
        engine::GameObject* holder = engine::GameObject::Create("MainCamera", rig->transform());
        camera = holder->AddComponent<engine::Camera>();
        // Must come before the controller is added, since the controller is expected to hold this
        // value as soon as it is made.
        camera->SetFieldOfView(42.0f);
        controler = holder->AddComponent<CameraFollowControler>();
        controler->bUseCamaeraShake = true;
    }
    engine::Transform* Cam() const { return camera->transform(); }
    // With `now` true the preset plays at once; with false it is only stored as the pending shake,
    // which a later melee hit plays.
    static void Shake(KIND kind, bool now) { EventManager::Call(EventDefine::E_Shake(kind, now)); }
    // The list of objects hit is empty but not null; the event alone is enough to set off the
    // pending shake.
    static void MeleeHitOnStuff() {
        EventManager::Call(EventDefine::E_StuffObjBeAttackedByMainSlashAttack(
            std::make_shared<std::vector<engine::Ref<SceneStuffObjBase>>>()));
    }
    static void EnemyContact() { EventManager::Call(EventDefine::E_EnemyGetCloseHurtPlayer({})); }
    // The largest offset per axis of the camera's local position (or euler angles) over `seconds`.
    Vec3 Sweep(double seconds, bool rotation = false) {
        // Keeps the peak of each axis by itself, so the result may mix values from different
        // frames and says nothing about direction.
        Vec3 most{0, 0, 0};
        // Counts frames at the runtime's 1/60 s step: 0.5 s gives 30 steps. A change to the step
        // in `rt` must be matched here.
        for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
            rt.Step();
            Vec3 v = rotation ? Cam()->LocalEulerAngles() : Cam()->LocalPosition();
            for (int i = 0; i < 3; ++i) {
                // Folds angles above 180 to their negative form: 354 becomes -6 and counts as 6.
                // Otherwise a slight negative turn would read as nearly 360. The position offsets
                // used here are far too small to be affected.
                float a = v[i] > 180.0f ? v[i] - 360.0f : v[i];
                most[i] = std::max(most[i], std::fabs(a));
            }
        }
        return most;
    }
    // Uses tolerances because the way back to rest may leave small rounding errors.
    void ExpectAtRest() const {
        EXPECT_NEAR(glm::length(Cam()->LocalPosition()), 0.0f, 1e-4f);
        EXPECT_NEAR(engine::math::Angle(Cam()->LocalRotation(), engine::math::kIdentity), 0.0f, 1e-2f);
    }

    engine::HeadlessRuntime rt{1.0 / 60.0, 11};
    ClientApp* app = nullptr;
    CameraShake* shakes = nullptr;
    engine::GameObject* rig = nullptr;
    engine::Camera* camera = nullptr;
    CameraFollowControler* controler = nullptr;
};

TEST_F(CameraShakes, shouldBecomeTheScenesMainCameraAndTakeOnlyTheFieldOfViewFromTheTuningPanel) {
    EXPECT_FLOAT_EQ(controler->fov, 42.0f) << "the camera's own when made";
    rt.Step();
    EXPECT_EQ(app->kSceneMainCamera.Get(), camera);
    EXPECT_EQ(controler->kMyCamera.Get(), camera);
    EventManager::Call(EventDefine::E_CameraAdjustment(4.0f, 9.0f, 2.0f, 51.0f));
    EXPECT_FLOAT_EQ(controler->fov, 51.0f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 51.0f);
    // The first three values of the adjustment, 4, 9 and 2, must leave the rig where it was.
    EXPECT_EQ(rig->transform()->Position(), (Vec3{3, 5, -8})) << "placing is the rig's";
}

TEST_F(CameraShakes, shouldLookUpTheFirstPresetOfATypeAndKeepTheFirstListAsTheInstance) {
    EXPECT_EQ(CameraShake::instance(), shakes);
    // Comparing addresses proves both that index 4 wins over the duplicate at index 5 and that the
    // lookup returns the list's own entry, not a copy.
    EXPECT_EQ(shakes->GetShakeData(KIND::BOMB_SHAKE_CAMERA_2), &shakes->shakeDatas[4]);
    EXPECT_EQ(shakes->GetShakeData(KIND::BOMB_SHAKE_CAMERA_5), nullptr);
    engine::GameObject* second = engine::GameObject::Create("MoreShakes");
    second->AddComponent<CameraShake>();
    EXPECT_EQ(CameraShake::instance(), shakes) << "a later list does not replace it";
    engine::Destroy(shakes->gameObject());
    rt.Step();
    // The second list is still alive, but the role of instance does not pass to it.
    EXPECT_EQ(CameraShake::instance(), nullptr);
}

TEST_F(CameraShakes, shouldPlayABombShakeAtOnceAndReturnToRestWithoutTouchingThePendingMeleeShake) {
    rt.Step();
    Shake(KIND::BOMB_SHAKE_CAMERA_1, true);
    // The bomb preset is a rotation of 0.5 s, so storing it as pending would change both this type
    // and the 1.0 s checked next, which are the controller's starting values.
    EXPECT_EQ(controler->shakeTape, SHAKE::SHAKE_POSTION) << "the pending melee shake is untouched";
    EXPECT_FLOAT_EQ(controler->shakeTime, 1.0f);
    const Vec3 most = Sweep(0.5, true);
    EXPECT_GT(most.z, 1.0f) << "the rotation shake turns about Z";
    // The preset's strength on Z is 6, so the turn must stay within it, with a small margin for
    // rounding.
    EXPECT_LT(most.z, 6.0f + 1e-3f);
    EXPECT_NEAR(most.x, 0.0f, 1e-3f);
    // The sweep has already covered the preset's 0.5 s; this leaves time for the return before
    // rest is checked.
    rt.RunFor(2.1);
    ExpectAtRest();
    EXPECT_FALSE(controler->sequence.IsActive()) << "the shake and its return are over";
}

TEST_F(CameraShakes, shouldPlayThePendingMeleeShakeOfTheLastStrikeOnEachMeleeHit) {
    rt.Step();
    Shake(KIND::PLAYER_CLOSE_COMBAT_TWO, false);
    // The second strike replaces the first before any hit, so the 0.4 s and the Y strength of 0.5
    // checked below belong to preset THREE.
    Shake(KIND::PLAYER_CLOSE_COMBAT_THREE, false);
    EXPECT_FALSE(controler->sequence.IsActive()) << "a strike only sets the pending shake";
    EXPECT_FLOAT_EQ(controler->shakeTime, 0.4f);
    EXPECT_EQ(controler->shakeTra, (Vec3{0, 0.5f, 0}));

    MeleeHitOnStuff();
    Vec3 most = Sweep(0.4);
    EXPECT_GT(most.y, 0.1f) << "the step-3 preset shakes in Y";
    // Preset TWO moves only in X, so any X offset would show that the replaced strike was played
    // or mixed in.
    EXPECT_NEAR(most.x, 0.0f, 1e-4f) << "not the step-2 preset";
    rt.RunFor(2.1);
    ExpectAtRest();

    // No new strike is sent, so movement here proves that the first hit did not use up the pending
    // shake, and that enemy contact plays it as well.
    EnemyContact();
    most = Sweep(0.4);
    EXPECT_GT(most.y, 0.1f) << "the pending shake stays for later hits";
    rt.RunFor(2.1);
    ExpectAtRest();
}

TEST_F(CameraShakes, shouldPlayNothingForAMissingPresetAPresetOfNoShakeOrWithShakesSwitchedOff) {
    rt.Step();
    Shake(KIND::BOMB_SHAKE_CAMERA_5, true);
    Shake(KIND::BOMB_SHAKE_CAMERA_5, false);
    EXPECT_FLOAT_EQ(controler->shakeTime, 1.0f) << "a missing preset leaves the pending shake";
    Shake(KIND::BOMB_SHAKE_CAMERA_2, true);
    EXPECT_FALSE(controler->sequence.IsActive()) << "the first preset of the type is of no shake";
    // Unlike a missing preset, one that exists with no shake is stored and replaces the pending
    // shake, so the melee hit after it plays nothing.
    Shake(KIND::BOMB_SHAKE_CAMERA_2, false);
    EXPECT_EQ(controler->shakeTape, SHAKE::SHAKE_NONE);
    MeleeHitOnStuff();
    EXPECT_FALSE(controler->sequence.IsActive());

    controler->bUseCamaeraShake = false;
    // This preset shakes the position, so if it were stored the type would no longer be
    // SHAKE_NONE.
    Shake(KIND::PLAYER_CLOSE_COMBAT_ONE, false);
    EXPECT_EQ(controler->shakeTape, SHAKE::SHAKE_NONE) << "switched off: not even stored";
    Shake(KIND::BOMB_SHAKE_CAMERA_1, true);
    EnemyContact();
    EXPECT_FALSE(controler->sequence.IsActive());
    // Exact equality is meant: with nothing played, the camera's local position is never moved
    // from zero.
    EXPECT_EQ(Sweep(0.3), (Vec3{0, 0, 0}));
}

TEST_F(CameraShakes, shouldStopShakingAndListeningWhenTheCameraGoes) {
    rt.Step();
    Shake(KIND::BOMB_SHAKE_CAMERA_1, true);
    // One frame puts the 0.5 s shake under way, so the camera is destroyed in the middle of it.
    rt.Step();
    engine::Destroy(camera->gameObject());
    // Runs for the whole length of the shake, so a sequence that outlived its camera would have
    // frames in which to act on it.
    rt.RunFor(0.5);
    EXPECT_EQ(CameraFollowControler::kInstance(), nullptr);
    // These are the four events the tests send to the controller. A count of zero for each shows
    // that it removed its listeners, so later calls cannot reach a destroyed object.
    EXPECT_EQ(EventManager::ListenerCount<EventDefine::E_Shake>(), 0u);
    EXPECT_EQ(EventManager::ListenerCount<EventDefine::E_CameraAdjustment>(), 0u);
    EXPECT_EQ(EventManager::ListenerCount<EventDefine::E_StuffObjBeAttackedByMainSlashAttack>(), 0u);
    EXPECT_EQ(EventManager::ListenerCount<EventDefine::E_EnemyGetCloseHurtPlayer>(), 0u);
}

}  // namespace
