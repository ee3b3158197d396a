// The level text tables as rows: well-formed rows fill the chapter, malformed ones are logged with their
// record and skipped without touching it; the merge and order rules of levels and waves, the cell
// numbers and the wait lists.
#include "engine/core/Log.h"
#include "game/level/LevelTableReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// The fields joined by TAB, closed by '$'.
std::string Row(const std::vector<std::string>& _kFields) {
    // The tab goes before each field but the first, so {"1", "2"} becomes 1, tab, 2, '$'. No line
    // break is added; callers that want one put it in themselves.
    std::string out;
    for (std::size_t i = 0; i < _kFields.size(); ++i) {
        out += (i ? "\t" : "") + _kFields[i];
    }
    return out + "$";
}

// An enemy row of chapter 1 that creates its level (boss flag 0) unless `_bBoss` is false.
std::string Enemy(const std::string& _kLevel, const std::string& _kWave, const std::string& _kId,
                  const std::string& _kCell = "1_1", const std::string& _kCount = "1",
                  const std::string& _kWaits = "[0.5]", bool _bBoss = true) {
    // The order is chapter, level, wave, id, cell, unit count, waits, health, near attack, range
    // attack, drop pack and checkpoint offset: 12 fields. The boss flag is the 13th, and an enemy
    // row needs it when its level does not exist yet.
    std::vector<std::string> f{"1",     _kLevel, _kWave, _kId, _kCell, _kCount,
                               _kWaits, "30",    "5.5",  "4",  "77",   "20"};
    if (_bBoss) {
        f.push_back("0");
    }
    return Row(f);
}

LevelTableReader::ChapterList Chapters(int _iCount) {
    LevelTableReader::ChapterList out;
    for (int i = 0; i < _iCount; ++i) {
        out.push_back(std::make_shared<CChapterUnit>());
        // Ids start at 100 to keep them apart from the chapter number in a row, which is the
        // position counted from 1: a row for chapter 1 fills the first entry, whose id is 100.
        out.back()->kChapterId = 100 + i;
    }
    return out;
}

// A row has three possible outcomes, hence two flags: taken, refused as malformed, or passed over
// quietly with both flags false because its chapter is not in the list.
struct WaveRowCase {
    const char* name;
    std::string row;
    bool read;       // taken into the chapter
    bool malformed;  // logged and refused
};

// Each row breaks one rule at a time. Two chapters exist, so chapters 3 and 0 are passed over
// without a warning. An obstacle row does with 12 fields, as it has no boss flag. White space
// around a number is accepted. The range attack must be a whole number, so 4.5 is refused, while
// the near attack may be a decimal such as 5.5. There may be more waits than units but not fewer.
// The long drop pack number is about 1e20, past the 1.8e19 that 64 bits can hold.
const std::vector<WaveRowCase> kWaveRows = {
    {"enemyRowThatCreatesItsLevel", Enemy("1", "1", "1001"), true, false},
    {"obstacleRow", Row({"1", "1", "1", "5001", "2_3", "2", "[0,1]", "10", "2.5", "-1", "0", "20"}), true,
     false},
    {"numbersWithWhiteSpaceAndLineBreaks", "\n" + Enemy(" 1 ", "1\r\n", "\n1001 "), true, false},
    {"chapterOutsideTheList", Row({"3", "1", "1", "1001", "1_1", "1", "[0]", "30", "5", "4", "0", "20", "0"}),
     false, false},
    {"chapterZero", Row({"0", "1", "1", "1001", "1_1", "1", "[0]", "30", "5", "4", "0", "20", "0"}), false,
     false},
    {"elevenFields", Row({"1", "1", "1", "1001", "1_1", "1", "[0]", "30", "5", "4", "0"}), false, true},
    {"levelIsNoNumber", Enemy("x", "1", "1001"), false, true},
    {"levelZero", Enemy("0", "1", "1001"), false, true},
    {"idIsADecimal", Enemy("1", "1", "1.5"), false, true},
    {"cellWithoutUnderscore", Enemy("1", "1", "1001", "23"), false, true},
    {"cellOfWords", Enemy("1", "1", "1001", "a_b"), false, true},
    {"negativeUnitCount", Enemy("1", "1", "1001", "1_1", "-1", "[]"), false, true},
    {"fewerWaitsThanUnits", Enemy("1", "1", "1001", "1_1", "2", "[0.5]"), false, true},
    {"waitsWithoutBrackets", Enemy("1", "1", "1001", "1_1", "1", "0.5"), false, true},
    {"waitIsNoNumber", Enemy("1", "1", "1001", "1_1", "1", "[0.5x]"), false, true},
    {"newLevelWithoutBossFlag", Enemy("1", "1", "1001", "1_1", "1", "[0]", false), false, true},
    {"rangeIsNoNumber", Row({"1", "1", "1", "1001", "1_1", "1", "[0]", "30", "5", "4.5", "0", "20", "0"}),
     false, true},
    {"dropPackPastSixtyFourBits",
     Row({"1", "1", "1", "1001", "1_1", "1", "[0]", "30", "5", "4", "99999999999999999999", "20", "0"}),
     false, true},
};

