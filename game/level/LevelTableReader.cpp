/*
 * Turns the text of the level tables into level, wave and unit lists on the chapter records. Each
 * reader resets its lists on the chapters, then takes the records one by one: split, parse, look
 * up the chapter, store. A wave row is parsed whole into a WaveRow before it changes a level, and
 * the sign of its range sends it to the enemy or the obstacle lists. The first wave row to name a
 * level or wave creates it, and later rows append to it.
 */
#include "game/level/LevelTableReader.h"

#include "core/foundation/util/ConvertHelper.h"
#include "core/foundation/util/StringSplitHelper.h"
#include "engine/content/Assets.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace {

using Fields = std::vector<std::string_view>;

bool Int32Of(std::string_view _strText, std::int32_t& _iOut) {
    return PublicLib::ParseDecimalInt32(_strText, _iOut) == PublicLib::IntParseError::None;
}

bool Int64Of(std::string_view _strText, std::int64_t& _iOut) {
    return PublicLib::ParseDecimalInt64(_strText, _iOut) == PublicLib::IntParseError::None;
}

bool FloatOf(std::string_view _strText, float& _fOut) {
    return PublicLib::ParseDecimalFloat(_strText, _fOut) == PublicLib::FloatParseError::None;
}

// One wave-table row as read, before it touches the chapter.
struct WaveRow {
    std::int32_t chapter = 0;
    std::int32_t level = 0;  // 0-based
    std::int32_t wave = 0;
    std::int32_t id = 0;
    // A 0-based grid point from GetSpawnPoint, or -1 for a position before the grid.
    std::int32_t cell = 0;
    std::vector<float> waits;  // one per unit
    std::int32_t hp = 0;
    // Near attack for an enemy row, collision hurt for an obstacle row.
    float near = 0.0f;
    // Negative marks an obstacle row; zero or more is the enemy's ranged attack.
    std::int32_t range = 0;
    std::int64_t dropPack = 0;
    float checkpoint = 0.0f;
    std::optional<std::int32_t> boss;  // field 12, when the row has it
};

// The row's fields as numbers; none (with the reason) when one does not parse.
std::optional<WaveRow> ReadWaveRow(const Fields& _kF, std::int32_t _iColumns, std::string& _strWhy) {
    WaveRow row;
    std::int32_t count = 0;
    // The caller has made sure of 12 fields, so the indices 0 to 11 exist. Fields 4 and 6 hold a
    // cell and a list and are parsed further down.
    if (!Int32Of(_kF[0], row.chapter) || !Int32Of(_kF[1], row.level) || !Int32Of(_kF[2], row.wave) ||
        !Int32Of(_kF[3], row.id) || !Int32Of(_kF[5], count) || !Int32Of(_kF[7], row.hp) ||
        !FloatOf(_kF[8], row.near) || !Int32Of(_kF[9], row.range) || !Int64Of(_kF[10], row.dropPack) ||
        !FloatOf(_kF[11], row.checkpoint)) {
        _strWhy = "a number does not parse";
        return std::nullopt;
    }
    // A count of zero passes: such a row adds no units but still creates its level and wave and
    // records its id.
    if (row.level < 1 || count < 0) {
        _strWhy = "level below 1 or a negative unit count";
        return std::nullopt;
    }
    row.level -= 1;
    const auto cell = LevelTableReader::GetSpawnPoint(_kF[4], _iColumns);
    if (!cell) {
        _strWhy = "born cell is not row_column";
        return std::nullopt;
    }
    row.cell = *cell;
    auto waits = LevelTableReader::GenerateTimeLen(_kF[6]);
    if (!waits || static_cast<std::int32_t>(waits->size()) < count) {
        _strWhy = "fewer waits than units";
        return std::nullopt;
    }
    // Only ever shrinks, since the check above ensured at least count entries: a count of 2 with
    // [0,0.5,1] keeps 0 and 0.5.
    waits->resize(static_cast<std::size_t>(count));
    row.waits = std::move(*waits);
    // A boss flag that does not parse is no error here. It stays unset, which matters only if this
    // row has to create its level.
    if (_kF.size() >= static_cast<std::size_t>(LevelTableReader::ciWaveRowFieldsNewLevel)) {
        std::int32_t boss = 0;
        if (Int32Of(_kF[12], boss)) {
            row.boss = boss;
        }
    }
    return row;
}

// Keeps the chapter's ids distinct, in order of first appearance. Enemy and obstacle rows share
// this one list.
void AddId(CChapterUnit& _kChapter, std::int32_t _iId) {
    auto& ids = _kChapter.TotalGenerateIdList ? *_kChapter.TotalGenerateIdList
                                              : _kChapter.TotalGenerateIdList.emplace();
    if (std::find(ids.begin(), ids.end(), _iId) == ids.end()) {
        ids.push_back(_iId);
    }
}

