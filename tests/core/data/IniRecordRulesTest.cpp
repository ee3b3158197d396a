/*
 * Covers the rules that record types add on top of their plain fields: bounded lookups, validity
 * checks, values hidden behind a flag, an index by id and sets built from name lists. Records are
 * built in memory and need no runtime or asset files. A rule that reports through the log is
 * checked by capturing it, and where the number of reports matters identical lines are counted.
 */
#include "core/data/BombRecords.h"
#include "core/data/ChapterRecords.h"
#include "core/data/IniUnitWrap.h"
#include "core/data/WeaponSkillRecords.h"
#include "core/data/types/GuideRecords.h"

#include <gtest/gtest.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Counts lines whose level and whole text both match. The conditional operator binds more loosely
// than && and ==, so the comparison as a whole picks 1 or 0.
std::size_t CountLines(const LogCapture& log, LogLevel level, std::string_view text) {
    std::size_t n = 0;
    for (const auto& line : log.Lines()) {
        n += line.level == level && line.text == text ? 1 : 0;
    }
    return n;
}

TEST(cBeginnerGuideIniData, shouldFindOnlyStepsInsideTheList) {
    cBeginnerGuideIniData guide;
    EXPECT_EQ(guide.FindStep(0), nullptr);
    // Without a list there is no last index, so -1 does not match either. An existing but empty
    // list answers differently at the end of this test.
    EXPECT_FALSE(guide.IfMaxStepIndex(-1));
    guide.kSteps.emplace(3);
    (*guide.kSteps)[1].iStoryIDForStoryPrefab = 101;
    EXPECT_EQ(guide.FindStep(-1), nullptr);
    EXPECT_EQ(guide.FindStep(3), nullptr);
    ASSERT_NE(guide.FindStep(1), nullptr);
    EXPECT_EQ(guide.FindStep(1)->iStoryIDForStoryPrefab, 101);
    // Three steps have indexes 0 to 2, so 2 is the last one and both -1 and 3 lie outside.
    EXPECT_TRUE(guide.IfMaxStepIndex(2));
    EXPECT_FALSE(guide.IfMaxStepIndex(1));
    EXPECT_TRUE(guide.HasSteps());
    guide.kSteps->clear();
    EXPECT_FALSE(guide.HasSteps());
    // An empty list has size 0, so its last index works out as 0 - 1 = -1 and the answer is true.
    EXPECT_TRUE(guide.IfMaxStepIndex(-1));
}

TEST(cGuidTalkShowUnit, shouldNeedIconSpeakerAndTextButNoPicture) {
    struct Case {
        const char* icon;
        const char* name;
        const char* pic;
        const char* text;
        bool valid;
    };
    // The first row lacks just the picture and stays valid. The other rows blank one required text
    // each, so a failure points at a single rule.
    for (const Case& c : {Case{"head", "npc", "", "hello", true}, Case{"head", "", "pic", "hello", false},
                          Case{"", "npc", "pic", "hello", false}, Case{"head", "npc", "pic", "", false}}) {
        cGuidTalkShowUnit line;
        line.kNPCHeadICON = c.icon;
        line.kNPCName = c.name;
        line.kShowPicName = c.pic;
        line.kContents = c.text;
        EXPECT_EQ(line.IfThisValid(), c.valid) << c.icon << "/" << c.name << "/" << c.pic << "/" << c.text;
    }
}

TEST(CWeaponPairUnit, shouldReplaceNothingUnlessItCanReplace) {
    CWeaponPairUnit pair;
    pair.replaceMainWeapon = true;
    pair.beReplaceWeaponId = 12;
    // Both values are already stored, but canReplace is still false, so the getters answer false
    // and 0. Setting the flag reveals the stored values, so the fields must be read through the
    // getters.
    EXPECT_FALSE(pair.ReplaceMainWeapon());
    EXPECT_EQ(pair.BeReplaceWeaponId(), 0);
    pair.canReplace = true;
    EXPECT_TRUE(pair.ReplaceMainWeapon());
    EXPECT_EQ(pair.BeReplaceWeaponId(), 12);
}

TEST(CRoleSkillUnit, shouldUseEitherTheSingleValueOrTheValueList) {
    CRoleSkillUnit skill;
    skill.TLTValue = 5.0f;
    EXPECT_FLOAT_EQ(skill.GetTLTValue(), 5.0f);
    EXPECT_EQ(skill.GetTLTExtraUnit(), nullptr);
    skill.bUsedExtraUnit = true;
    // The stored 5 is hidden once the extra unit is in use, so a caller gets one source or the
    // other. Equal pointers show that the unit is handed out without being copied.
    EXPECT_FLOAT_EQ(skill.GetTLTValue(), 0.0f);
    EXPECT_EQ(skill.GetTLTExtraUnit(), skill.TLTExtraUnit);
}

