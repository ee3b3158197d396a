#include "core/data/ChapterRecords.h"

void CChapterUnit::ApplyUnLockRule(std::int32_t _ChapterIndex, bool chapterLockOn,
                                   std::optional<std::int32_t> prevFinishedLevel,
                                   std::int32_t prevLevelCount) {
    if (chapterLockOn && _ChapterIndex > 0) {
        if (!prevFinishedLevel || *prevFinishedLevel < prevLevelCount) {
            return;
        }
    }
    UnLock = true;
}