// Appends one unit per wait, so several rows of the same wave add up. The units of a row share id,
// cell and growth values and differ only in their wait.
void AddEnemies(const WaveRow& _kRow, EnemyWavesUnit& _kWave) {
    auto& units = _kWave.enemyUnits ? *_kWave.enemyUnits : _kWave.enemyUnits.emplace();
    for (const float wait : _kRow.waits) {
        EnemyUnit unit;
        unit.enemyId = _kRow.id;
        unit.enemyBornSpot = _kRow.cell;
        unit.waitTimeLen = wait;
        // Each unit gets a separate growth record, so changing one later does not touch its
        // neighbours.
        unit.enemyGrowthUpUnit = std::make_shared<EnemyGrowthUpUnit>();
        unit.enemyGrowthUpUnit->fEnemyGrowth_RangeAttack = static_cast<float>(_kRow.range);
        unit.enemyGrowthUpUnit->fEnemyGrowth_NearAttack = _kRow.near;
        unit.enemyGrowthUpUnit->fEnemyGrowth_Hp = _kRow.hp;
        unit.enemyGrowthUpUnit->dropItemPackId = _kRow.dropPack;
        units.push_back(std::move(unit));
    }
}

// Works like AddEnemies, but the near value becomes the collision hurt and the range is left out,
// since its negative value only marked the row as an obstacle.
void AddObstacles(const WaveRow& _kRow, ObstacleWavesUnit& _kWave) {
    auto& units = _kWave.obstacleUints ? *_kWave.obstacleUints : _kWave.obstacleUints.emplace();
    for (const float wait : _kRow.waits) {
        ObstacleUint unit;
        unit.obstacleId = _kRow.id;
        unit.obstacleBornSpot = _kRow.cell;
        unit.waitTimeLen = wait;
        unit.obstacleGrowthUint = std::make_shared<ObstacleGrowthUint>();
        unit.obstacleGrowthUint->fObstacleGrowth_Hp = static_cast<float>(_kRow.hp);
        unit.obstacleGrowthUint->fEnemyGrowth_CollideHurt = _kRow.near;
        unit.obstacleGrowthUint->dropItemPackId = _kRow.dropPack;
        units.push_back(std::move(unit));
    }
}

// False when the enemy row would create its level without the boss flag.
bool AddChapterData(const WaveRow& _kRow, CChapterUnit& _kChapter) {
    auto& levels =
        _kChapter.kTotalLevelUnit ? *_kChapter.kTotalLevelUnit : _kChapter.kTotalLevelUnit.emplace();
    // Matched by index, not by position: levels stand in the order the table first names them,
    // which need not be ascending.
    auto level = std::find_if(levels.begin(), levels.end(),
                              [&](const CLevelUnit& l) { return l.iIndex == _kRow.level; });
    if (level == levels.end()) {
        // Returning before anything is added leaves the chapter without a half-made level. Once
        // the level exists, a row needs no flag, and a flag it carries is ignored.
        if (!_kRow.boss) {
            return false;
        }
        CLevelUnit created;
        created.iIndex = _kRow.level;
        created.LevelExistBoss = *_kRow.boss;
        levels.push_back(std::move(created));
        // push_back may invalidate the iterator, so it is taken anew from the end.
        level = std::prev(levels.end());
    }
    auto& waves = level->enemyIndexUnits ? *level->enemyIndexUnits : level->enemyIndexUnits.emplace();
    auto wave = std::find_if(waves.begin(), waves.end(),
                             [&](const EnemyWavesUnit& w) { return w.levelEnemyWaves == _kRow.wave; });
    if (wave == waves.end()) {
        EnemyWavesUnit created;
        created.levelEnemyWaves = _kRow.wave;
        // The first row of a wave sets the checkpoint distance for the whole wave; later rows do
        // not change it.
        created.theWavesCheckPiontOffsetDistance = _kRow.checkpoint;
        waves.push_back(std::move(created));
        wave = std::prev(waves.end());
    }
    AddEnemies(_kRow, *wave);
    AddId(_kChapter, _kRow.id);
    return true;
}

