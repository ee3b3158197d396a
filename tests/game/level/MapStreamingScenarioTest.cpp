// The shipped follow-up patterns and background streamed along a run through the real map loader and
// scene manager: each pattern is placed once, ahead of the character, at the end of the one before; each
// is dropped and destroyed once the character is well past it; the background strip keeps ahead and
// stays short. And a fall into a pattern's gap ends on one of the pattern's reborn points.
#include "core/app/GameSceneManager.h"
#include "core/app/SceneMapResLoadHelper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/content/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/level/MapBackGroundCharger.h"
#include "game/player/MainPlayerLogicView.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"
#include "tests/game/level/MapRunRig.h"
#include "tests/game/player/CharacterRig.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using engine::Vec3;
using namespace EventDefine;

constexpr float kPatternLength = 120.0f;  // every shipped follow-up ends 120 after its start

// The map loader, the scene manager and the map root beside the run's character.
class MapStreaming : public map_run_rig::MapRun {
protected:
    MapStreaming() : MapRun(1.0 / 30.0) {}
    void SetUp() override {
        MapRun::SetUp();
        mapRoot = engine::GameObject::Create("MapRoot");
        mapRoot->SetTag("MapRoot");
        scenes = engine::GameObject::Create("GameManagers")->AddComponent<GameSceneManager>();
        scenes->CurrentSceneIndex = 3;
        engine::GameObject::Create("MapLoader")->AddComponent<SceneMapResLoadHelper>();
        rt.Step();
        EventManager::Call(
            E_AnnounceLevelMapResBeforeFight("PatternCollections/MAP_F_01", "MapBGSection", 0));
        rt.Step();
        ASSERT_EQ(scenes->kAllMapPattern.size(), 1u) << "the first pattern, collected";
    }
    // The pattern sections under the map root by start z (the background object aside).
    std::map<float, std::string> Patterns() const {
        std::map<float, std::string> out;
        for (const engine::Transform* c : mapRoot->transform()->Children()) {
            if (c->gameObject()->GetComponentInChildren<MapPatternBase>()) {
                out.emplace(c->Position().z, c->gameObject()->Name());
            }
        }
        return out;
    }
    const MapBackGroundCharger* Background() const {
        return mapRoot->transform()->Find("MapBGSection")->gameObject()->GetComponent<MapBackGroundCharger>();
    }

    MainPlayerLogicView view;
    UpwardLink<MainPlayerView>::Scoped link{&view};
    engine::GameObject* mapRoot = nullptr;
    GameSceneManager* scenes = nullptr;
};

TEST_F(MapStreaming, shouldPlaceEachPatternOnceAheadAndDropItWellBehind) {
    engine::LogCapture log(false);
    std::map<std::string, float> placed;     // every pattern section seen, by name: its start
    std::map<std::string, float> goneAt;     // the character's z when it went
    std::set<std::string> live{"MAP_F_01"};  // the first, as the loader named it
    placed["MAP_F_01"] = 0.0f;
    bool offeredEnemyPoints = false;
    const float speed = 30.0f;  // units a second: one a frame
    for (float z = 0.0f; z < 900.0f; z += speed / 30.0f) {
        HeroAt(z);
        rt.Step();
        const std::map<float, std::string> now = Patterns();
        std::set<std::string> names;
        for (const auto& [start, name] : now) {
            names.insert(name);
            if (!placed.contains(name)) {
                placed[name] = start;
                EXPECT_GE(start - z, 60.0f) << name << " placed ahead of the character";
            }
        }
        for (const std::string& name : live) {
            if (!names.contains(name)) {
                goneAt[name] = z;
            }
        }
        live = names;
        // Something to run on under the character all along.
        EXPECT_TRUE(std::any_of(now.begin(), now.end(),
                                [z](const auto& p) { return p.first <= z && z < p.first + kPatternLength; }))
            << "at " << z;
        offeredEnemyPoints =
            offeredEnemyPoints || !scenes->FindAllEnemyRebornPointPosZCompared2MainPlayer(40, 80).empty();
    }
    // One after the other, each at the end of the one before, numbered in turn.
    ASSERT_GE(placed.size(), 7u);
    std::map<float, std::string> byStart;
    for (const auto& [name, start] : placed) {
        EXPECT_TRUE(byStart.emplace(start, name).second) << "two patterns at " << start;
    }
    float expected = 0.0f;
    int number = 0;
    for (const auto& [start, name] : byStart) {
        EXPECT_FLOAT_EQ(start, expected) << name;
        expected += kPatternLength;
        if (number > 0) {
            EXPECT_EQ(name.substr(name.rfind('_') + 1), std::to_string(number)) << "numbered in turn";
        }
        ++number;
    }
    // Dropped 40 past its end and gone 3 s (90 units) later; each announced once.
    for (const auto& [name, z] : goneAt) {
        EXPECT_GT(z, placed[name] + kPatternLength + 40.0f + 85.0f) << name;
    }
    EXPECT_GE(goneAt.size(), 4u);
    std::set<std::int32_t> once(invalid.begin(), invalid.end());
    EXPECT_EQ(once.size(), invalid.size()) << "no pattern announced twice";
    EXPECT_GE(invalid.size(), goneAt.size());
    EXPECT_TRUE(offeredEnemyPoints) << "enemy born points 40 to 80 ahead at some time";
    const Vec3 rescue = scenes->FindNeanestRebornPoint(hero->MyLogicPostion());
    EXPECT_LT(std::abs(rescue.z - hero->MyLogicPostion().z), kPatternLength) << "points of the live patterns";
    // The run starts on a follow-up pattern, which has no born point for the character (the level's
    // first patterns have one).
    for (const std::string& e : Errors(log)) {
        EXPECT_EQ(e, "没有找到主角色的出生地点~");
    }
}

