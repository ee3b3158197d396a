// The hand-built test arena the character and terrain tests run on, as the character's checkers read it:
// ground checkers under every visible ground tile, a catch floor below them, side walls the sideways clamp
// finds, a born point standing on the ground, and one of each terrain feature where the character's rays meet
// it, each with something to see.
#include "app/RegisterGameComponents.h"
#include "core/data/PublicConst.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/LayerList.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/level/MapPatternBase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kFirstPattern = "Prefabs/MapSections/TestArena_Course";
constexpr const char* kFirstBackground = "Prefabs/MapSections/MapBGSection";
const engine::Vec3 kDown{0, -1, 0};

class FirstCourse : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::LayerList::Apply(rt_.GetEngine().Layers());
        engine::LogCapture log(false);
        engine::GameObject* original = engine::Resources::LoadTemplate(kFirstPattern);
        ASSERT_NE(original, nullptr);
        map_ = engine::Instantiate(original);
        ASSERT_NE(engine::Resources::LoadTemplate(kFirstBackground), nullptr);
        for (const engine::LogLine& l : log.Lines()) {
            EXPECT_EQ(l.level, engine::LogLevel::Info) << l.text;
        }
    }

    // The visible ground tiles: position and size on the ground plane.
    std::vector<engine::Transform*> GroundTiles() const {
        std::vector<engine::Transform*> tiles;
        engine::Transform* parent = map_->transform()->Find("Look/GroundTiles");
        for (int i = 0; parent && i < parent->ChildCount(); ++i) {
            tiles.push_back(parent->GetChild(i));
        }
        return tiles;
    }

    static bool OnCheckerGround(const engine::Vec3& feet) {
        // The first ground test of the character's checker step: from half a unit up, 1.2 down.
        return UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(
            feet + engine::Vec3{0, 0.5f, 0}, kDown, PublicConst::cStrLayer_Checker,
            PublicConst::cStrTag_CheckerGround, 1.2f);
    }

    engine::ScopedAssetsRoot root_{SWIFTBLADE_ASSETS_DIR};
    engine::HeadlessRuntime rt_;
    engine::GameObject* map_ = nullptr;
};

TEST_F(FirstCourse, shouldBeAMapPatternWithOneBornPointStandingOnTheGround) {
    EXPECT_NE(map_->GetComponent<MapPatternBase>(), nullptr);
    const auto born =
        engine::GameObject::FindGameObjectsWithTag(PublicConst::cStrTag_MapTagPlayerBornPostion);
    ASSERT_EQ(born.size(), 1u);
    const engine::Vec3 feet = born[0]->transform()->Position();
    EXPECT_TRUE(OnCheckerGround(feet));
    // The character's landing test, at its shortest: 0.05 up, 0.5 down.
    EXPECT_TRUE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(
        feet + engine::Vec3{0, 0.05f, 0}, kDown, PublicConst::cStrLayer_Checker,
        PublicConst::cStrTag_CheckerGround, 0.5f));
}

TEST_F(FirstCourse, shouldHaveGroundCheckersAndTheCatchFloorUnderEveryVisibleTile) {
    const std::vector<engine::Transform*> tiles = GroundTiles();
    ASSERT_FALSE(tiles.empty());
    for (engine::Transform* tile : tiles) {
        const engine::Vec3 centre = tile->Position();
        const engine::Vec3 size = tile->LossyScale();
        const float top = centre.y + size.y * 0.5f;
        // The lanes the character runs in lie between the walls, half a body short of each.
        for (float x : {-3.0f, 0.0f, 3.0f}) {
            for (float dz = -0.5f; dz <= 0.5f; dz += 0.25f) {
                const engine::Vec3 feet{x, top, centre.z + dz * (size.z - 0.01f)};
                EXPECT_TRUE(OnCheckerGround(feet))
                    << tile->gameObject()->Name() << " at " << feet.x << ", " << feet.z;
                EXPECT_TRUE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(
                    feet + engine::Vec3{0, 0.15f, 0}, kDown, PublicConst::cStrLayer_Checker,
                    PublicConst::cStrTag_CheckerFallBelow, 100.0f))
                    << "catch floor under " << tile->gameObject()->Name();
                // Something solid to stand on: the ground body, on a layer no checker uses.
                engine::Vec3 hit;
                EXPECT_TRUE(UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayer(
                    feet + engine::Vec3{0, 0.5f, 0}, kDown, PublicConst::cStrLayer_Default, hit, 1.0f))
                    << "solid ground under " << tile->gameObject()->Name();
            }
        }
    }
}

TEST_F(FirstCourse, shouldBeClosedByTaggedSideWallsOnTheObstaclesLayer) {
    for (engine::Transform* tile : GroundTiles()) {
        const engine::Vec3 mid = tile->Position() + engine::Vec3{0, 1.0f, 0};
        EXPECT_TRUE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(
            mid, {-1, 0, 0}, PublicConst::cStrLayer_Obstacles, PublicConst::cStrTag_LeftWall, 10.0f))
            << tile->gameObject()->Name();
        EXPECT_TRUE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(
            mid, {1, 0, 0}, PublicConst::cStrLayer_Obstacles, PublicConst::cStrTag_RightWall, 10.0f))
            << tile->gameObject()->Name();
    }
}

// ---- Terrain features ------------------------------------------------------------------------------------

