/*
 * Copies the player's holdings and chapter progress into an analytics record, taking each group
 * only if its source exists.
 */
#include "game/level/UploadWealth.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/data/types/PublicAttributeForUploadTapTap.h"
#include "game/level/LevelSettingManager.h"

void FillUploadWealth(PublicAttributeForUploadTapTap& _kAttribute) {
    if (const SaveLoadData* save = SaveLoadData::kInstance; save && save->MyGameSaveData()) {
        const cGameSaveData& data = *save->MyGameSaveData();
        _kAttribute.Coins = data.PlayerGoldsNum();
        _kAttribute.VIPCards = data.PlayerVipCardNum();
        // A save without a power record gives 0, whereas a missing save leaves the caller's value
        // untouched.
        _kAttribute.Strength = data.kPhy_PowerUnitData ? data.kPhy_PowerUnitData->CurrentPhy_Power : 0;
    }
    if (const LevelSettingManager* tables = LevelSettingManager::KInstance) {
        _kAttribute.MaxChapter = tables->GetCurrentUnLockMaxChapterIndex();
    }
}