// Same find-or-create path as AddChapterData, over the separate obstacle lists. Obstacle levels
// take no boss flag, so a row without one can create its level and there is no refusal to report.
void AddChapterObstacleData(const WaveRow& _kRow, CChapterUnit& _kChapter) {
    auto& levels =
        _kChapter.kObstacleLevelUint ? *_kChapter.kObstacleLevelUint : _kChapter.kObstacleLevelUint.emplace();
    auto level = std::find_if(levels.begin(), levels.end(),
                              [&](const CLevelObstacleUint& l) { return l.iIndex == _kRow.level; });
    if (level == levels.end()) {
        CLevelObstacleUint created;
        created.iIndex = _kRow.level;
        levels.push_back(std::move(created));
        level = std::prev(levels.end());
    }
    auto& waves =
        level->ObstacleIndexUnits ? *level->ObstacleIndexUnits : level->ObstacleIndexUnits.emplace();
    auto wave = std::find_if(waves.begin(), waves.end(),
                             [&](const ObstacleWavesUnit& w) { return w.levelObstacleWaves == _kRow.wave; });
    if (wave == waves.end()) {
        ObstacleWavesUnit created;
        created.levelObstacleWaves = _kRow.wave;
        created.theWavesCheckPiontOffsetDistance = _kRow.checkpoint;
        waves.push_back(std::move(created));
        wave = std::prev(waves.end());
    }
    AddObstacles(_kRow, *wave);
    AddId(_kChapter, _kRow.id);
}

// Takes the 0-based record index and logs it counted from 1, so index 0 appears as record 1.
void LogMalformed(const char* _strTable, std::size_t _iRecord, const std::string& _strWhy) {
    engine::Log::Warning("关卡表 {} 第{}条记录格式错误({})，已跳过", _strTable, _iRecord + 1, _strWhy);
}

// The records of a table: every piece before the last '$'.
std::vector<std::string_view> Records(std::string_view _strText) {
    // For "a$b$" the pieces are a, b and an empty one, and dropping the last leaves two records;
    // "a$b" leaves only a. pop_back needs at least one piece, so this relies on the split giving
    // one even for empty text.
    std::vector<std::string_view> pieces = PublicLib::StringSplitHelper::SplitKeepingEmpty(_strText, '$');
    pieces.pop_back();  // the text after the last '$', or all of a table without one
    return pieces;
}

}  // namespace

// The number is a position in the list, not an id stored in the chapter. The entry found may
// itself be null, so callers test the result either way.
std::shared_ptr<CChapterUnit> LevelTableReader::ChapterAt(const ChapterList& _kChapters,
                                                          std::int32_t _iNumber) {
    if (_iNumber < 1 || _iNumber > static_cast<std::int32_t>(_kChapters.size())) {
        return nullptr;
    }
    return _kChapters[static_cast<std::size_t>(_iNumber - 1)];
}

// Takes what stands between the first '[' and the last ']' and ignores text outside them, so
// x[1,2.5]y gives 1 and 2.5. One bad piece refuses the whole list.
std::optional<std::vector<float>> LevelTableReader::GenerateTimeLen(std::string_view _strText) {
    const std::size_t open = _strText.find('[');
    const std::size_t close = _strText.rfind(']');
    // The order check keeps the unsigned length for substr below from wrapping when ']' comes
    // before '['.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return std::nullopt;
    }
    std::vector<float> out;
    const std::string_view inside = _strText.substr(open + 1, close - open - 1);
    // Blank brackets give an empty list instead of a failure, so a row with a count of zero can be
    // written with [].
    if (inside.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return out;
    }
    for (const std::string_view piece : PublicLib::StringSplitHelper::SplitKeepingEmpty(inside, ',')) {
        float value = 0.0f;
        if (!FloatOf(piece, value)) {
            return std::nullopt;
        }
        out.push_back(value);
    }
    return out;
}

// With 5 columns, "2_3" gives v = (2 - 1) * 5 + 3 = 8 and so index 7. A column beyond the width
// runs on into the next row: "1_6" gives index 5, the same as "2_1".
std::optional<std::int32_t> LevelTableReader::GetSpawnPoint(std::string_view _strText,
                                                            std::int32_t _iColumns) {
    const std::vector<std::string_view> parts =
        PublicLib::StringSplitHelper::SplitKeepingEmpty(_strText, '_');
    std::int32_t r = 0;
    std::int32_t c = 0;
    if (parts.size() != 2 || !Int32Of(parts[0], r) || !Int32Of(parts[1], c)) {
        return std::nullopt;
    }
    // In 64 bits: a wild row number must not wrap into some cell inside the grid.
    const std::int64_t v = (static_cast<std::int64_t>(r) - 1) * _iColumns + c;
    // A v of 0, as from "1_0", maps to index 0 just like "1_1". A negative v ends as -1 through
    // the clamp: "0_1" with 5 columns gives v = -4, then -5, then -1.
    const std::int64_t index = v == 0 ? 0 : v - 1;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(index, -1, INT32_MAX));
}

