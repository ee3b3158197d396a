// Reads the two level text tables into the chapter list: the wave table (enemy and obstacle rows) and
// the map-pattern table. Records end with '$' (the text after the last one is ignored), fields are
// split by TAB, numbers may carry white space around them. A malformed row is logged with its record
// number and skipped, so a bad table never stops the rest of it.
#pragma once

#include "core/data/ChapterRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class LevelTableReader {
public:
    using ChapterList = std::vector<std::shared_ptr<CChapterUnit>>;

    // What one table gave: rows taken and rows refused as malformed (rows of an unknown chapter are
    // neither: they are dropped without a message).
    struct Result {
        std::int32_t iRowsRead = 0;
        std::int32_t iRowsMalformed = 0;
    };

    static constexpr std::int32_t ciWaveRowFields = 12;
    static constexpr std::int32_t ciWaveRowFieldsNewLevel = 13;  // the boss flag of the level it creates
    static constexpr std::int32_t ciMapRowFields = 5;

    // Clears the enemy and obstacle levels of every chapter and fills them from the table. `_iColumns`
    // is the born grid's column count, for the cell numbers.
    static Result ReadWaveTable(std::string_view _strText, const ChapterList& _kChapters,
                                std::int32_t _iColumns);
    // Clears the map patterns of every chapter and fills them from the table.
    static Result ReadMapPatternTable(std::string_view _strText, const ChapterList& _kChapters);

    // The chapter at 1-based position n, or none.
    static std::shared_ptr<CChapterUnit> ChapterAt(const ChapterList& _kChapters, std::int32_t _iNumber);
    // "[a,b,...]" as seconds; none when a piece is no number or the brackets are missing.
    static std::optional<std::vector<float>> GenerateTimeLen(std::string_view _strText);
    // "r_c" (both from 1) as the grid's point index, row by row from 0; none when it does not parse.
    static std::optional<std::int32_t> GetSpawnPoint(std::string_view _strText, std::int32_t _iColumns);
};
