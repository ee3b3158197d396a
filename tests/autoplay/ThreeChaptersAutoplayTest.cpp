// The whole game played through from a fresh save by the autoplay: the first chapter entered by the new
// save itself, the first-pass and unlock pages pressed away in the lobby, the second and third chapters
// turned to on the carousel (its first press starts the lobby's guide, read through) and entered for their
// stamina, each chapter's five levels played with the skill, weapon and dialog panels answered, to the
// blind box and the settlement.
#include "tests/autoplay/AutoplayRun.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using autoplay::AutoplayRun;

constexpr std::int32_t kLobbyGuide = lobby_test::kLobbyGuideId;
constexpr std::int32_t kLevelGuide = kLevelGuideId;

class ThreeChaptersAutoplay : public AutoplayRun {};

TEST_F(ThreeChaptersAutoplay, shouldPlayTheThreeChaptersFromAFreshSaveThroughTheRealScreens) {
    ASSERT_NO_FATAL_FAILURE(BootFresh());
    ASSERT_NO_FATAL_FAILURE(PlayAllChapters(true));
    ASSERT_EQ(results.size(), static_cast<std::size_t>(kChapters));
    for (const autoplay::ChapterResult& r : results) {
        SCOPED_TRACE(r.chapterIndex);
        EXPECT_TRUE(r.passed);
        EXPECT_LE(r.entries, kRetriesPerChapter + 1);
        EXPECT_GT(r.levels, 1);
        EXPECT_EQ(r.recordedLevel, r.levels) << "the settlement records the chapter finished";
    }
    EXPECT_GT(skillsPicked, 0) << "level-ups offered skills and the panel's presses took them";
    EXPECT_GT(policy.Swipes(), 0) << "the shooters' bullets came in line and the policy rolled away";
    EXPECT_GE(slashes, policy.Swipes()) << "every swipe on the joystick reached the game as a slash";
    EXPECT_TRUE(Save().TrainingSystemUnLock()) << "the first-pass unlock pages were pressed through";
    EXPECT_TRUE(LobbyShown());
    // The lobby's beginner guide, started by the carousel arrows, was played through.
    EXPECT_TRUE(GuideFinished(kLobbyGuide));
    // The first level's hints, started by the first touch of the joystick, ran their time.
    EXPECT_TRUE(GuideFinished(kLevelGuide));
    ExpectOnlyExpectedErrors();
    for (const autoplay::ChapterResult& r : results) {
        std::printf("chapter %d: %d entries\n", r.chapterIndex, r.entries);
    }
    std::printf("taps %d swipes %d bullets %d slashes %d skills %d trace %zu\n", policy.Taps(),
                policy.Swipes(), policy.BulletsSeen(), slashes, skillsPicked, trace.size());
}

}  // namespace