TEST_F(MapStreaming, shouldKeepTheBackgroundAheadOfTheCharacterAndShort) {
    std::set<std::string> seen;
    for (float z = 0.0f; z < 900.0f; z += 1.0f) {
        HeroAt(z);
        rt.Step();
        const MapBackGroundCharger* bg = Background();
        ASSERT_FALSE(bg->UsingBG().empty());
        if (z >= 30.0f) {  // the first passes lay the strip down
            EXPECT_GE(bg->UsingBG().back()->MyFurestPosZ() - z, 100.0f) << "at " << z;
        }
        EXPECT_LE(bg->UsingBG().size(), 4u);
        EXPECT_LE(bg->UsingBG().front()->MyFurestPosZ(), z + 200.0f);
        EXPECT_GE(bg->UsingBG().front()->MyFurestPosZ() + 30.0f + 3.0f, z) << "left behind ones go";
        for (const auto& segment : bg->UsingBG()) {
            seen.insert(segment->UsingUnit()->Name());
        }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), Background()->iCreateCounter) << "never one made twice";
    EXPECT_GE(seen.size(), 10u);
}

// The full character over a follow-up pattern with a gap: caught by the floor below, it is put back on
// the pattern's reborn point nearest to where it was caught.
class MapFallRescue : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::LayerList::Apply(rt.GetEngine().Layers());
        engine::LogCapture quiet(false);
        engine::GameObject* app = engine::GameObject::Create("ClientApp");
        app->SetTag("AppSection");
        app->AddComponent<ClientApp>();
        scenes = engine::GameObject::Create("GameManagers")->AddComponent<GameSceneManager>();
        engine::GameObject::Create("MapLoader")->AddComponent<SceneMapResLoadHelper>();
        engine::GameObject::Create("MapRoot")->SetTag("MapRoot");
        {
            engine::Engine::DeferActivation defer;
            rig = character_rig::Build({0, 0, 5}, true, true);
            auto* capsule = rig.go->AddComponent<engine::CapsuleCollider>();
            capsule->SetCenter({0, 0.9f, 0});
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.8f);
        }
        rt.Step();
        EventManager::Call(
            E_AnnounceLevelMapResBeforeFight("PatternCollections/MAP_C_01", "MapBGSection", 0));
        rt.Step();
    }

    engine::ScopedAssetsRoot root{SWIFTBLADE_ASSETS_DIR};
    engine::HeadlessRuntime rt{0.02};
    character_rig::Rig rig;
    GameSceneManager* scenes = nullptr;
};

TEST_F(MapFallRescue, shouldPutTheCaughtCharacterOnThePatternsNearestRebornPoint) {
    ASSERT_EQ(scenes->kAllMapPattern.size(), 1u);
    MapPatternBase* pattern = scenes->kAllMapPattern.front().Get();
    const std::vector<Vec3> points = pattern->GetMyAllMainRebornPoints();
    ASSERT_EQ(points.size(), 8u) << "two ground units";
    EXPECT_EQ(scenes->kCurrentMainAllRebornPoints, points) << "gathered by the scene manager";

    // In the gap between z = 50 and 56, just above the catch floor (its top at y = -19.5).
    rig.states->CrossFade2DstState("FALL", 0.0f, 0.0f, 0);
    rt.Step();
    const Vec3 caught{0, -19.25f, 53};
    rig.go->transform()->SetPosition(caught);
    rig.body->SetOnGround(false);
    rt.Step();
    const Vec3 at = rig.body->CurrentPos();
    const auto nearest = std::min_element(points.begin(), points.end(), [&](const Vec3& a, const Vec3& b) {
        return glm::distance(a, caught) < glm::distance(b, caught);
    });
    EXPECT_NEAR(at.z, nearest->z, 0.1f);
    EXPECT_NEAR(at.x, nearest->x, 0.1f);
    EXPECT_NEAR(at.y, nearest->y, 0.1f) << "one above the ground";
    EXPECT_LT(at.z, 50.0f) << "before the gap, on the first ground unit";
    rt.Step(60);
    EXPECT_NEAR(rig.body->CurrentPos().y, 0.0f, 0.05f) << "down on the ground";
}

}  // namespace
