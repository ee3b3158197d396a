// The born grid: its points laid over the object's scale, a cell outside it clamped to the nearest end,
// grids below 2 x 2 refused, the list query past the grid's end and in random mode, and the grid
// following the character ahead along +Z in the chapter.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/level/EnemyBornManager.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace {

using engine::LogLevel;
using engine::Vec3;

// Builds born grids in a headless runtime and checks the points they answer, one by one and as a
// list. Make creates the object, sets its size and mode and steps one frame, after which posGoLest
// is filled or, for a refused size, still empty. The queries then read world positions, which
// ExpectNear compares per axis within 1e-4, while log captures show which errors were reported.
// The last test uses the grid of a booted chapter instead and drives it with the two events that
// place it and start it following.
void ExpectNear(const Vec3& _a, const Vec3& _b) {
    EXPECT_NEAR(_a.x, _b.x, 1e-4f);
    EXPECT_NEAR(_a.y, _b.y, 1e-4f);
    EXPECT_NEAR(_a.z, _b.z, 1e-4f);
}

// Owns a runtime per test, so a grid built in one test cannot be seen by the next.
class BornGridFixture : public ::testing::Test {
protected:
    // A grid of that size over a scale of (10, 1, 6), built as when it first starts.
    EnemyBornManager* Make(engine::Vec2 _kRange = {5.0f, 3.0f}, bool _bRandom = false) {
        auto* object = engine::GameObject::Create("EnemyBornManager");
        object->transform()->SetLocalScale(Vec3(10.0f, 1.0f, 6.0f));
        auto* grid = object->AddComponent<EnemyBornManager>();
        grid->arrayRange = _kRange;
        grid->bUseRandom = _bRandom;
        // The grid builds its points in this step, so the scale, arrayRange and bUseRandom must
        // all be set before it; changed afterwards, they would come too late for the layout
        // checked here.
        rt.Step();
        return grid;
    }
    engine::HeadlessRuntime rt{1.0 / 60.0, 7};
};

TEST_F(BornGridFixture, shouldLayTheGridRowByRowOverTheObjectsScale) {
    EnemyBornManager* grid = Make();
    ASSERT_EQ(grid->posGoLest.size(), 15u);
    EXPECT_EQ(grid->posGoLest.front()->Name(), "BornPos0_0");
    // Names carry row then column, and the index runs along a row first: with 5 columns, index 7
    // is 1 * 5 + 2, so row 1, column 2.
    EXPECT_EQ(grid->posGoLest[7]->Name(), "BornPos1_2");
    EXPECT_EQ(grid->posGoLest.back()->Name(), "BornPos2_4");
    ExpectNear(grid->FindOneBornPointPos(7), Vec3(0.0f));
    // The points span the full scale, centred on the object: 10 across 5 columns gives x from -5
    // to 5 in steps of 2.5, and 6 across 3 rows gives z from -3 to 3 in steps of 3. Index 7
    // therefore falls on the centre.
    ExpectNear(grid->FindOneBornPointPos(0), Vec3(-5.0f, 0.0f, -3.0f));
    ExpectNear(grid->FindOneBornPointPos(14), Vec3(5.0f, 0.0f, 3.0f));
    grid->transform()->SetPosition(Vec3(1.0f, 2.0f, 30.0f));
    ExpectNear(grid->FindOneBornPointPos(7), Vec3(1.0f, 2.0f, 30.0f));  // the points move with the grid
}

// One query: the cell asked for, the point expected to answer it, and whether an error must be
// logged.
struct CellCase {
    std::int32_t index;
    std::int32_t point;
    bool error;
};

class BornGridCell : public BornGridFixture, public ::testing::WithParamInterface<CellCase> {};

TEST_P(BornGridCell, shouldClampACellOutsideTheGridToTheNearestEndWithAnError) {
    const CellCase& c = GetParam();
    EnemyBornManager* grid = Make();
    engine::LogCapture log(false);
    ExpectNear(grid->FindOneBornPointPos(c.index),
               grid->posGoLest[static_cast<std::size_t>(c.point)]->transform()->Position());
    // The expected text ends with the index as asked, not the clamped one, so the log tells which
    // request was out of range.
    EXPECT_EQ(log.Contains(LogLevel::Error, "敌人生成位置序号出错:" + std::to_string(c.index)), c.error);
}

