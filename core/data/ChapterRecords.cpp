/*
 * Decides whether a chapter is open by comparing the saved progress of the chapter before it with
 * that chapter's level count from ChapterTable.
 */
#include "core/data/ChapterRecords.h"

#include "core/data/save/ChapterTable.h"
#include "core/foundation/util/UpwardLink.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/CBreakThroughModeData.h"
#include "core/data/save/cGameSaveData.h"
#include "engine/core/Log.h"

std::shared_ptr<CChapterPlayingRecord> CChapterUnit::SavedChapterRecord(std::int32_t _id) {
    const SaveLoadData* save = SaveLoadData::kInstance;
    const cGameSaveData* record = save ? save->MyGameSaveData().get() : nullptr;
    if (!record || !record->cBreakThroughModeData) {
        engine::Log::Error("存档中没有章节记录");
        return nullptr;
    }
    return record->cBreakThroughModeData->GetChapterPlayingRecordByChapterID(_id);
}

void CChapterUnit::SetCurrentChapterUnLockState(std::int32_t _ChapterIndex, std::int32_t _ChapterId) {
    const ChapterTable* table = UpwardLink<ChapterTable>::Get();
    if (!table) {
        engine::Log::Error("SetCurrentChapterUnLockState: 没有关卡配置管理器");
        return;
    }
    if (table->UsedChapterLock() && _ChapterIndex > 0) {
        const auto previous = SavedChapterRecord(_ChapterId);
        // A missing record counts as not finished. With 10 levels, an iFinishedLevel of 9 returns
        // here and 10 goes on to unlock. Returning leaves UnLock as it was, so an open chapter
        // stays open.
        if (!previous || previous->iFinishedLevel < table->GetChapterLevelMaxCountById(_ChapterId)) {
            return;
        }
    }
    UnLock = true;
}
