/*
 * Tests the save record as a whole: its initial state, snapshots made with CreateBySrc, upgrades
 * made with FixSelf, and the calls it passes on to its sections. The snapshot tests edit a copy
 * and check that the source stays the same, apart from guide entries, which both share. The
 * upgrade tests run a table of stored versions and missing sections, comparing section addresses
 * before and after to see which were replaced. The remaining tests cover payments, chapter
 * counters and finished guides, including calls made while the section is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/data/save/FullSaveRecord.h"
#include "core/foundation/serialize/SaveTestRecords.h"
#include "engine/content/JsonFields.h"
#include "engine/core/Log.h"
#include "tests/core/data/save/FakeUpperLinks.h"

namespace {

using engine::DateTime;

// Gives the tests a fixed clock and an optional stamina manager. Tests that need the manager
// create it themselves; in the others stamina_ stays null, which stands for a game without one.
class SaveRecordTest : public ::testing::Test {
protected:
    void TearDown() override { stamina_.reset(); }
    std::unique_ptr<save_file_test::FakeStamina> stamina_;

    engine::FakeWallClock clock_{DateTime::FromCivil({2026, 12, 27, 9, 30, 0, 0})};
};

TEST_F(SaveRecordTest, shouldStartNewRecordWithOnlyAnEmptyStoryList) {
    const cGameSaveData s;
    EXPECT_EQ(s.iSaveVerison, 0);
    EXPECT_TRUE(s.bFirstCreateSaveFlag);
    EXPECT_TRUE(s.strLastLoadTime.empty());
    EXPECT_TRUE(s.strLastSaveTime.empty());
    // The story section is the exception among the sections: it exists from construction, with an
    // empty list, whereas those checked below start as null.
    ASSERT_TRUE(s.kShowedStoryPadContents);
    ASSERT_TRUE(s.kShowedStoryPadContents->kAll);
    EXPECT_TRUE(s.kShowedStoryPadContents->kAll->empty());
    EXPECT_FALSE(s.cBreakThroughModeData || s.playerGoldsUnitData || s.kMyBackPackage ||
                 s.kTrainingItemSaveLoadData || s.playerVipCardUnitData || s.kWorkSaveLoadData ||
                 s.kPhy_PowerUnitData || s.kAssistantRecordData || s.kMyRedPointData ||
                 s.kMyBeginnerGuideData);
    // Empty time texts are read as the default DateTime, so a save that was never stored or loaded
    // still gives a usable value.
    EXPECT_EQ(s.GetLastSaveTime(), DateTime());
    EXPECT_EQ(s.GetLastLoadeTime(), DateTime());
}

TEST_F(SaveRecordTest, shouldReadTheTimeTextsAsTicks) {
    cGameSaveData s;
    // The time is stored as decimal text of the tick count. A value this large needs all 64-bit
    // integer digits; passing it through a double would round the last ones.
    s.strLastLoadTime = "638712345678901234";
    EXPECT_EQ(s.GetLastLoadeTime().Ticks(), 638712345678901234);
    engine::LogCapture log(false);
    // Text that is not a number falls back to the default time and logs one error instead of
    // throwing.
    s.strLastSaveTime = "not ticks";
    EXPECT_EQ(s.GetLastSaveTime(), DateTime());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(SaveRecordTest, shouldSnapshotAnEqualRecordThatOwnsItsSections) {
    const auto src = save_record_test::MakeFullSaveRecord();
    const auto copy = cGameSaveData::CreateBySrc(*src);
    // Equality is required first, because the independence checks below mean nothing if the copy
    // lacks data. It also lets them dereference the copy's sections.
    ASSERT_TRUE(save_test::DeepEqual(*src, *copy));

    // Change every section of the copy: the source keeps its values.
    const auto before = engine::ToJson(*src);
    // The edits go down to the innermost objects, here a reward inside a list inside a chapter
    // record, since a copy that is deep only at the upper levels would pass if just the sections
    // were changed.
    copy->cBreakThroughModeData->kAllBreakThroughChapterPlayingRecord->at(0)
        ->iFirstPassRewardList->at(0)
        ->beReceived = true;
    copy->cBreakThroughModeData->kAllBreakThroughChapterPlayingRecord->at(1)->iFinishedLevel = 99;
    copy->PlayerGoldsDataChange(5);
    copy->kShowedStoryPadContents->AddSooryPad(101);
    copy->kMyBackPackage->kItemsInPackage->at(0)->iOverlapNum = 77;
    copy->kMyBackPackage->ulSIDEquipedCloth = 5;
    copy->kTrainingItemSaveLoadData->TrainingItemSaveDateList->at(0)->TrainingItemLv = 9;
    copy->PlayerVipCardDataChange(1);
    copy->kWorkSaveLoadData->workSaveDataUnits->at(0)->workItemRewards->at(0)->rewardNum = 1;
    copy->kPhy_PowerUnitData->DepletePower(3);
    copy->AddTotalEnterChapterCounts(1);
    copy->kMyRedPointData->kMyAllRedPoints->at(0)->ActivateSelf();
    // Adds to the copy's guide list without editing an existing entry, because the entries are
    // shared with the source and such an edit would show up there.
    copy->AddBeginnerGuideSaveDataUnit(std::make_shared<cBeginnerGuideUnit>(999, 1, 2));
    copy->fCameraHight = 1.0f;
    // One comparison of the complete JSON text covers all the edits above; any one of them
    // reaching the source changes the text.
    EXPECT_EQ(engine::ToJson(*src), before);
}

TEST_F(SaveRecordTest, shouldShareFinishedGuideEntriesButNotTheListWithTheSnapshot) {
    const auto src = save_record_test::MakeFullSaveRecord();
    const auto copy = cGameSaveData::CreateBySrc(*src);
    // Pointer comparison: source and snapshot hold the same entry objects. Code that changes an
    // entry after taking a snapshot changes the snapshot as well.
    EXPECT_EQ(copy->kMyBeginnerGuideData->kAllFinishedGuidData->at(0),
              src->kMyBeginnerGuideData->kAllFinishedGuidData->at(0));
    // The list itself is separate, so emptying it in the copy leaves the source's three entries in
    // place.
    copy->kMyBeginnerGuideData->kAllFinishedGuidData->clear();
    EXPECT_EQ(src->kMyBeginnerGuideData->kAllFinishedGuidData->size(), 3u);
}

TEST_F(SaveRecordTest, shouldSnapshotARecordWithSectionsLeftOut) {
    auto src = save_record_test::MakeFullSaveRecord();
    src->kMyBackPackage = nullptr;
    src->kWorkSaveLoadData = nullptr;
    src->kMyRedPointData = nullptr;
    src->cBreakThroughModeData = nullptr;
    src->kShowedStoryPadContents = nullptr;
    const auto copy = cGameSaveData::CreateBySrc(*src);
    // The backpack differs from the other missing sections: the snapshot gets a new, empty one,
    // while the others stay null.
    ASSERT_TRUE(copy->kMyBackPackage);
    EXPECT_TRUE(copy->kMyBackPackage->kItemsInPackage->empty());
    EXPECT_FALSE(copy->kWorkSaveLoadData);
    EXPECT_FALSE(copy->kMyRedPointData);
    EXPECT_FALSE(copy->cBreakThroughModeData);
    EXPECT_FALSE(copy->kShowedStoryPadContents);
    // Sections and plain values that were present must still be copied when their neighbours are
    // missing.
    EXPECT_TRUE(save_test::DeepEqual(*copy->kAssistantRecordData, *src->kAssistantRecordData));
    EXPECT_EQ(copy->bUseJoyControlerMask, src->bUseJoyControlerMask);
}

// ---- Upgrade ------------------------------------------------------------------------------------

enum class Section {
    Work,
    Stamina,
    Counters,
    RedPoint,
    Guide,
    Backpack,
    Gold,
    Vip,
    Training,
    Chapters,
    Stories
};

// One row of the upgrade table. A section named in leftOut must also be in expectedNew, because it
// goes from null to an object and therefore counts as changed. The name becomes part of the test
// name.
struct UpgradeCase {
    const char* name;
    std::int32_t storedVersion;
    std::vector<Section> leftOut;
    std::vector<Section> expectedNew;  // replaced or made; every other section is kept as it was
};

// Returns the address of a section as its identity, or null if it is absent. The untyped pointer
// lets sections of unrelated types be kept in one list and compared.
const void* SectionOf(const cGameSaveData& s, Section which) {
    switch (which) {
        case Section::Work:
            return s.kWorkSaveLoadData.get();
        case Section::Stamina:
            return s.kPhy_PowerUnitData.get();
        case Section::Counters:
            return s.kAssistantRecordData.get();
        case Section::RedPoint:
            return s.kMyRedPointData.get();
        case Section::Guide:
            return s.kMyBeginnerGuideData.get();
        case Section::Backpack:
            return s.kMyBackPackage.get();
        case Section::Gold:
            return s.playerGoldsUnitData.get();
        case Section::Vip:
            return s.playerVipCardUnitData.get();
        case Section::Training:
            return s.kTrainingItemSaveLoadData.get();
        case Section::Chapters:
            return s.cBreakThroughModeData.get();
        case Section::Stories:
            return s.kShowedStoryPadContents.get();
    }
    // Reached only for a value outside the enumerators, since each of them returns above.
    return nullptr;
}

// Sets one section to null, as if the save had been written without it. A new section needs a case
// here and in SectionOf, and an entry in kAllSections, or the upgrade tests will not look at it.
void LeaveOut(cGameSaveData& s, Section which) {
    switch (which) {
        case Section::Work:
            s.kWorkSaveLoadData = nullptr;
            break;
        case Section::Stamina:
            s.kPhy_PowerUnitData = nullptr;
            break;
        case Section::Counters:
            s.kAssistantRecordData = nullptr;
            break;
        case Section::RedPoint:
            s.kMyRedPointData = nullptr;
            break;
        case Section::Guide:
            s.kMyBeginnerGuideData = nullptr;
            break;
        case Section::Backpack:
            s.kMyBackPackage = nullptr;
            break;
        case Section::Gold:
            s.playerGoldsUnitData = nullptr;
            break;
        case Section::Vip:
            s.playerVipCardUnitData = nullptr;
            break;
        case Section::Training:
            s.kTrainingItemSaveLoadData = nullptr;
            break;
        case Section::Chapters:
            s.cBreakThroughModeData = nullptr;
            break;
        case Section::Stories:
            s.kShowedStoryPadContents = nullptr;
            break;
    }
}

// Has to stay above kUpgradeCases, which copies it during its own initialisation; within one
// source file such objects are initialised in the order of their definitions. The position in this
// list is also the section number printed when an upgrade check fails.
const std::vector<Section> kAllSections = {
    Section::Work, Section::Stamina, Section::Counters, Section::RedPoint, Section::Guide,  Section::Backpack,
    Section::Gold, Section::Vip,     Section::Training, Section::Chapters, Section::Stories};

// SaveRecordTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SaveRecordUpgrade : public SaveRecordTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(SaveRecordUpgrade, shouldReplaceOnlyOutdatedOrMissingSections) {
    const UpgradeCase& c = GetParam();
    auto save = save_record_test::MakeFullSaveRecord();
    save->iSaveVerison = c.storedVersion;
    for (Section s : c.leftOut) {
        LeaveOut(*save, s);
    }
    // Addresses are taken after the sections have been left out, so a missing one is remembered as
    // null and any object found later counts as new.
    std::vector<const void*> before;
    for (Section s : kAllSections) {
        before.push_back(SectionOf(*save, s));
    }

    save->FixSelf(2031);

    for (std::size_t i = 0; i < kAllSections.size(); ++i) {
        const Section s = kAllSections[i];
        const bool expectNew =
            std::find(c.expectedNew.begin(), c.expectedNew.end(), s) != c.expectedNew.end();
        // Whatever the stored version, no section may be null after the upgrade. The test stops
        // here for a null one, before comparing addresses.
        ASSERT_NE(SectionOf(*save, s), nullptr) << "section " << i << " missing after the upgrade";
        // Checks both directions: a section that should be renewed must have a new address, and
        // one that should be kept must have its old one. An upgrade that rebuilt too much would
        // lose progress and fails here.
        EXPECT_EQ(SectionOf(*save, s) != before[i], expectNew) << "section " << i;
    }
    // FixSelf repairs the sections but leaves the stored version number alone, so a caller that
    // wants it raised has to do that itself.
    EXPECT_EQ(save->iSaveVerison, c.storedVersion);
}

// The target version is 2031. A lower stored version renews work, stamina, badges and guide even
// if they are present; the other sections are made only when missing. For example, 2030 without
// counters gives five new sections: those four plus the counters. An equal or higher version, such
// as 2032 or 2040, replaces nothing and only fills gaps.
const UpgradeCase kUpgradeCases[] = {
    {"CurrentVersionKeepsAll", 2031, {}, {}},
    {"NewerVersionKeepsWorkAndStamina", 2032, {}, {}},
    {"OlderVersionRenewsWorkStaminaBadgesGuide",
     2030,
     {},
     {Section::Work, Section::Stamina, Section::RedPoint, Section::Guide}},
    {"VersionZeroRenewsTheSame", 0, {}, {Section::Work, Section::Stamina, Section::RedPoint, Section::Guide}},
    {"CurrentVersionMakesAMissingBadgeSection", 2031, {Section::RedPoint}, {Section::RedPoint}},
    {"NewerVersionMakesMissingWorkAndStamina",
     2040,
     {Section::Work, Section::Stamina},
     {Section::Work, Section::Stamina}},
    {"OlderVersionMakesMissingCounters",
     2030,
     {Section::Counters},
     {Section::Counters, Section::Work, Section::Stamina, Section::RedPoint, Section::Guide}},
    {"EverySectionLeftOut", 2031, kAllSections, kAllSections},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaveRecordUpgrade, ::testing::ValuesIn(kUpgradeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveRecordTest, shouldGiveRenewedSectionsTheirFirstValues) {
    // The manager has to exist before FixSelf runs, because the renewed stamina section takes its
    // limit from it: both the upper limit and the current amount become 25.
    stamina_ = std::make_unique<save_file_test::FakeStamina>();
    stamina_->limit = 25;
    auto save = save_record_test::MakeFullSaveRecord();
    // One below the target, so the sections are renewed although the full record already has them.
    save->iSaveVerison = 2030;
    save->FixSelf(2031);
    EXPECT_FALSE(save->kWorkSaveLoadData->workSystemUnLock);
    EXPECT_TRUE(save->kWorkSaveLoadData->workSaveDataUnits->empty());
    EXPECT_EQ(save->kPhy_PowerUnitData->Phy_PowerUpperLimit, 25);
    EXPECT_EQ(save->kPhy_PowerUnitData->CurrentPhy_Power, 25);
    // This stamp is kept in whole seconds, whereas the badge section's creation time below is in
    // ticks. The fake clock stands still, so both can be compared exactly.
    EXPECT_EQ(save->kPhy_PowerUnitData->lastReplyTime,
              engine::WallClock::Current().Now().Ticks() / DateTime::kTicksPerSecond);
    EXPECT_EQ(save->kMyRedPointData->lMyCreateTime, engine::WallClock::Current().Now().Ticks());
    EXPECT_TRUE(save->kMyRedPointData->kMyAllRedPoints->empty());
    EXPECT_TRUE(save->kMyBeginnerGuideData->kAllFinishedGuidData->empty());
}

TEST_F(SaveRecordTest, shouldMakeAMissingStaminaSectionFullAtTheDefaultLimitWithoutAStaminaManager) {
    cGameSaveData save;
    // The stored version equals the target, so the sections are made only because they are
    // missing, not because they are outdated.
    save.iSaveVerison = 2031;
    save.FixSelf(2031);
    // Without a manager to ask, the limit falls back to the default constant, and the section
    // still starts full.
    EXPECT_EQ(save.kPhy_PowerUnitData->Phy_PowerUpperLimit, ciDefaultPhy_PowerUPLimit);
    EXPECT_TRUE(save.kPhy_PowerUnitData->Phy_PowerMax());
    EXPECT_TRUE(save.kMyBackPackage->kItemsInPackage);
    EXPECT_EQ(save.kMyBackPackage->kCreateTime, engine::WallClock::Current().Now().Ticks());
}

// ---- Forwarders ---------------------------------------------------------------------------------

TEST_F(SaveRecordTest, shouldAnswerZeroOrFalseWithoutCurrencyOrTrainingSections) {
    // The currency and training sections are still null here. Reads have to answer 0 or false, and
    // a change of gold is refused with false.
    cGameSaveData s;
    EXPECT_EQ(s.PlayerGoldsNum(), 0);
    EXPECT_EQ(s.PlayerVipCardNum(), 0);
    EXPECT_FALSE(s.TrainingSystemUnLock());
    EXPECT_FALSE(s.PlayerGoldsDataChange(10));
}

// One payment, with the balances expected afterwards. Each case starts from 100 gold and 10 VIP
// cards, so a refused payment must show exactly 100 and 10 again.
struct ExpendCase {
    std::int32_t type;
    std::int32_t value;
    bool paid;
    std::int32_t goldAfter;
    std::int32_t vipAfter;
};

TEST_F(SaveRecordTest, shouldPayTrainingCostsByTheirType) {
    const ExpendCase cases[] = {
        {1, 5, true, 100, 5},                                                        // VIP cards
        {0, 40, true, 60, 10},                                                       // gold
        {0, 101, false, 100, 10}, {1, 11, false, 100, 10}, {2, 10, false, 100, 10},  // no such cost type
        {-1, 10, false, 100, 10},
    };
    for (const ExpendCase& c : cases) {
        // A new save for each case, so one payment cannot affect the next. Type 0 with value 40
        // leaves 100 - 40 = 60 gold and touches no cards, while 101 is one more than the balance
        // and takes nothing.
        cGameSaveData s;
        s.InitPlayerGoldsData();
        s.InitPlayerVipCardUnitData();
        s.PlayerGoldsDataChange(100);
        s.PlayerVipCardDataChange(10);
        EXPECT_EQ(s.TrainingItenLevelUpExpend(c.type, c.value), c.paid) << c.type << " " << c.value;
        EXPECT_EQ(s.PlayerGoldsNum(), c.goldAfter) << c.type << " " << c.value;
        EXPECT_EQ(s.PlayerVipCardNum(), c.vipAfter) << c.type << " " << c.value;
    }
}

TEST_F(SaveRecordTest, shouldCountChapterEntriesByListIndex) {
    cGameSaveData s;
    s.AddEnterIndexedChapterCounts(0, 1);  // no counters yet: nothing
    s.kAssistantRecordData = std::make_shared<cAssistantRecordData>();
    s.AddTotalEnterChapterCounts(1);
    // The index counts from 0, so 4 belongs to the counter named Chapter_5. The calls with 5 and
    // -1 fall outside the range 0 to 4 and must not change any counter.
    s.AddEnterIndexedChapterCounts(4, 1);
    s.AddEnterIndexedChapterCounts(5, 1);
    s.AddEnterIndexedChapterCounts(-1, 1);
    s.SetEnterGuideEnterLevelIndex(3);
    const cAssistantRecordData& a = *s.kAssistantRecordData;
    EXPECT_EQ(a.iTotalChapterEnterCounts, 1);
    EXPECT_EQ(a.iiTotalChapter_5_EnterCounts, 1);
    EXPECT_EQ(a.iiTotalChapter_1_EnterCounts + a.iiTotalChapter_2_EnterCounts +
                  a.iiTotalChapter_3_EnterCounts + a.iiTotalChapter_4_EnterCounts,
              0);
    EXPECT_EQ(a.iEnteredLevel_Guid, 3);
    EXPECT_EQ(a.GetPointedLevelTimes(4), 1);
    // When reading, -1 is not out of range but selects the total over all chapters; 5 and -2 do
    // give 0. Adding has no such special index.
    EXPECT_EQ(a.GetPointedLevelTimes(-1), 1);
    EXPECT_EQ(a.GetPointedLevelTimes(5), 0);
    EXPECT_EQ(a.GetPointedLevelTimes(-2), 0);
}

TEST_F(SaveRecordTest, shouldKeepChapterEntryCountersFromASaveAtTheLargestValue) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    cGameSaveData s;
    s.kAssistantRecordData = std::make_shared<cAssistantRecordData>();
    // A loaded save may already hold the largest 32-bit value. Adding 1 must leave it there, since
    // signed overflow is undefined in C++ and in practice often ends in a negative count.
    s.kAssistantRecordData->iTotalChapterEnterCounts = kMax;
    s.kAssistantRecordData->iiTotalChapter_5_EnterCounts = kMax;
    s.AddTotalEnterChapterCounts(1);
    s.AddEnterIndexedChapterCounts(4, 1);
    EXPECT_EQ(s.kAssistantRecordData->GetPointedLevelTimes(-1), kMax);
    EXPECT_EQ(s.kAssistantRecordData->GetPointedLevelTimes(4), kMax);
}

TEST_F(SaveRecordTest, shouldAddAFinishedGuideOnceAndLogWithoutAGuideSection) {
    cGameSaveData s;
    engine::LogCapture log(false);
    // Without a guide section the entry cannot be stored, and the call logs an error rather than
    // creating the section. The null passed below must be tolerated in the same state.
    s.AddBeginnerGuideSaveDataUnit(std::make_shared<cBeginnerGuideUnit>(7, 0, 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UNKNOWN ERROR~~"));
    s.AddBeginnerGuideSaveDataUnit(nullptr);

    s.kMyBeginnerGuideData = std::make_shared<cAllBeginnerGuideSaveData>();
    s.AddBeginnerGuideSaveDataUnit(std::make_shared<cBeginnerGuideUnit>(7, 0, 1));
    // The same id again with other values: the first entry wins, so the time stamp stays 1 and
    // does not become 6. The null that follows adds nothing either, which leaves one entry.
    s.AddBeginnerGuideSaveDataUnit(std::make_shared<cBeginnerGuideUnit>(7, 5, 6));
    s.AddBeginnerGuideSaveDataUnit(nullptr);
    ASSERT_EQ(s.kMyBeginnerGuideData->kAllFinishedGuidData->size(), 1u);
    EXPECT_EQ(s.kMyBeginnerGuideData->kAllFinishedGuidData->at(0)->kAchievedTimeStamp, 1);
    EXPECT_TRUE(s.kMyBeginnerGuideData->IfExistPointedGuideUnit(7));
}

}  // namespace
