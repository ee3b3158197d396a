// What the save layer and the chapter records ask of the level-table manager above them: the chapter
// ids, the furthest unlocked chapter, whether chapters lock, and the level count of a chapter. The
// manager implements it and installs it through UpwardLink while it lives.
#pragma once

#include <cstdint>
#include <vector>

class ChapterTable {
public:
    virtual ~ChapterTable() = default;
    virtual std::vector<std::int32_t> ChapterIdList() const = 0;
    // Id of the furthest unlocked chapter of the chapter list, -1 for none.
    virtual std::int32_t GetChapter() const = 0;
    virtual bool UsedChapterLock() const = 0;
    virtual std::int32_t GetChapterLevelMaxCountById(std::int32_t _iChapterId) const = 0;
};
