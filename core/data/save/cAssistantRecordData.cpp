/*
 * Maps a chapter's list index to its own entry counter. Both ChapterCounter overloads go through
 * one switch, and GetPointedLevelTimes reads through them, with -1 reserved for the separately
 * kept total.
 */
#include "core/data/save/cAssistantRecordData.h"

namespace {

// Self may be const or not, and the pointer returned follows it. Index 2 gives the third chapter's
// counter.
template <class Self>
auto* CounterOf(Self& self, std::int32_t _iLevelIndex) {
    using Counter = decltype(&self.iiTotalChapter_1_EnterCounts);
    switch (_iLevelIndex) {
        case 0:
            return &self.iiTotalChapter_1_EnterCounts;
        case 1:
            return &self.iiTotalChapter_2_EnterCounts;
        case 2:
            return &self.iiTotalChapter_3_EnterCounts;
        case 3:
            return &self.iiTotalChapter_4_EnterCounts;
        case 4:
            return &self.iiTotalChapter_5_EnterCounts;
        default:
            // The cast is needed because every return must deduce the same pointer type; a bare
            // nullptr would not compile.
            return static_cast<Counter>(nullptr);
    }
}

}  // namespace

std::int32_t* cAssistantRecordData::ChapterCounter(std::int32_t _iLevelIndex) {
    return CounterOf(*this, _iLevelIndex);
}

const std::int32_t* cAssistantRecordData::ChapterCounter(std::int32_t _iLevelIndex) const {
    return CounterOf(*this, _iLevelIndex);
}

std::int32_t cAssistantRecordData::GetPointedLevelTimes(std::int32_t _iLevelIndex) const {
    // Handled before the lookup, which would give null for -1 and so 0.
    if (_iLevelIndex == -1) {
        return iTotalChapterEnterCounts;
    }
    const std::int32_t* counter = ChapterCounter(_iLevelIndex);
    return counter ? *counter : 0;
}
