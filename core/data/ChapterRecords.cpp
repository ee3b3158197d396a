#include "core/data/ChapterRecords.h"

#include "core/data/CBreakThroughModeData.h"
#include "core/data/SaveLoadData.h"
#include "core/data/cGameSaveData.h"
#include "engine/core/Log.h"

namespace {

// The save's progress of a chapter; none (logged by the lookup) when the save has no such record.
std::shared_ptr<CChapterPlayingRecord> SavedChapterRecord(std::int32_t _id) {
    const SaveLoadData* save = SaveLoadData::kInstance;
    const cGameSaveData* record = save ? save->MyGameSaveData().get() : nullptr;
    if (!record || !record->cBreakThroughModeData) {
        engine::Log::Error("存档中没有章节记录");
        return nullptr;
    }
    return record->cBreakThroughModeData->GetChapterPlayingRecordByChapterID(_id);
}

}  // namespace

void CChapterUnit::SetCurrentChapterUnLockState(std::int32_t _ChapterIndex, std::int32_t _ChapterId) {
    if (!kUsedChapterLock || !kGetChapterLevelMaxCountById) {
        engine::Log::Error("SetCurrentChapterUnLockState: 没有关卡配置管理器");
        return;
    }
    if (kUsedChapterLock() && _ChapterIndex > 0) {
        const auto previous = SavedChapterRecord(_ChapterId);
        if (!previous || previous->iFinishedLevel < kGetChapterLevelMaxCountById(_ChapterId)) {
            return;
        }
    }
    UnLock = true;
}
