// The character's terrain frame steps through the real frame loop: the joystick's sideways speed curve
// A·x² + B·x + C from a drag on the real joystick, from the tuning values or the loaded save, and the
// speed-up and slow-down zones on "SChecker" with their time-scale requests.
#include "core/app/ClientApp.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/render/Camera.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/player/JoystickTouch.h"
#include "tests/game/player/TerrainRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using joystick_test::kCentre;

constexpr float kPreset = 12.0f;  // the sideways controller's authored preset

// ---- Joystick speed curve ----------------------------------------------------------------------------

struct Curve {
    bool rule;
    float a, b, c;
};

struct JoySpeedCase {
    std::string name;
    std::optional<Curve> tuning;  // the PublicConst of the scene, none without one
    std::optional<Curve> save;    // the loaded save's, none while no save is loaded
    float centre;                 // the preset with the stick at rest
    float dragX;                  // pixels from the centre; the background's radius is 350
    float speed;
    friend void PrintTo(const JoySpeedCase& c, std::ostream* os) { *os << c.name; }
};

class TerrainJoySpeed : public save_file_test::SaveDirFixture,
                        public ::testing::WithParamInterface<JoySpeedCase> {
protected:
    std::unique_ptr<engine::HeadlessRuntime> rt = std::make_unique<engine::HeadlessRuntime>(0.02);
};

TEST_P(TerrainJoySpeed, shouldSetTheSidewaysPresetFromTheJoysticksDeflection) {
    const JoySpeedCase& c = GetParam();
    terrain_rig::NameLayers();
    character_rig::Ground();
    if (c.tuning) {
        auto* k = engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
        k->bJoyUseDynamicalSpeedRule = c.tuning->rule;
        k->fJoySpeedControler_A = c.tuning->a;
        k->fJoySpeedControler_B = c.tuning->b;
        k->fJoySpeedControler_C = c.tuning->c;
    }
    if (c.save) {
        auto* save = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
        save->LoadGameSaveData();
        ASSERT_TRUE(save->LoadFinished());
        cGameSaveData& data = *save->MyGameSaveData();
        data.bJoyUseDynamicalSpeedRule = c.save->rule;
        data.fJoySpeedControler_A = c.save->a;
        data.fJoySpeedControler_B = c.save->b;
        data.fJoySpeedControler_C = c.save->c;
    }
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    engine::GameObject::Create("UICamera", root->transform())->AddComponent<engine::Camera>();
    joystick_test::JoystickRig::Make(root->transform());
    engine::GameObject::Create("UIFunction", root->transform())->AddComponent<UIFunctionManager>();
    character_rig::Rig rig = character_rig::Build();
    rt->Step();
    UIFunctionManager::kInstance()->OnClickStart();  // the start key shows the joystick
    rt->Step();
    EXPECT_FLOAT_EQ(rig.x->fSpeedPreSet, c.centre) << "at the centre";

    joystick_test::Touch drag;
    drag.Down(0, kCentre);
    drag.Moves(1, kCentre, {c.dragX / 10.0f, 0}, 10);
    for (const auto& s : drag.steps) {
        engine::UiSystem::Get().QueuePointer(s.action, s.position, s.frame);
    }
    rt->Step(drag.LastFrame() + 2);
    EXPECT_NEAR(rig.x->fSpeedPreSet, c.speed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerrainJoySpeed,
    ::testing::ValuesIn(std::vector<JoySpeedCase>{
        // The defaults (0, 24, 2): 2 at the centre, 26 at full deflection.
        {"defaultsHalfRight", Curve{true, 0, 24, 2}, {}, 2, 175, 14},
        {"defaultsThreeQuartersLeft", Curve{true, 0, 24, 2}, {}, 2, -262.5f, 20},
        {"defaultsPastTheRimIsFull", Curve{true, 0, 24, 2}, {}, 2, 600, 26},
        {"aQuadraticTerm", Curve{true, 8, 10, 1}, {}, 1, 175, 8},
        {"ruleOffKeepsThePreset", Curve{false, 0, 24, 2}, {}, kPreset, 175, kPreset},
        {"noTuningKeepsThePreset", {}, {}, kPreset, 175, kPreset},
        {"theLoadedSavesCurveWins", Curve{false, 0, 24, 2}, Curve{true, 0, 4, 3}, 3, 175, 5},
        {"theLoadedSavesRuleOffWins", Curve{true, 0, 24, 2}, Curve{false, 0, 4, 3}, kPreset, 175, kPreset},
    }),
    [](const auto& info) { return info.param.name; });

// ---- Speed zones ------------------------------------------------------------------------------------------

class TerrainZones : public ::testing::Test {
protected:
    void SetUp() override {
        terrain_rig::NameLayers();
        character_rig::Ground();
        app = engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
    }
    // A character at the origin, standing still, and a zone whose near face is `ahead` in front of it.
    character_rig::Rig Facing(const char* tag, float ahead) {
        terrain_rig::Checker(tag, {0, 1, ahead + 0.5f}, {6, 2, 1}, terrain_rig::kSCheckerLayer);
        character_rig::Rig rig = character_rig::Build();
        return rig;
    }
    static float Scale() { return ClientApp::CurrentGameTimeScale(); }

    engine::HeadlessRuntime rt{0.02};
    ClientApp* app = nullptr;
};

struct ZoneCase {
    std::string name;
    const char* tag;
    float ahead;
    bool bulletTime;
    float scale;  // the time scale after the first frame
    friend void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }
};

