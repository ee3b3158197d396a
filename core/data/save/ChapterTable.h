// What the save layer and the chapter records ask of the level tables above them: the chapter ids, the
// furthest unlocked chapter, whether chapters lock, and the level count of a chapter. Reached through
// UpwardLink; with nothing installed a new save lists no chapters, a work run starts at chapter -1 and
// the unlock rule logs and changes nothing.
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
