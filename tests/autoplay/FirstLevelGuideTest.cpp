// The first level's guide (the steering and slashing hints) as a player meets it: it waits for the
// finger's first touch of the joystick in the level, shows its two hints one after the other for their
// time, is recorded as finished and never comes back; a touch in the lobby starts nothing.
#include "core/data/save/cAllBeginnerGuideSaveData.h"
#include "meta/guide/BeginnerGuideSystem.h"
#include "tests/autoplay/AutoplayRun.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kLevelGuide = kLevelGuideId;
constexpr const char* kSteerHint = "GuideSteer";
constexpr const char* kSlashHint = "GuideSlash";
constexpr double kHintSeconds = 3.0;  // each hint's authored time

class FirstLevelGuide : public autoplay::AutoplayRun {
protected:
    static bool Running() {
        return BeginnerGuideSystem::Instance &&
               BeginnerGuideSystem::Instance->CurrentGuidIniID == kLevelGuide;
    }
};

TEST_F(FirstLevelGuide, shouldShowItsHintsFromTheFirstTouchOfTheJoystickAndFinishOnce) {
    ASSERT_NO_FATAL_FAILURE(BootFresh());
    ASSERT_TRUE(PlayUntil("the run on the first level", 30.0,
                          [] { return autoplay::AutoplayPolicy::Look().has_value(); }));
    rt_->RunFor(0.5);
    EXPECT_FALSE(Running()) << "the hints wait for the finger";
    EXPECT_TRUE(GuideObjects(kSteerHint).empty());

    ChapterStick().Tap(*rt_);
    ASSERT_TRUE(Running());
    EXPECT_EQ(GuideObjects(kSteerHint).size(), 1u);
    EXPECT_TRUE(GuideObjects(kSlashHint).empty());

    rt_->RunFor(kHintSeconds + 0.2);
    EXPECT_TRUE(GuideObjects(kSteerHint).empty());
    EXPECT_EQ(GuideObjects(kSlashHint).size(), 1u) << "the steering hint's time up opens the slashing one";
    EXPECT_FALSE(GuideFinished(kLevelGuide));

    rt_->RunFor(kHintSeconds + 0.5);
    EXPECT_TRUE(GuideFinished(kLevelGuide));
    EXPECT_TRUE(GuideObjects(kSlashHint).empty());

    ChapterStick().Tap(*rt_);
    rt_->RunFor(0.5);
    EXPECT_TRUE(GuideObjects(kSteerHint).empty()) << "a finished guide never starts again";
    EXPECT_EQ(Save().kMyBeginnerGuideData->kAllFinishedGuidData->size(), 1u);
}

TEST_F(FirstLevelGuide, shouldNotStartFromATouchInTheLobby) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    ChapterStick().Tap(*rt_);
    rt_->RunFor(0.5);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(GuideObjects(kSteerHint).empty());
}

}  // namespace