// One ray of the character's checker step where the course has the feature, and what it must find.
struct FeatureRay {
    std::string name;
    engine::Vec3 from;
    engine::Vec3 dir;
    float length;
    const char* layer;
    const char* tag;
    bool hits;
    const char* look;  // the child of "Look/Features" that shows it; none for a plain stretch of ground
    friend void PrintTo(const FeatureRay& c, std::ostream* os) { *os << c.name; }
};

class FirstCourseFeature : public FirstCourse, public ::testing::WithParamInterface<FeatureRay> {};

TEST_P(FirstCourseFeature, shouldMeetTheCharactersRayWithTheRightTagAndShowIt) {
    const FeatureRay& c = GetParam();
    EXPECT_EQ(UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(c.from, c.dir, c.layer, c.tag, c.length),
              c.hits);
    if (c.look) {
        engine::Transform* look = map_->transform()->Find(std::string("Look/Features/") + c.look);
        ASSERT_NE(look, nullptr) << c.look;
        EXPECT_NE(look->gameObject()->GetComponent<engine::Renderer>(), nullptr) << c.look;
    }
}

const engine::Vec3 kAhead{0, 0, 1};
const engine::Vec3 kLeftward{-1, 0, 0};
constexpr const char* kChecker = PublicConst::cStrLayer_Checker;

INSTANTIATE_TEST_SUITE_P(
    Features, FirstCourseFeature,
    ::testing::ValuesIn(std::vector<FeatureRay>{
        // Ahead at the run speed (0.36 a step) or the rays' shortest lengths, from their heights.
        {"trapAheadInTheMiddleLane",
         {0, 0.15f, 33.8f},
         kAhead,
         0.36f,
         kChecker,
         "CheckerTrap",
         true,
         "TrapSpike1"},
        {"trapLeavesTheOuterLanesFree",
         {3, 0.15f, 33.8f},
         kAhead,
         2.0f,
         kChecker,
         "CheckerTrap",
         false,
         nullptr},
        {"groundBeforeTheEdge", {0, 0.5f, 44.9f}, kDown, 1.2f, kChecker, "CheckerGround", true, "EdgeLip"},
        {"noGroundPastTheEdge", {0, 0.5f, 45.1f}, kDown, 1.2f, kChecker, "CheckerGround", false, nullptr},
        {"groundAgainWhereTheJumpLands",
         {0, 0.5f, 56},
         kDown,
         1.2f,
         kChecker,
         "CheckerGround",
         true,
         nullptr},
        {"slideUnderAtHalfTheBodysHeight",
         {0, 0.9f, 74.4f},
         kAhead,
         0.7f,
         kChecker,
         "CheckerDownSlider",
         true,
         "SlideBar"},
        {"nothingSolidUnderTheBar",
         {0, 0.9f, 74},
         kAhead,
         2.0f,
         PublicConst::cStrLayer_Default,
         "Untagged",
         false,
         nullptr},
        {"slideUpAtTheFeet",
         {0, 0.15f, 99.4f},
         kAhead,
         0.7f,
         kChecker,
         "CheckerUpSlider",
         true,
         "SlideHurdle"},
        {"climbFaceAhead", {0, 0.1f, 134.1f}, kAhead, 0.75f, kChecker, "CheckerClimb", true, "ClimbFace"},
        {"climbFaceToTheTop", {0, 9.9f, 134.4f}, kAhead, 0.5f, kChecker, "CheckerClimb", true, nullptr},
        {"groundOnTheClimbTop", {0, 10.5f, 140}, kDown, 1.2f, kChecker, "CheckerGround", true, "ClimbBlock"},
        {"noGroundPastTheClimbTop",
         {0, 10.5f, 145.1f},
         kDown,
         1.2f,
         kChecker,
         "CheckerGround",
         false,
         nullptr},
        {"pitUnderTheWallRun", {0, 0.5f, 186}, kDown, 1.2f, kChecker, "CheckerGround", false, nullptr},
        // Sideways into it before the side wall's clamp (0.5 short of "Obstacles") stops the body.
        {"wallRunOnTheLeftBeforeTheClamp",
         {-2.45f, 5, 190},
         kLeftward,
         0.75f,
         kChecker,
         "CheckerWalkingWall",
         true,
         "WallRunPanel"},
        {"wallRunEnds", {-3.1f, 5, 201.1f}, kLeftward, 0.5f, kChecker, "CheckerWalkingWall", false, nullptr},
        {"groundWhereThePushOffLands", {0, 0.5f, 215}, kDown, 1.2f, kChecker, "CheckerGround", true, nullptr},
        {"bigJumpPad", {0, 0.2f, 229.4f}, kAhead, 0.7f, kChecker, "CheckerBigJump", true, "BigJumpPad"},
        {"groundWhereTheBigJumpLands", {0, 0.5f, 266}, kDown, 1.2f, kChecker, "CheckerGround", true, nullptr},
        {"speedZone",
         {0, 0.05f, 279.4f},
         kAhead,
         0.75f,
         PublicConst::cStrLayer_SChecker,
         "SCheckerTimeScaleAddBy",
         true,
         "SpeedZoneStrip"},
        {"lastGapHasNoGround", {0, 0.5f, 300.5f}, kDown, 1.2f, kChecker, "CheckerGround", false, nullptr},
        {"lastGapHasTheCatchFloor",
         {0, 0.15f, 320},
         kDown,
         100.0f,
         kChecker,
         "CheckerFallBelow",
         true,
         nullptr},
    }),
    [](const auto& info) { return info.param.name; });

}  // namespace
