/*
 * Writes save records out and reads them back in four forms: binary or JSON, each plain or
 * gzip-compressed. The parameterised tests share one fixture whose Write and Read consult the same
 * Form, so a record goes through serialising, optional compression and the exact reverse before it
 * is compared. They cover a full record, one with parts missing and a newly constructed one. Two
 * further tests stand outside the fixture: one checks that decoding stops at a limit on expanded
 * values, the other pins the field names and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/save/FullSaveRecord.h"
#include "core/data/save/SaveFileCodec.h"
#include "core/foundation/serialize/GZip.h"
#include "core/foundation/serialize/SaveTestRecords.h"
#include "core/foundation/serialize/SerializeFunctions.h"

namespace {

using PublicLib::GZip;
using PublicLib::SerializeFunctions;
using Bytes = std::vector<std::uint8_t>;

// The two flags are independent, which gives the four combinations listed at the instantiation.
// The name ends up in the generated test name, so it must be unique and use only letters, digits
// or underscores.
struct Form {
    const char* name;
    bool json;
    bool gzip;
};

class SaveRecordForms : public ::testing::TestWithParam<Form> {
protected:
    // Compression comes last and covers the whole serialised buffer, from offset 0 to its full
    // size, so Read has to undo it before it can parse anything.
    Bytes Write(const cGameSaveData& save) const {
        Bytes bytes = GetParam().json ? SerializeFunctions::Serialize2JsonThen2Bytes(save)
                                      : SerializeFunctions::SerializeBinary(save);
        return GetParam().gzip ? GZip::Compress(bytes, 0, bytes.size()) : bytes;
    }
    // Mirrors Write in reverse order: the gzip layer comes off first, then the parser matching the
    // json flag runs on the plain bytes.
    std::shared_ptr<cGameSaveData> Read(const Bytes& file) const {
        const Bytes bytes = GetParam().gzip ? GZip::Decompress(file) : file;
        return GetParam().json ? SerializeFunctions::DeSerialize2JsonThen2object<cGameSaveData>(bytes)
                               : SerializeFunctions::DeSerializeBinary<cGameSaveData>(bytes);
    }
};

TEST_P(SaveRecordForms, shouldReadBackAnEqualFullRecord) {
    const auto save = save_record_test::MakeFullSaveRecord(100, 20, 50);
    const auto back = Read(Write(*save));
    // A fatal assertion, because the lines after it dereference the result.
    ASSERT_TRUE(back);
    EXPECT_TRUE(save_test::DeepEqual(*save, *back));
    // A second comparison through the JSON text, so a difference has to escape both the deep
    // comparison and the text to go unnoticed.
    EXPECT_EQ(engine::ToJson(*save), engine::ToJson(*back));
}

// Older or hand-made saves: sections left out, lists absent, empty list slots.
TEST_P(SaveRecordForms, shouldKeepMissingSectionsListsAndSlotsMissing) {
    auto save = save_record_test::MakeFullSaveRecord(5, 2, 3);
    // Absence is tried at three depths: a whole section is null, a list is null inside a section
    // that exists, and a single slot is null inside a list that exists. Each has to come back as
    // it was, not as an empty object or an empty list.
    save->kWorkSaveLoadData = nullptr;
    save->kMyRedPointData = nullptr;
    save->kShowedStoryPadContents->kAll.reset();
    // The at() calls need a third backpack item and a second chapter record; a smaller generated
    // record would make them throw instead of testing anything.
    save->kMyBackPackage->kItemsInPackage->at(2) = nullptr;
    save->kMyBeginnerGuideData->kAllFinishedGuidData.reset();
    save->cBreakThroughModeData->kAllBreakThroughChapterPlayingRecord->at(1)->iFirstPassRewardList.reset();

    const auto back = Read(Write(*save));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->kWorkSaveLoadData);
    EXPECT_FALSE(back->kMyRedPointData);
    EXPECT_FALSE(back->kShowedStoryPadContents->kAll);
    // The empty slot must stay at index 2. Dropping it while writing or reading would shift every
    // later item down by one position.
    EXPECT_FALSE(back->kMyBackPackage->kItemsInPackage->at(2));
    EXPECT_FALSE(back->kMyBeginnerGuideData->kAllFinishedGuidData);
    EXPECT_TRUE(save_test::DeepEqual(*save, *back));
}

TEST_P(SaveRecordForms, shouldReadBackANewRecordAsNew) {
    // Nothing is set here, so the round trip has to carry constructor defaults, including null
    // sections and the first-creation flag, which must still be true afterwards.
    const cGameSaveData fresh;
    const auto back = Read(Write(fresh));
    ASSERT_TRUE(back);
    EXPECT_TRUE(save_test::DeepEqual(fresh, *back));
    EXPECT_TRUE(back->bFirstCreateSaveFlag);
    EXPECT_FALSE(back->kMyBackPackage);
}

// The last argument turns Form::name into the suffix of each test, so a failure reads for example
// EachForm/SaveRecordForms.shouldReadBackANewRecordAsNew/JsonGzip.
INSTANTIATE_TEST_SUITE_P(EachForm, SaveRecordForms,
                         ::testing::Values(Form{"Binary", false, false}, Form{"BinaryGzip", false, true},
                                           Form{"Json", true, false}, Form{"JsonGzip", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveRecordFormat, shouldRefuseABinarySaveWhoseSharedRecordsExpandPastTheBound) {
    // Every work unit is one record and every reward of it another: about 60 KB on disk, but the snapshot
    // of each save would copy 6000 x 6000 rewards.
    auto reward = std::make_shared<WorkItemReward>();
    auto unit = std::make_shared<WorkSaveDataUnit>();
    // The vector constructor copies the pointer, not the reward, so all 6000 slots refer to one
    // object. The same trick below gives 6000 slots for one unit, hence 6000 x 6000 = 36,000,000
    // rewards once every reference is followed.
    unit->workItemRewards = std::vector<std::shared_ptr<WorkItemReward>>(6000, reward);
    cGameSaveData save;
    save.kWorkSaveLoadData = std::make_shared<WorkSaveLoadData>();
    save.kWorkSaveLoadData->workSaveDataUnits = std::vector<std::shared_ptr<WorkSaveDataUnit>>(6000, unit);
    const SaveFileForm plain{false, false};
    const Bytes file = SaveFileCodec::Encode(save, plain);
    // Makes sure the input is as small as intended: 12,000 slots in under 65,536 bytes leaves
    // about 5 bytes a slot, which is only possible when repeated records are stored as references.
    ASSERT_LT(file.size(), 64u * 1024u);
    SaveFileForm found;
    try {
        // Decode has to throw. If it returns, the next line fails the test, so a record accepted
        // by mistake cannot pass silently.
        SaveFileCodec::Decode(file, plain, found);
        FAIL() << "accepted";
    } catch (const std::exception& e) {
        // The message is checked as well as the exception, since an unrelated decoding error would
        // otherwise count as the expected refusal.
        EXPECT_NE(std::string(e.what()).find("more values than allowed"), std::string::npos) << e.what();
    }
}

// The keys are the save format: a renamed field would lose that value in every existing save.
TEST(SaveRecordFormat, shouldStoreTheRecordUnderItsFieldNamesInOrder) {
    // Compared as a whole vector, so renaming, adding, removing or moving a field fails the test.
    // Unusual spellings such as iSaveVerison are part of the stored format and must stay as they
    // are.
    const std::vector<std::string> expected = {"iSaveVerison",
                                               "bFirstCreateSaveFlag",
                                               "lFirstCreateSaveTimeStamp",
                                               "iLoadTimes",
                                               "strLastLoadTime",
                                               "strLastSaveTime",
                                               "fCameraHight",
                                               "fCameraDistanceFromMainRole",
                                               "fCameraLookAtHeightOfPlayerFoot",
                                               "fCameraFOV",
                                               "fMoveXStartLeft",
                                               "fMoveXStartRight",
                                               "fSlashHoldTimeLenMax",
                                               "fSlashHoldTimeLenMin",
                                               "fSlashAbsDistancePixMin",
                                               "fHoldSlashCountTimeSingleDrag",
                                               "fSlashAbsDistancePixMinForHoldScreenCheck",
                                               "fSlashAbsAngleForHoldSlash",
                                               "bJoyUseDynamicalSpeedRule",
                                               "fJoySpeedControler_A",
                                               "fJoySpeedControler_B",
                                               "fJoySpeedControler_C",
                                               "bUseJoyControlerMask",
                                               "fUseDynamicJoyWidth",
                                               "fSoundEffectVolume",
                                               "fMusicEffectVolume",
                                               "cBreakThroughModeData",
                                               "playerGoldsUnitData",
                                               "kShowedStoryPadContents",
                                               "kMyBackPackage",
                                               "kTrainingItemSaveLoadData",
                                               "playerVipCardUnitData",
                                               "equipSysTemUnLock",
                                               "kWorkSaveLoadData",
                                               "kPhy_PowerUnitData",
                                               "kAssistantRecordData",
                                               "kMyRedPointData",
                                               "kMyBeginnerGuideData"};
    std::vector<std::string> names;
    // The visitor ignores the values and collects only the names, in the order in which
    // VisitFields reports them.
    cGameSaveData().VisitFields([&](const char* name, const auto&) { names.emplace_back(name); });
    EXPECT_EQ(names, expected);
    // The schema of the binary form must list the same names in the same order, so the two
    // descriptions of the record cannot drift apart.
    EXPECT_EQ(PublicLib::nrbf::RecordSchema<cGameSaveData>().memberNames, expected);
}

}  // namespace
