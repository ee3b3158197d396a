/*
 * Tests the red-point and beginner-guide sections under a fake clock, so that time stamps can be
 * compared exactly. It follows a badge through finishing and activating, then checks the two
 * cloning rules: badges are copied one by one without empty slots, while guides get a new list
 * that points to the same entries. The rest covers first-time initialisation, resetting and a
 * missing list.
 */
#include <gtest/gtest.h>

#include "core/data/save/cAllBeginnerGuideSaveData.h"
#include "core/data/save/cAllRedPointSaveData.h"
#include "core/foundation/serialize/SaveTestRecords.h"
#include "engine/core/DateTime.h"

namespace {

using engine::DateTime;

class VersionedSectionsTest : public ::testing::Test {
protected:
    // Time moves only through Advance, so a stamp that stays equal after an advance proves that
    // the call did not write it again.
    engine::FakeWallClock clock_{DateTime::FromCivil({2026, 12, 27, 9, 0, 0, 0})};
};

TEST_F(VersionedSectionsTest, shouldMoveABadgeBetweenIdleActiveAndFinished) {
    cRedPointSaveDataUnit badge(401);
    badge.FinishSelf();
    const std::int64_t first = clock_.Now().Ticks();
    EXPECT_EQ(badge.lFinisedTimeStamp, first);
    clock_.Advance(1);
    badge.FinishSelf();  // already finished: nothing
    EXPECT_EQ(badge.lFinisedTimeStamp, first);
    // Activating takes the badge out of the finished state. Repeating the call one second later
    // must keep the first activation stamp.
    badge.ActivateSelf();  // a finished badge can be activated again
    EXPECT_TRUE(badge.Activated());
    EXPECT_FALSE(badge.Finished());
    const std::int64_t activated = badge.lActivateTimeStamp;
    clock_.Advance(1);
    badge.ActivateSelf();
    EXPECT_EQ(badge.lActivateTimeStamp, activated);
}

TEST_F(VersionedSectionsTest, shouldCloneBadgesWithoutEmptySlotsOrSharing) {
    cAllRedPointSaveData badges;
    badges.DoNessaryInit();
    badges.kMyAllRedPoints->push_back(std::make_shared<cRedPointSaveDataUnit>(1));
    // An empty slot between two badges: the clone drops it and ends with 2 entries from 3 slots,
    // while the source list is not compacted.
    badges.kMyAllRedPoints->push_back(nullptr);
    badges.kMyAllRedPoints->push_back(std::make_shared<cRedPointSaveDataUnit>(2));
    const auto copy = badges.CloneSelf<cAllRedPointSaveData>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->lMyCreateTime, clock_.Now().Ticks());
    ASSERT_EQ(copy->kMyAllRedPoints->size(), 2u);
    // Changing the clone's badge must not show in the source, which proves the badge objects
    // themselves were copied.
    copy->FindSingleRedPointData(2)->ActivateSelf();
    EXPECT_FALSE(badges.FindSingleRedPointData(2)->Activated());
    // Asking for a different section type yields null instead of a wrongly typed copy.
    EXPECT_FALSE(badges.CloneSelf<cAllBeginnerGuideSaveData>());  // not that kind of section
}

TEST_F(VersionedSectionsTest, shouldKeepTheCreateTimeOnceSetAndResetTheList) {
    cAllRedPointSaveData badges;
    // Any value already present must survive initialisation; only the missing list is created.
    badges.lMyCreateTime = 5;
    badges.kMyAllRedPoints.reset();
    badges.DoNessaryInit();
    EXPECT_EQ(badges.lMyCreateTime, 5);
    EXPECT_TRUE(badges.kMyAllRedPoints);
    EXPECT_EQ(badges.MyBornVer(), 2031);
    badges.ResetAllRedPoints(std::nullopt);
    EXPECT_TRUE(badges.kMyAllRedPoints->empty());
    EXPECT_FALSE(badges.FindSingleRedPointData(1));
}

TEST_F(VersionedSectionsTest, shouldCloneTheGuideListButShareItsEntries) {
    cAllBeginnerGuideSaveData guides;
    guides.DoNessaryInit();
    guides.AddExistPointedGuideUnit(std::make_shared<cBeginnerGuideUnit>(1, 0, 10));
    // Same id as the entry before, so it is ignored, as is the null below. One entry remains from
    // three calls.
    guides.AddExistPointedGuideUnit(std::make_shared<cBeginnerGuideUnit>(1, 0, 20));
    guides.AddExistPointedGuideUnit(nullptr);
    ASSERT_EQ(guides.kAllFinishedGuidData->size(), 1u);

    const auto copy = guides.CloneSelf<cAllBeginnerGuideSaveData>();
    ASSERT_TRUE(save_test::DeepEqual(guides, *copy));
    // Compares the pointers, not the contents. Editing an entry through the clone would therefore
    // also change the source; only adding or removing entries is independent.
    EXPECT_EQ(copy->kAllFinishedGuidData->at(0), guides.kAllFinishedGuidData->at(0));
    copy->AddExistPointedGuideUnit(std::make_shared<cBeginnerGuideUnit>(2, 0, 30));
    EXPECT_FALSE(guides.IfExistPointedGuideUnit(2));
    EXPECT_EQ(guides.MyBornVer(), 2031);
}

TEST_F(VersionedSectionsTest, shouldAnswerFalseForAMissingGuideList) {
    cAllBeginnerGuideSaveData guides;
    // A lookup must cope with a null list, as a save may come without one.
    guides.kAllFinishedGuidData.reset();
    EXPECT_FALSE(guides.IfExistPointedGuideUnit(1));
}

}  // namespace
