// A save record with every section filled (items, work units, badges, guides, chapters, stories), for the
// save record tests and the benchmark.
#pragma once

#include <memory>
#include <string>

#include "core/data/save/cGameSaveData.h"

namespace save_record_test {

// Builds a record section by section from constants and loop indices, so a test knows what value
// to expect in each place. The parameters set the length of the item, work and badge lists, while
// the other lists have fixed lengths. Most sections get a new object before they are filled, but
// the story contents and the inner lists are used as the constructors left them, so those must
// already exist. Many loops vary their values by index to cover different states. The caller
// shares ownership of the returned record and may change it freely.
inline std::shared_ptr<cGameSaveData> MakeFullSaveRecord(int items = 12, int jobs = 4, int badges = 6) {
    auto s = std::make_shared<cGameSaveData>();
    s->iSaveVerison = 2031;
    s->bFirstCreateSaveFlag = false;
    s->lFirstCreateSaveTimeStamp = 638'712'345'678'901'234;
    s->iLoadTimes = 17;
    s->strLastLoadTime = "638712345678901234";
    s->strLastSaveTime = "638712349999999999";
    s->SetCameraSaveParemeters(4.5f, 8.5f, 2.6f, 40.0f);
    s->SetJoystickParamters(-0.05f, 0.05f);
    s->SetSlashScreenParamters(0.15f, 0.035f, 200.0f, 0.2f, 150.0f, 10.0f);
    s->SetJoyDynamicalParemeters(true, 0.0f, 24.0f, 2.0f, true, 700.0f);
    s->fSoundEffectVolume = 0.5f;
    s->fMusicEffectVolume = 0.4f;
    s->equipSysTemUnLock = true;

    s->cBreakThroughModeData = std::make_shared<CBreakThroughModeData>();
    for (int c = 0; c < 5; ++c) {
        auto record = std::make_shared<CChapterPlayingRecord>();
        record->iChapterID = 1001 + c;
        // Gives -1, 2, 5, 8 and 11 for the five chapters, so the first one covers a negative
        // level.
        record->iFinishedLevel = c * 3 - 1;
        for (int level = 0; level < 4; ++level) {
            auto flag = std::make_shared<CChapterPlayingRecord_FirstPassReward>();
            flag->iLevelIndex = level * 5;
            // Chapter index c has its first c flags received: none for index 0, two for index 2
            // and all four for index 4.
            flag->beReceived = level < c;
            record->iFirstPassRewardList->push_back(std::move(flag));
        }
        s->cBreakThroughModeData->kAllBreakThroughChapterPlayingRecord->push_back(std::move(record));
    }

    s->playerGoldsUnitData = std::make_shared<GoldsUnitData>();
    s->playerGoldsUnitData->playerGoldsNum = 987654;
    s->playerVipCardUnitData = std::make_shared<VipCardUnitData>();
    s->playerVipCardUnitData->playerVipCardNum = 321;
    // The second argument cycles through 1 to 4: story 101 gets 2, story 103 gets 4 and story 104
    // gets 1.
    for (int story = 101; story <= 110; ++story) {
        s->kShowedStoryPadContents->kAll->push_back(
            std::make_shared<CStoryPadContentUnit>(story, story % 4 + 1));
    }

    s->kMyBackPackage = std::make_shared<cItemPackage>();
    s->kMyBackPackage->kCreateTime = 638'700'000'000'000'000;
    for (int i = 0; i < items; ++i) {
        // Every third item, starting with the first, is not equipment; the default 12 items give 4
        // of those and 8 pieces of equipment.
        const bool equipment = i % 3 != 0;
        // Item 1 gets id 20001, count 1, the text "101$901$1$3" and a stamp without prefix. Item 0
        // gets id 30000, count 2, an empty text and a stamp with the "[RP]" prefix.
        s->kMyBackPackage->kItemsInPackage->push_back(cSingleItemUnit::GenerateSingleItemUnit(
            (equipment ? 20000 : 30000) + i, 1'000'000'000ull + static_cast<unsigned>(i),
            equipment ? 1 : i + 2,
            equipment
                ? std::to_string(100 + i) + "$" + std::to_string(900 + i) + "$" + std::to_string(i) + "$3"
                : "",
            i % 2 == 0 ? "[RP]638712345678901234" : "638712345678901234"));
    }
    // This and the helmet number match the numbers given to items 1 and 2 above, which are both
    // equipment. They need at least three items to point at something in the package.
    s->kMyBackPackage->ulSIDEquipedNearWeapon = 1'000'000'001ull;
    s->kMyBackPackage->ulSIDEquipedHelmet = 1'000'000'002ull;
    // No item above gets number 0, so this slot refers to nothing in the package.
    s->kMyBackPackage->ulSIDEquipedCloth = 0;

    s->kTrainingItemSaveLoadData = std::make_shared<TrainingItemSaveLoadData>();
    auto& training = *s->kTrainingItemSaveLoadData;
    training.TrainingSystemLockState = true;
    // The three totals are plain constants, not sums over the training items below.
    training.totalHP_Up = 120;
    training.totalAttack_Up = 33;
    training.totalDefense_Up = 7;
    for (int i = 0; i < 6; ++i) {
        auto state = std::make_shared<TrainingItemSaveLoadState>();
        state->TrainingItemId = i + 1;
        state->TrainingItemLv = i;
        state->TrainingItemMaxLv = 10;
        // True for the last of the six items alone, so both values of the flag occur.
        state->NewTrainingItem = i == 5;
        training.TrainingItemSaveDateList->push_back(std::move(state));
    }
    // Written by hand to equal the number of items pushed above; change it together with the loop.
    training.UnLockedItemNum = 6;

    s->kWorkSaveLoadData = std::make_shared<WorkSaveLoadData>();
    s->kWorkSaveLoadData->workSystemUnLock = true;
    for (int i = 0; i < jobs; ++i) {
        auto unit = std::make_shared<WorkSaveDataUnit>();
        unit->workItemId = 1 + i;
        unit->workItemLv = i % 4;
        // The ll suffix makes the product 64 bits wide. As an int it would overflow from i = 3,
        // where 3'000'000'000 exceeds 2'147'483'647.
        unit->startTime = 638'712'300'000'000'000 + i * 1'000'000'000ll;
        // The remainder keeps the value within 1001 to 1005, the chapter ids recorded above,
        // however many jobs are asked for.
        unit->startChapterLv = 1001 + i % 5;
        for (int r = 0; r < 3; ++r) {
            auto reward = std::make_shared<WorkItemReward>();
            reward->workRewardType = static_cast<WORK_ITEM_REWARD_TYPE>(r);
            // The third reward alone carries an id, 30000 for the first job and 30001 for the
            // second; the other two have 0.
            reward->rewardId = r == 2 ? 30000 + i : 0;
            reward->rewardNum = 10 * (r + 1);
            unit->workItemRewards->push_back(std::move(reward));
        }
        s->kWorkSaveLoadData->workSaveDataUnits->push_back(std::move(unit));
    }

    s->kPhy_PowerUnitData = std::make_shared<Phy_PowerUnitData>();
    s->kPhy_PowerUnitData->InitPhy_PowerUnitData(20, 63'871'234'567);
    // Set after the Init call, so the record ends up with 13 whatever that call stored.
    s->kPhy_PowerUnitData->CurrentPhy_Power = 13;

    s->kAssistantRecordData = std::make_shared<cAssistantRecordData>();
    // Equals the sum of the five chapter counts below, 1 + 2 + 3 + 4 + 5.
    s->kAssistantRecordData->iTotalChapterEnterCounts = 15;
    s->kAssistantRecordData->iiTotalChapter_1_EnterCounts = 1;
    s->kAssistantRecordData->iiTotalChapter_2_EnterCounts = 2;
    s->kAssistantRecordData->iiTotalChapter_3_EnterCounts = 3;
    s->kAssistantRecordData->iiTotalChapter_4_EnterCounts = 4;
    s->kAssistantRecordData->iiTotalChapter_5_EnterCounts = 5;
    s->kAssistantRecordData->iEnteredLevel_Guid = 2;

    s->kMyRedPointData = std::make_shared<cAllRedPointSaveData>();
    s->kMyRedPointData->lMyCreateTime = 638'712'000'000'000'000;
    for (int i = 0; i < badges; ++i) {
        auto badge = std::make_shared<cRedPointSaveDataUnit>(500 + i);
        // Badges take turns in three states: no stamp set here, an activation stamp, or a finish
        // stamp. The default six give two of each.
        if (i % 3 == 1) {
            badge->lActivateTimeStamp = 638'712'000'000'000'000 + i;
        } else if (i % 3 == 2) {
            badge->lFinisedTimeStamp = 638'712'000'000'000'000 + i;
        }
        s->kMyRedPointData->kMyAllRedPoints->push_back(std::move(badge));
    }

    s->kMyBeginnerGuideData = std::make_shared<cAllBeginnerGuideSaveData>();
    s->kMyBeginnerGuideData->kCreatedTimeStamp = 638'712'000'000'000'005;
    for (int g = 0; g < 3; ++g) {
        s->kMyBeginnerGuideData->AddExistPointedGuideUnit(
            std::make_shared<cBeginnerGuideUnit>(301 + g, 0, 638'712'100'000'000'000 + g));
    }
    return s;
}

}  // namespace save_record_test
