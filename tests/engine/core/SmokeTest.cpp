/*
 * Steps a default headless engine three times and expects its frame counter to read 3.
 */
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

TEST(EngineSmoke, runsFrames) {
    engine::HeadlessRuntime rt;
    rt.Step(3);
    EXPECT_EQ(rt.GetEngine().TimeData().frameCount, 3);
}
