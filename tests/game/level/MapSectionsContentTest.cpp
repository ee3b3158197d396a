// The shipped map of chapter 0's first level, as the character's checkers will read it: ground checkers
// under every visible ground tile, a catch floor below them, side walls the sideways clamp finds, and a
// born point standing on the ground.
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
#include "engine/runtime/HeadlessRuntime.h"
#include "game/level/MapPatternBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kFirstPattern = "Prefabs/MapSections/MAP_F_01";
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
    // The character's own on-ground test: 0.1 up, 0.2 down.
    EXPECT_TRUE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(
        feet + engine::Vec3{0, 0.1f, 0}, kDown, PublicConst::cStrLayer_Checker,
        PublicConst::cStrTag_CheckerGround, 0.2f));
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

}  // namespace
