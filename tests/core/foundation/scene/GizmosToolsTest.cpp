// The sector mesh and its debug outline.
#include "core/foundation/scene/GizmosTools.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Signed angle of v about +Y from forward, in degrees.
float YawOf(const engine::Vec3& v) {
    // With x as the first argument the result is 0 on +Z and 90 on +X, and it jumps from 180 to
    // -180 on -Z. Two yaws can therefore be subtracted only while the arc between them stays clear
    // of -Z, as the 90 degree sector below does.
    return std::atan2(v.x, v.z) * 180.0f / 3.14159265f;
}

TEST(GizmosTools, shouldBuildTheFanOfTheSectorWithOneTrianglePerStepAndAClosingOne) {
    // 90 degrees in steps of 10 is 9 steps. That gives 9 + 3 = 12 vertices and 9 + 1 = 10
    // triangles, so 30 indices. Radius 2 with a fourth argument of -1 puts the rim 3 from the
    // centre.
    auto mesh = GizmosTools::SemicircleMesh(2.0f, 90, engine::math::kUp, -1.0f, 10);
    ASSERT_EQ(mesh->vertices.size(), 12u);
    ASSERT_EQ(mesh->triangles.size(), 30u);
    EXPECT_EQ(mesh->vertices[0], engine::Vec3(0, 0, 0));
    for (std::size_t i = 1; i < mesh->vertices.size(); ++i) {
        EXPECT_NEAR(engine::math::Magnitude(mesh->vertices[i]), 3.0f, 1e-4f) << i;
    }
    // The absolute value leaves open which edge comes first; the check on opposite signs below
    // makes sure the two edges lie on different sides of forward.
    EXPECT_NEAR(std::abs(YawOf(mesh->vertices[1])), 45.0f, 1e-3f);
    EXPECT_NEAR(std::abs(YawOf(mesh->vertices[11])), 45.0f, 1e-3f);
    EXPECT_NEAR(YawOf(mesh->vertices[1]), -YawOf(mesh->vertices[11]), 1e-3f);
    // The first rim point is stored twice, so triangle (0, 1, 2) has no area. Vertices 2 to 11
    // hold the ten distinct points at 0, 10, ... 90 degrees from the first edge, which is why
    // vertex 10 is at 80.
    EXPECT_EQ(mesh->vertices[2], mesh->vertices[1]);
    // Steps of 10 degrees from the first edge.
    EXPECT_NEAR(std::abs(YawOf(mesh->vertices[10]) - YawOf(mesh->vertices[1])), 80.0f, 1e-3f);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(mesh->triangles[static_cast<std::size_t>(k) * 3], 0);
        EXPECT_EQ(mesh->triangles[static_cast<std::size_t>(k) * 3 + 1], k + 1);
        EXPECT_EQ(mesh->triangles[static_cast<std::size_t>(k) * 3 + 2], k + 2);
    }
    ASSERT_EQ(mesh->normals.size(), 12u);
    EXPECT_NEAR(std::abs(mesh->normals[0].y), 1.0f, 1e-4f);  // a flat fan faces along the axis
}

struct SectorCase {
    int angle;
    int step;
    std::size_t vertices;
};

class SectorSizes : public ::testing::TestWithParam<SectorCase> {};

TEST_P(SectorSizes, shouldHaveStepCountPlusThreeVerticesAndPlusOneTriangles) {
    const SectorCase& c = GetParam();
    // The triangle count follows from the vertex count: a fan round vertex 0 has two fewer
    // triangles than vertices, so 15 vertices give 13 triangles.
    auto mesh = GizmosTools::SemicircleMesh(1.0f, c.angle, engine::math::kUp, 0.0f, c.step);
    EXPECT_EQ(mesh->vertices.size(), c.vertices);
    EXPECT_EQ(mesh->triangles.size(), (c.vertices - 2) * 3);
}

// The step count is a whole division: 95 / 10 gives 9 like 90 / 10, and 5 / 10 gives 0 and so the
// smallest mesh of 3 vertices. A step of 0 must give those 3 too, without a division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, SectorSizes,
                         ::testing::ValuesIn(std::vector<SectorCase>{
                             {90, 10, 12}, {90, 0, 3}, {95, 10, 12}, {5, 10, 3}, {360, 30, 15}}));

TEST(GizmosTools, shouldGiveAnEmptyMeshForANegativeStepCount) {
    engine::LogCapture log(false);
    // 90 / -10 is -9 steps, which would ask for -6 vertices. The caller must still get a mesh
    // object, empty, and exactly one logged error.
    auto mesh = GizmosTools::SemicircleMesh(1.0f, 90, engine::math::kUp, 0.0f, -10);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->vertices.empty());
    EXPECT_TRUE(mesh->triangles.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

struct Line {
    engine::Vec3 from;
    engine::Vec3 to;
};

class WireSector : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink belongs to GizmosTools, not to the fixture, and holds this. TearDown has to
        // clear it, or a later draw would write into a destroyed vector.
        GizmosTools::SetLineSink([this](const engine::Vec3& a, const engine::Vec3& b) {
            lines.push_back({a, b});
        });
    }
    void TearDown() override { GizmosTools::SetLineSink(nullptr); }
    std::vector<Line> lines;
};

TEST_F(WireSector, shouldCloseAPartialSectorThroughTheOrigin) {
    // An origin away from zero makes a missing offset show up in the distance checks.
    const engine::Vec3 origin(1, 0, 1);
    GizmosTools::DrawWireSemicircle(origin, engine::math::kForward, 2.0f, 90);
    // origin to first point, 90 arc steps, arc end to last point, last point to origin.
    ASSERT_EQ(lines.size(), 93u);
    EXPECT_EQ(lines.front().from, origin);
    EXPECT_EQ(lines.back().to, origin);
    // The first line leaves the origin and the last returns to it, so only the lines between them
    // must end on the rim.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].from, lines[i - 1].to);
        EXPECT_NEAR(engine::math::Distance(lines[i].to, origin), 2.0f, 1e-4f);
    }
}

TEST_F(WireSector, shouldDrawAFullCircleWithoutSpokes) {
    GizmosTools::DrawWireSemicircle(engine::Vec3(0, 0, 0), engine::math::kForward, 1.0f, 360,
                                    engine::math::kUp);
    // 360 arc steps and one closing line. A spoke drawn from the centre would have a from of
    // length 0 and fail the check below.
    ASSERT_EQ(lines.size(), 361u);
    for (const Line& l : lines) {
        EXPECT_NEAR(engine::math::Magnitude(l.from), 1.0f, 1e-4f);
    }
}

}  // namespace
