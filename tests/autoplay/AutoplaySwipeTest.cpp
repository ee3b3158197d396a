// A finger's swipe in a level reaches the game: on the first level of a fresh save, with the character
// (which carries the main input controller) running, a flick across the real joystick is announced as
// a slash of the screen, the one the roll and bullet time answer.
#include "tests/autoplay/AutoplayRun.h"

#include <gtest/gtest.h>

namespace {

class AutoplaySwipe : public autoplay::AutoplayRun {};

TEST_F(AutoplaySwipe, shouldAnnounceAFingerSwipeInALevelAsASlashOfTheScreen) {
    ASSERT_NO_FATAL_FAILURE(BootFresh());
    ASSERT_TRUE(PlayUntil("the run on the first level", 30.0,
                          [] { return autoplay::AutoplayPolicy::Look().has_value(); }));
    policy.LetGo(*rt_);
    rt_->RunFor(0.3);
    const std::int32_t before = slashes;
    ChapterStick().Swipe(*rt_, {autoplay::AutoplayPolicy::kSwipeStroke, 0.0f});
    EXPECT_EQ(slashes, before + 1);
    ChapterStick().Swipe(*rt_, {-autoplay::AutoplayPolicy::kSwipeStroke, 0.0f});
    EXPECT_EQ(slashes, before + 2);
}

}  // namespace