TEST(CChapterUnit, shouldCountMissingListsAsEmpty) {
    CChapterUnit chapter;
    // A list reset to none is what a null in the JSON produces; the counters must answer 0 without
    // reading the absent list.
    chapter.kTotalLevelUnit.reset();
    chapter.kSideLevelUnit.reset();
    chapter.kObstacleLevelUint.reset();
    chapter.kChioseStartLevelInit.reset();
    chapter.kChapterMapPatterns.reset();
    EXPECT_EQ(chapter.TotalLevelUnitNum(), 0);
    EXPECT_EQ(chapter.SideLevelUnitNum(), 0);
    EXPECT_EQ(chapter.ObstacleLevelUintNum(), 0);
    EXPECT_EQ(chapter.ChioseStartLevelInitNum(), 0);
    EXPECT_EQ(chapter.ChapterMapPatternsNum(), 0);
}

TEST(cIniUnitWrap, shouldKeepTheFirstRecordOfAnIdAndEveryEntryInTheList) {
    auto make = [](std::int32_t id, const char* name) {
        auto u = std::make_shared<cEnemyIniUnit>();
        u->iID = id;
        u->kPrefabName = name;
        return u;
    };
    // Id 5 appears twice and the last entry is null. The lookup keeps "a" for id 5, while the full
    // list keeps all four entries, so code that walks it must expect a null.
    const cIniUnitWrap<cEnemyIniUnit>::List list = {make(5, "a"), make(7, "b"), make(5, "c"), nullptr};
    LogCapture log(false);
    const cIniUnitWrap<cEnemyIniUnit> wrap(&list);
    ASSERT_NE(wrap.FindContentByID(5), nullptr);
    EXPECT_EQ(wrap.FindContentByID(5)->kPrefabName, "a");
    EXPECT_EQ(wrap.FindContentByID(9), nullptr);
    EXPECT_EQ(wrap.ContentsAllList.size(), 4u);
    EXPECT_EQ(CountLines(log, LogLevel::Warning, "cIniUnitWrap warn 2:cEnemyIniUnit"), 1u);
    EXPECT_EQ(CountLines(log, LogLevel::Warning, "cIniUnitWrap warn 1:cEnemyIniUnit"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Init cIniUnitWrap :cEnemyIniUnit"));
}

TEST(cIniUnitWrap, shouldStayEmptyWithoutAList) {
    LogCapture log(false);
    const cIniUnitWrap<cEnemyIniUnit> wrap(nullptr);
    EXPECT_EQ(wrap.FindContentByID(0), nullptr);
    EXPECT_TRUE(wrap.ContentsAllList.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cIniUnitWrap ERROR 1:cEnemyIniUnit"));
}

TEST(cBombIniInfo, shouldReportEmptyAndRepeatedNamesAndStillKeepThem) {
    cBombIniInfo bomb;
    bomb.iBombIniID = 4;
    bomb.kBombTargetsLayers = std::vector<std::string>{"Enemy", "", ""};
    bomb.kBombTargetsNotTheTags = std::vector<std::string>{"Wall", "Wall"};
    // A leftover entry that must be gone afterwards, showing that the sets are rebuilt and not
    // added to.
    bomb.SetTargetsLayers.insert("stale");
    LogCapture log(false);
    bomb.ResetMyTargetsLayersAndTags();
    // The set holds one empty name although the list has two: a reported name is still inserted,
    // and the set folds the repeats.
    EXPECT_EQ(bomb.SetTargetsLayers, (std::set<std::string>{"Enemy", ""}));
    EXPECT_EQ(bomb.SetTargetsNotTheTags, (std::set<std::string>{"Wall"}));
    EXPECT_EQ(CountLines(log, LogLevel::Error, "%^&*():4"), 2u);
    EXPECT_EQ(CountLines(log, LogLevel::Error, "1%^&*():4"), 1u);
    EXPECT_EQ(CountLines(log, LogLevel::Error, "1%3213^&*():4"), 1u);
    EXPECT_EQ(CountLines(log, LogLevel::Error, "%123^&*():4"), 0u);
}

}  // namespace