// With 15 points the valid cells are 0 to 14, so -1 and 15 are the first ones outside; the two
// int32 extremes show that the clamp holds over the whole range.
INSTANTIATE_TEST_SUITE_P(Cells, BornGridCell,
                         ::testing::Values(CellCase{0, 0, false}, CellCase{7, 7, false},
                                           CellCase{14, 14, false}, CellCase{-1, 0, true},
                                           CellCase{15, 14, true}, CellCase{INT32_MAX, 14, true},
                                           CellCase{INT32_MIN, 0, true}));

class BornGridRefused : public BornGridFixture, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(BornGridRefused, shouldRefuseAGridBelowTwoByTwoAndAnswerItsOwnPosition) {
    // The capture opens before Make because the refusal is logged while the grid starts, inside
    // Make's step.
    engine::LogCapture log(false);
    EnemyBornManager* grid = Make(GetParam());
    EXPECT_TRUE(grid->posGoLest.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "敌人生成网格至少要2x2"));
    grid->transform()->SetPosition(Vec3(3.0f, 0.0f, 9.0f));
    // With no points to choose from, the answer is the grid's current position, which is why it is
    // moved after the build.
    ExpectNear(grid->FindOneBornPointPos(0), Vec3(3.0f, 0.0f, 9.0f));
    const auto all = grid->FindAllEnemyBornPointPos(3);
    // A positive count on a refused grid gives a list that is present but empty, whereas a count
    // of zero or less gives no list, so callers have to tell the two apart.
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->empty());
}

// Either side alone is enough to refuse, and 1.9 is not rounded up to 2.
INSTANTIATE_TEST_SUITE_P(Sizes, BornGridRefused,
                         ::testing::Values(engine::Vec2{1.0f, 3.0f}, engine::Vec2{5.0f, 1.9f},
                                           engine::Vec2{0.0f, 0.0f}, engine::Vec2{-4.0f, 3.0f}));

TEST_F(BornGridFixture, shouldListThePointsInOrderWithTheLastStandingInPastTheEnd) {
    EnemyBornManager* grid = Make();
    // Zero and negative counts answer nullopt rather than an empty list.
    EXPECT_EQ(grid->FindAllEnemyBornPointPos(0), std::nullopt);
    EXPECT_EQ(grid->FindAllEnemyBornPointPos(-2), std::nullopt);
    engine::LogCapture log(false);
    const auto all = grid->FindAllEnemyBornPointPos(17);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 17u);
    for (std::size_t i = 0; i < 17; ++i) {
        // Of the 17 entries, 0 to 14 match their own points, and 15 and 16 both repeat point 14.
        ExpectNear((*all)[i], grid->posGoLest[std::min<std::size_t>(i, 14)]->transform()->Position());
    }
    int errors = 0;
    for (const engine::LogLine& l : log.Lines()) {
        errors += l.level == LogLevel::Error && l.text == "创建敌人数量超界了" ? 1 : 0;
    }
    // Two entries lie past the end, yet the error comes once per call, not once per extra entry.
    EXPECT_EQ(errors, 1);
}