LevelTableReader::Result LevelTableReader::ReadWaveTable(std::string_view _strText,
                                                         const ChapterList& _kChapters,
                                                         std::int32_t _iColumns) {
    // Both lists are replaced even for chapters the table does not name, so a second read does not
    // add to the first. Null chapters are passed over.
    for (const auto& chapter : _kChapters) {
        if (chapter) {
            chapter->kTotalLevelUnit.emplace();
            chapter->kObstacleLevelUint.emplace();
        }
    }
    Result result;
    const std::vector<std::string_view> records = Records(_strText);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Fields fields = PublicLib::StringSplitHelper::SplitKeepingEmpty(records[i], '\t');
        std::string why;
        std::optional<WaveRow> row;
        if (fields.size() < static_cast<std::size_t>(ciWaveRowFields)) {
            why = "fewer than 12 fields";
        } else {
            row = ReadWaveRow(fields, _iColumns, why);
        }
        if (!row) {
            LogMalformed("waves", i, why);
            ++result.iRowsMalformed;
            continue;
        }
        const std::shared_ptr<CChapterUnit> chapter = ChapterAt(_kChapters, row->chapter);
        // Covers a number outside the list as well as a null entry.
        if (!chapter) {
            continue;
        }
        // An enemy row refused here counts as malformed although its fields parsed, so a row ends
        // in at most one of the two counters.
        if (row->range < 0) {
            AddChapterObstacleData(*row, *chapter);
        } else if (!AddChapterData(*row, *chapter)) {
            LogMalformed("waves", i, "the row that creates its level has no boss flag");
            ++result.iRowsMalformed;
            continue;
        }
        ++result.iRowsRead;
    }
    return result;
}

LevelTableReader::Result LevelTableReader::ReadMapPatternTable(std::string_view _strText,
                                                               const ChapterList& _kChapters) {
    for (const auto& chapter : _kChapters) {
        if (chapter) {
            chapter->kChapterMapPatterns.emplace();
        }
    }
    Result result;
    const std::vector<std::string_view> records = Records(_strText);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Fields f = PublicLib::StringSplitHelper::SplitKeepingEmpty(records[i], '\t');
        std::int32_t number = 0;
        std::int32_t level = 0;
        float deviation = 0.0f;
        // The field count is tested first and || stops there, so f[0], f[1] and f[4] are read only
        // when they exist.
        if (f.size() < static_cast<std::size_t>(ciMapRowFields) || !Int32Of(f[0], number) ||
            !Int32Of(f[1], level) || !FloatOf(f[4], deviation)) {
            LogMalformed("map patterns", i, "fewer than 5 fields or a number that does not parse");
            ++result.iRowsMalformed;
            continue;
        }
        const std::shared_ptr<CChapterUnit> chapter = ChapterAt(_kChapters, number);
        if (!chapter) {
            continue;
        }
        // Template names become resource paths: one that could leave the resources is refused.
        if ((!f[2].empty() && !engine::Assets::IsAllowedPath(f[2], "map pattern")) ||
            (!f[3].empty() && !engine::Assets::IsAllowedPath(f[3], "map background"))) {
            LogMalformed("map patterns", i, "a template name is no resource path");
            ++result.iRowsMalformed;
            continue;
        }
        // Holds a value, because the loop at the top filled it for each non-null chapter.
        auto& entries = *chapter->kChapterMapPatterns;
        const std::int32_t index = level - 1;
        // Entries stay without gaps, the one at position i belonging to level i + 1. With two
        // entries, level 3 (index 2) is appended, level 1 rewrites the first entry, and level 4
        // (index 3) is refused.
        if (index < 0 || index > static_cast<std::int32_t>(entries.size())) {
            LogMalformed("map patterns", i, "the level skips ahead of the chapter's next level");
            ++result.iRowsMalformed;
            continue;
        }
        if (index == static_cast<std::int32_t>(entries.size())) {
            entries.emplace_back();
        }
        CChapterMapPattern& entry = entries[static_cast<std::size_t>(index)];
        entry.levelIndex = index;
        // A repeated level gets a new record, so the last accepted row for a level wins.
        entry.clevelMapPattern = std::make_shared<ClevelMapPattern>();
        // Copied, as the fields are only views into the table text. An empty name is accepted and
        // stored as empty.
        entry.clevelMapPattern->kMapPatternPrefabName = std::string(f[2]);
        entry.clevelMapPattern->kMapBGPrefabName = std::string(f[3]);
        entry.clevelMapPattern->deviationDis = deviation;
        ++result.iRowsRead;
    }
    return result;
}