class WaveTableRow : public ::testing::TestWithParam<WaveRowCase> {};

TEST_P(WaveTableRow, shouldTakeAWellFormedRowAndLogAndSkipAMalformedOne) {
    const WaveRowCase& c = GetParam();
    const auto chapters = Chapters(2);
    // A good row after the one under test: parsing goes on past a bad row.
    const std::string text = c.row + "\n" + Enemy("2", "1", "1009") + "\n";
    engine::LogCapture log(false);
    // The 5 is the number of columns in the born grid. The good second row is read in each case,
    // so the expected count is 2 when the row under test is taken and 1 when it is not.
    const LevelTableReader::Result result = LevelTableReader::ReadWaveTable(text, chapters, 5);
    EXPECT_EQ(result.iRowsRead, c.read ? 2 : 1);
    EXPECT_EQ(result.iRowsMalformed, c.malformed ? 1 : 0);
    // The warning names the record by its number, counted from 1. The comparison holds both ways:
    // a row passed over for its chapter must not log it.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "第1条记录"), c.malformed);
    const CChapterUnit& first = *chapters[0];
    // Enemy and obstacle levels live in separate lists, so an obstacle row shows up only in the
    // sum of the two.
    const int levels = first.TotalLevelUnitNum() + first.ObstacleLevelUintNum();
    EXPECT_EQ(levels, c.read ? 2 : 1) << "a refused row adds no level";
    // The id list is optional and may not be set, which counts as empty here. A refused row must
    // not leave its id behind either.
    const std::vector<std::int32_t> ids = first.TotalGenerateIdList.value_or(std::vector<std::int32_t>{});
    EXPECT_EQ(ids.size(), c.read ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, WaveTableRow, ::testing::ValuesIn(kWaveRows),
                         [](const auto& info) { return info.param.name; });

TEST(WaveTable, shouldFillTheEnemyRowsFieldsIntoItsUnits) {
    const auto chapters = Chapters(1);
    LevelTableReader::ReadWaveTable(
        Row({"1", "2", "3", "1001", "2_3", "2", "[0.5,1.25,9]", "30", "5.5", "4", "77", "20.5", "1"}),
        chapters, 5);
    ASSERT_EQ(chapters[0]->TotalLevelUnitNum(), 1);
    const CLevelUnit& level = chapters[0]->kTotalLevelUnit->front();
    // Level numbers in the table start at 1 and are stored from 0, so level 2 becomes index 1.
    // Wave numbers are kept as written, so wave 3 stays 3.
    EXPECT_EQ(level.iIndex, 1);
    EXPECT_EQ(level.LevelExistBoss, 1);
    ASSERT_EQ(level.INumCreate(), 1);
    const EnemyWavesUnit& wave = level.enemyIndexUnits->front();
    EXPECT_EQ(wave.levelEnemyWaves, 3);
    EXPECT_FLOAT_EQ(wave.theWavesCheckPiontOffsetDistance, 20.5f);
    ASSERT_EQ(wave.INumCreateEnemyTheWave(), 2) << "the row's count, the third wait ignored";
    // A row with a count of 2 makes two units that share id, cell and boosts. Each takes the wait
    // at its own place in the list, so the second one gets 1.25.
    const EnemyUnit& second = (*wave.enemyUnits)[1];
    EXPECT_EQ(second.enemyId, 1001);
    // Cell 2_3 is row 2, column 3 of a grid 5 wide: (2 - 1) * 5 + (3 - 1) = 7.
    EXPECT_EQ(second.enemyBornSpot, 7);
    EXPECT_FLOAT_EQ(second.waitTimeLen, 1.25f);
    ASSERT_TRUE(second.enemyGrowthUpUnit);
    // The near attack's column comes before the range attack's, so 5.5 is near and 4 is range.
    // Swapping them would still parse and go unnoticed without these two checks.
    EXPECT_FLOAT_EQ(second.enemyGrowthUpUnit->fEnemyGrowth_RangeAttack, 4.0f);
    EXPECT_FLOAT_EQ(second.enemyGrowthUpUnit->fEnemyGrowth_NearAttack, 5.5f);
    EXPECT_EQ(second.enemyGrowthUpUnit->fEnemyGrowth_Hp, 30);
    EXPECT_EQ(second.enemyGrowthUpUnit->dropItemPackId, 77);
    // Units of one row must not share the boost object, or a change to one enemy's values would
    // reach the others.
    EXPECT_NE((*wave.enemyUnits)[0].enemyGrowthUpUnit, second.enemyGrowthUpUnit) << "one boost per unit";
}

TEST(WaveTable, shouldMergeRowsOfOneWaveKeepFirstOccurrenceOrderAndTheFirstRowsBossFlag) {
    const auto chapters = Chapters(1);
    std::string text;
    // This first row creates both level 1 and its wave 2, so its boss flag 1 and its offset 11 are
    // the ones that stay.
    text += Row({"1", "1", "2", "1001", "1_1", "1", "[0]", "30", "5", "4", "0", "11", "1"});
    text += Row({"1", "1", "1", "1002", "1_2", "1", "[0]", "30", "5", "4", "0", "12", "0"});
    // Joins the existing wave 2 and adds two units to the one already there, which makes three.
    // Its offset 99 and boss flag 0 have no effect.
    text += Row({"1", "1", "2", "1003", "1_3", "2", "[1,2]", "30", "5", "4", "0", "99", "0"});
    text += Row({"1", "1", "1", "5001", "2_1", "1", "[0]", "10", "2", "-3", "0", "40"});
    // Level 7 has obstacles only and levels 2 to 4 and 6 do not occur, so the lists hold just the
    // levels named in the table, not one entry for each number.
    text += Row({"1", "7", "1", "5002", "2_2", "1", "[0]", "10", "2", "-1", "0", "40"});
    text += Row({"1", "5", "1", "1002", "2_2", "1", "[0]", "10", "2", "0", "0", "40", "0"});
    LevelTableReader::ReadWaveTable(text, chapters, 5);
    const CChapterUnit& chapter = *chapters[0];
    // Levels 1 and 5 hold enemies; levels 1 and 7 hold obstacles. Level 1 is thus in both lists.
    ASSERT_EQ(chapter.TotalLevelUnitNum(), 2);
    const CLevelUnit& level = chapter.kTotalLevelUnit->front();
    EXPECT_EQ(level.LevelExistBoss, 1) << "later rows of the level do not change it";
    ASSERT_EQ(level.INumCreate(), 2);
    EXPECT_EQ((*level.enemyIndexUnits)[0].levelEnemyWaves, 2) << "waves keep the order they came in";
    EXPECT_EQ((*level.enemyIndexUnits)[1].levelEnemyWaves, 1);
    const EnemyWavesUnit& merged = (*level.enemyIndexUnits)[0];
    ASSERT_EQ(merged.INumCreateEnemyTheWave(), 3);
    EXPECT_EQ((*merged.enemyUnits)[0].enemyId, 1001);
    EXPECT_EQ((*merged.enemyUnits)[2].enemyId, 1003);
    EXPECT_FLOAT_EQ(merged.theWavesCheckPiontOffsetDistance, 11.0f) << "the first row's checkpoint";
    ASSERT_EQ(chapter.ObstacleLevelUintNum(), 2);
    EXPECT_EQ(chapter.kObstacleLevelUint->back().iIndex, 6) << "an obstacle-only level";
    const ObstacleUint& obstacle =
        chapter.kObstacleLevelUint->front().ObstacleIndexUnits->front().obstacleUints->front();
    ASSERT_TRUE(obstacle.obstacleGrowthUint);
    // Obstacle rows use the same columns as enemy rows with another meaning: the health column
    // fills the obstacle's health, and the near attack column its collision damage.
    EXPECT_FLOAT_EQ(obstacle.obstacleGrowthUint->fObstacleGrowth_Hp, 10.0f);
    EXPECT_FLOAT_EQ(obstacle.obstacleGrowthUint->fEnemyGrowth_CollideHurt, 2.0f);
    // Cell 2_1 gives (2 - 1) * 5 + (1 - 1) = 5.
    EXPECT_EQ(obstacle.obstacleBornSpot, 5);
    // Enemy and obstacle ids share this list. Id 1002 stands in two rows, in levels 1 and 5, and
    // is listed once.
    EXPECT_EQ(*chapter.TotalGenerateIdList, (std::vector<std::int32_t>{1001, 1002, 1003, 5001, 5002}));
}

TEST(WaveTable, shouldIgnoreTheTextAfterTheLastDollarAndClearTheLevelsOnARead) {
    const auto chapters = Chapters(1);
    const std::string last = Enemy("1", "1", "1001");
    // The same record comes twice, the second time without its closing '$'. Had it been read, the
    // wave would hold two units instead of one.
    LevelTableReader::ReadWaveTable(last + last.substr(0, last.size() - 1), chapters, 5);
    ASSERT_EQ(chapters[0]->TotalLevelUnitNum(), 1);
    EXPECT_EQ(chapters[0]->kTotalLevelUnit->front().enemyIndexUnits->front().INumCreateEnemyTheWave(), 1)
        << "a table that does not end with '$' loses its last record";
    // Even an empty text clears what an earlier read left, so a read replaces the levels and does
    // not add to them.
    const LevelTableReader::Result empty = LevelTableReader::ReadWaveTable("", chapters, 5);
    EXPECT_EQ(empty.iRowsRead + empty.iRowsMalformed, 0);
    EXPECT_EQ(chapters[0]->TotalLevelUnitNum(), 0);
}

// No index means that the text is not a cell at all; a cell outside the grid still gets a number.
struct CellCase {
    const char* cell;
    std::int32_t columns;
    std::optional<std::int32_t> index;
};

class BornCell : public ::testing::TestWithParam<CellCase> {};

// Inside the grid the number is (row - 1) * columns + (column - 1), so 3_5 gives 14. Outside, do
// not rely on that sum: 0_1 gives -1, not -5, and 1_0 gives 0, not -1. There is no upper limit of
// rows, so 4_1 gives 15, and a huge row stops at INT32_MAX instead of overflowing.
TEST_P(BornCell, shouldNumberTheCellsRowByRowFromZero) {
    const CellCase& c = GetParam();
    EXPECT_EQ(LevelTableReader::GetSpawnPoint(c.cell, c.columns), c.index) << c.cell;
}

// Cells outside the grid are numbered as they come; the born grid clamps them when asked.
INSTANTIATE_TEST_SUITE_P(Cells, BornCell,
                         ::testing::Values(CellCase{"1_1", 5, 0}, CellCase{"2_3", 5, 7},
                                           CellCase{"3_5", 5, 14}, CellCase{"0_0", 5, -1},
                                           CellCase{"1_0", 5, 0}, CellCase{"0_1", 5, -1},
                                           CellCase{"4_1", 5, 15}, CellCase{"2147483647_5", 5, INT32_MAX},
                                           CellCase{"2_", 5, std::nullopt},
                                           CellCase{"1_2_3", 5, std::nullopt}));

TEST(WaitList, shouldReadTheBracketedDecimals) {
    EXPECT_EQ(LevelTableReader::GenerateTimeLen("[0.5, 1,2.25 ]"), (std::vector<float>{0.5f, 1.0f, 2.25f}));
    // An empty list is a valid answer and differs from none, which stands for text that cannot be
    // read.
    EXPECT_EQ(LevelTableReader::GenerateTimeLen("[]"), std::vector<float>{});
    // One empty item refuses the whole list; it is not skipped, since that would move later waits
    // to the wrong unit.
    EXPECT_EQ(LevelTableReader::GenerateTimeLen("[1,,2]"), std::nullopt);
    // Both brackets are there but in the wrong order, so finding them is not enough.
    EXPECT_EQ(LevelTableReader::GenerateTimeLen("]1["), std::nullopt);
}

struct MapRowCase {
    const char* name;
    // Each string is one whole row with its tabs already in place; the test adds the closing '$'.
    std::vector<std::string> rows;  // fields of each row
    std::int32_t read;
    std::int32_t malformed;
    std::int32_t entries;  // map entries of chapter 1 afterwards
};

// A new level must follow directly on the last one: after level 1 the table may repeat 1 or go on
// with 2, while 3 is refused. A repeat counts as read but adds no entry, hence 2 read and 1 entry.
// Names with a parent step, a leading slash or a backslash are refused. An empty background is
// taken; LevelSettingManager puts in the defaults when such a pattern is asked for. As with waves,
// an unknown chapter is passed over without being counted.
const std::vector<MapRowCase> kMapRows = {
    {"levelsInOrder", {{"1\t1\tMAP_F_01\tMapBGSection\t0"}, {"\n1\t2\tMAP_F_02\tBG\t2.5"}}, 2, 0, 2},
    {"aRepeatedLevelReplacesIt", {{"1\t1\tA\tB\t0"}, {"1\t1\tC\tD\t0"}}, 2, 0, 1},
    {"aLevelThatSkipsAhead", {{"1\t1\tA\tB\t0"}, {"1\t3\tC\tD\t0"}}, 1, 1, 1},
    {"levelZero", {{"1\t0\tA\tB\t0"}}, 0, 1, 0},
    {"fourFields", {{"1\t1\tA\tB"}}, 0, 1, 0},
    {"deviationIsNoNumber", {{"1\t1\tA\tB\tfar"}}, 0, 1, 0},
    {"patternLeavesTheResources", {{"1\t1\t../A\tB\t0"}}, 0, 1, 0},
    {"absolutePattern", {{"1\t1\t/A\tB\t0"}}, 0, 1, 0},
    {"backslashInBackground", {{"1\t1\tA\tB\\C\t0"}}, 0, 1, 0},
    {"emptyBackgroundIsKept", {{"1\t1\tA\t\t0"}}, 1, 0, 1},
    {"unknownChapter", {{"4\t1\tA\tB\t0"}}, 0, 0, 0},
};

class MapTableRow : public ::testing::TestWithParam<MapRowCase> {};

TEST_P(MapTableRow, shouldTakeLevelsInOrderAndRefuseRowsThatSkipOrNameNoResource) {
    const MapRowCase& c = GetParam();
    const auto chapters = Chapters(1);
    std::string text;
    for (const std::string& r : c.rows) {
        text += r + "$";
    }
    engine::LogCapture log(false);
    const LevelTableReader::Result result = LevelTableReader::ReadMapPatternTable(text, chapters);
    EXPECT_EQ(result.iRowsRead, c.read);
    EXPECT_EQ(result.iRowsMalformed, c.malformed);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "记录格式错误"), c.malformed > 0);
    // Stops the test on a wrong count, because the loop below indexes the list up to the expected
    // number.
    ASSERT_EQ(chapters[0]->ChapterMapPatternsNum(), c.entries);
    for (std::int32_t i = 0; i < c.entries; ++i) {
        const CChapterMapPattern& entry = (*chapters[0]->kChapterMapPatterns)[static_cast<std::size_t>(i)];
        // The order rule keeps the list free of gaps: level n always sits at position n - 1 and
        // carries that as its index.
        EXPECT_EQ(entry.levelIndex, i);
        EXPECT_TRUE(entry.clevelMapPattern);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MapTableRow, ::testing::ValuesIn(kMapRows),
                         [](const auto& info) { return info.param.name; });

TEST(MapTable, shouldKeepTheNamesAsTheyStandAndTheLastRowOfARepeatedLevel) {
    const auto chapters = Chapters(1);
    // The second row replaces the first entry completely, both names and the distance of 2.5. The
    // line break before its chapter number is no part of the field.
    LevelTableReader::ReadMapPatternTable("1\t1\tA\tB\t0$\n1\t1\tMAP_F_01\tMapBGSection\t2.5$\n", chapters);
    ASSERT_EQ(chapters[0]->ChapterMapPatternsNum(), 1);
    const ClevelMapPattern& p = *chapters[0]->kChapterMapPatterns->front().clevelMapPattern;
    EXPECT_EQ(p.kMapPatternPrefabName, "MAP_F_01");
    EXPECT_EQ(p.kMapBGPrefabName, "MapBGSection");
    EXPECT_FLOAT_EQ(p.deviationDis, 2.5f);
}

}  // namespace