TEST_F(BornGridFixture, shouldDrawDistinctRandomPointsAndStopDrawingOnceTheGridIsUsedUp) {
    EnemyBornManager* grid = Make({5.0f, 3.0f}, true);
    // Turns a position into a tuple that a set can order. The comparison is exact, which works
    // because the same unmoved point gives the same floats each time.
    const auto key = [](const Vec3& p) { return std::make_tuple(p.x, p.y, p.z); };
    const auto five = grid->FindAllEnemyBornPointPos(5);
    ASSERT_TRUE(five && five->size() == 5u);
    std::set<std::tuple<float, float, float>> seen;
    for (const Vec3& p : *five) {
        seen.insert(key(p));
    }
    EXPECT_EQ(seen.size(), 5u);
    engine::LogCapture log(false);
    const auto many = grid->FindAllEnemyBornPointPos(40);
    ASSERT_TRUE(many && many->size() == 40u);
    seen.clear();
    for (std::size_t i = 0; i < 15; ++i) {
        seen.insert(key((*many)[i]));
    }
    EXPECT_EQ(seen.size(), 15u) << "every point once first";
    for (std::size_t i = 15; i < 40; ++i) {
        // The 25 entries after the first 15 repeat the last point drawn, which is entry 14 of this
        // list and not necessarily point 14 of the grid.
        EXPECT_EQ(key((*many)[i]), key((*many)[14]));
    }
    std::set<std::tuple<float, float, float>> single;
    for (int i = 0; i < 60; ++i) {
        // In ordered mode -5 would clamp to point 0 and log an error; here it must give varying
        // points and, as checked below, no such error.
        single.insert(key(grid->FindOneBornPointPos(-5)));
    }
    EXPECT_GT(single.size(), 1u) << "random mode ignores the asked cell";
    EXPECT_FALSE(log.Contains(LogLevel::Error, "敌人生成位置序号出错"));
}

// Sends both events with no character present: the grid must neither move nor start, and TranPos
// must answer the zero vector.
TEST_F(BornGridFixture, shouldLogAndStayPutWithoutACharacter) {
    EnemyBornManager* grid = Make();
    grid->transform()->SetPosition(Vec3(4.0f, 0.0f, 8.0f));
    engine::LogCapture log(false);
    EventManager::Call(EventDefine::E_MainPlayerEnterSceneLoaded());
    EventManager::Call(EventDefine::E_MainPlayerStartSelectWeapon(1011000));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有找到主控玩家~R%……&T"));
    EXPECT_FALSE(grid->isStartGame);
    ExpectNear(grid->transform()->Position(), Vec3(4.0f, 0.0f, 8.0f));
    ExpectNear(grid->TranPos(), Vec3(0.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "找不到主角色"));
}

// Does not build on BornGridFixture, since the test makes its own runtime after the save directory
// fixture is set up and needs the chapter's grid, not a hand-made one.
class BornGridInChapter : public save_file_test::SaveDirFixture {};

TEST_F(BornGridInChapter, shouldStandAheadOfTheCharacterAndFollowItOnceTheWeaponIsChosen) {
    engine::HeadlessRuntime rt(1.0 / 60.0, 31);
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(rt));
    RoleBodyShellMain* hero = nullptr;
    // The condition also stores the character in hero, which the rest of the test moves around.
    ASSERT_TRUE(StepUntil(rt, 5.0, [&] { return (hero = CurrentCharacter()) != nullptr; }));
    EnemyBornManager* grid = EnemyBornManager::KInstance;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->posGoLest.size(), 15u) << "the chapter's grid";
    hero->transform()->SetPosition(Vec3(2.0f, 0.0f, 100.0f));
    EventManager::Call(EventDefine::E_MainPlayerEnterSceneLoaded());
    // The entry event alone places the grid 50 ahead, 100 + 50 = 150, with the character's x; it
    // does not start the following yet.
    ExpectNear(grid->transform()->Position(), Vec3(2.0f, 0.0f, 150.0f));
    EXPECT_FALSE(grid->isStartGame);
    rt.Step();  // the in-level screens answer the entry with the level's map, which places the character
    EventManager::Call(EventDefine::E_MainPlayerStartSelectWeapon(1011000));
    ASSERT_TRUE(grid->isStartGame);
    // The new x differs from the grid's 2, so a grid that copied more than z would be caught.
    hero->transform()->SetPosition(Vec3(-3.0f, 1.0f, 120.0f));
    rt.Step();
    const Vec3 at = grid->transform()->Position();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f) << "x and y stay";
    // Compared with the character's z after the step rather than the 120 set above, because the
    // frame itself may move the character.
    EXPECT_NEAR(at.z, hero->transform()->Position().z + 50.0f, 1e-3f);
}

}  // namespace