class TerrainZone : public TerrainZones, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(TerrainZone, shouldScaleTheGameTimeForThreeSecondsOnAZoneAhead) {
    const ZoneCase& c = GetParam();
    Facing(c.tag, c.ahead);
    if (c.bulletTime) {
        EventManager::Call(EventDefine::E_BulletTimeTriggered(true));
    }
    rt.Step(2);
    EXPECT_FLOAT_EQ(Scale(), c.scale);
    if (c.bulletTime) {
        EventManager::Call(EventDefine::E_BulletTimeTriggered(false));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TerrainZone,
                         ::testing::ValuesIn(std::vector<ZoneCase>{
                             {"speedUpWithinTheRay", "SCheckerTimeScaleAddBy", 0.7f, false, 2.0f},
                             {"slowDownWithinTheRay", "SCheckerTimeScaleSubBy", 0.7f, false, 0.125f},
                             {"pastTheRay", "SCheckerTimeScaleAddBy", 0.8f, false, 1.0f},
                             {"notInBulletTime", "SCheckerTimeScaleAddBy", 0.7f, true, 1.0f},
                             {"aGroundCheckerTagIsNoZone", "CheckerGround", 0.7f, false, 1.0f},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(TerrainZones, shouldFireAZoneAgainOnlyOnceItsRequestHasGone) {
    character_rig::Rig rig = Facing("SCheckerTimeScaleAddBy", 0.7f);
    rt.Step(2);
    const std::int32_t first = rig.body->iAddByTimeAddjustmentSID;
    ASSERT_NE(first, 0);
    EXPECT_EQ(app->kAllBy.size(), 1u);
    // The ray now reaches 1.5 (0.75 × the time scale 2).
    EXPECT_FLOAT_EQ(rig.body->TimeTriggerCheckerCheckBaseDistance(), 1.5f);
    rt.Step(100);  // two seconds of real time, still in front of the zone
    EXPECT_EQ(app->kAllBy.size(), 1u);
    EXPECT_EQ(rig.body->iAddByTimeAddjustmentSID, first);
    rt.Step(60);  // past three seconds: the request goes, and the zone still ahead fires again
    EXPECT_NE(rig.body->iAddByTimeAddjustmentSID, 0);
    EXPECT_NE(rig.body->iAddByTimeAddjustmentSID, first);
    EXPECT_EQ(app->kAllBy.size(), 1u);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(TerrainZones, shouldTakeASpeedUpBeforeASlowDownInTheSameFrame) {
    terrain_rig::Checker("SCheckerTimeScaleSubBy", {0, 1, 0.9f}, {6, 2, 1}, terrain_rig::kSCheckerLayer);
    character_rig::Rig rig = Facing("SCheckerTimeScaleAddBy", 0.5f);
    rt.Step();
    EXPECT_NE(rig.body->iAddByTimeAddjustmentSID, 0);
    EXPECT_EQ(rig.body->iSubByTimeAddjustmentSID, 0) << "a speed-up ends the step";
    rt.Step();
    EXPECT_NE(rig.body->iSubByTimeAddjustmentSID, 0) << "the next frame takes the slow-down";
    EXPECT_FLOAT_EQ(Scale(), 0.25f);
}

}  // namespace
