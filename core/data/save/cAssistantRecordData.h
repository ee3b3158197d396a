// Chapter-entry counters for analytics, and the level the beginner guide entered.
#pragma once

#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>

class cAssistantRecordData {
public:
    static constexpr std::int32_t ciCountedChapters = 5;  // chapters at list index 0 to 4 have a counter

    std::int32_t iTotalChapterEnterCounts = 0;
    std::int32_t iiTotalChapter_1_EnterCounts = 0;
    std::int32_t iiTotalChapter_2_EnterCounts = 0;
    std::int32_t iiTotalChapter_3_EnterCounts = 0;
    std::int32_t iiTotalChapter_4_EnterCounts = 0;
    std::int32_t iiTotalChapter_5_EnterCounts = 0;
    std::int32_t iEnteredLevel_Guid = -1;  // -1: none

    std::shared_ptr<cAssistantRecordData> CloneSelf() const {
        return std::make_shared<cAssistantRecordData>(*this);
    }
    // Counter of the chapter at that list index; -1 gives the total; other values 0.
    std::int32_t GetPointedLevelTimes(std::int32_t _iLevelIndex) const;
    // The counter of the chapter at that list index, or null outside 0 to 4.
    std::int32_t* ChapterCounter(std::int32_t _iLevelIndex);
    const std::int32_t* ChapterCounter(std::int32_t _iLevelIndex) const;

    SB_RECORD(cAssistantRecordData, iTotalChapterEnterCounts, iiTotalChapter_1_EnterCounts,
              iiTotalChapter_2_EnterCounts, iiTotalChapter_3_EnterCounts, iiTotalChapter_4_EnterCounts,
              iiTotalChapter_5_EnterCounts, iEnteredLevel_Guid)
};
