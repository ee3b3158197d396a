/*
 * Checks the engine's clocks, its seeded random numbers, layer masks, calendar conversion and log
 * capture. The time and layer tests build a HeadlessRuntime first, and the static Time and
 * LayerMask calls then answer from that engine. The random and date tests need no engine. The wall
 * clock and the log are swapped through scoped objects, so a fake clock or a capture has to be
 * alive while the calls it should affect are made.
 */
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeTest, shouldScaleFrameStepAndRunFixedStepsOnScaledTime) {
    engine::HeadlessRuntime rt(0.1);
    struct Counter : engine::Behaviour {
        int fixed = 0;
        float lastDelta = -1;
        void FixedUpdate() override { ++fixed; }
        void Update() override { lastDelta = engine::Time::DeltaTime(); }
    };
    auto* c = engine::GameObject::Create("c")->AddComponent<Counter>();
    rt.Step();
    EXPECT_EQ(c->fixed, 5);  // 0.1 s / 0.02 s
    EXPECT_FLOAT_EQ(c->lastDelta, 0.1f);

    engine::Time::SetTimeScale(0.5f);
    rt.Step();
    EXPECT_EQ(c->fixed, 5 + 2) << "2.5 steps owed; half a step carried";
    // The frame lasts 0.1 s and the scale is 0.5, so scripts see 0.05 s while the unscaled delta
    // stays at 0.1 s.
    EXPECT_FLOAT_EQ(c->lastDelta, 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.1f);

    engine::Time::SetTimeScale(0.0f);
    rt.Step();
    // With a scale of 0 nothing is added to the 0.01 s carried over, which is less than one 0.02 s
    // step, so the count stays at 7.
    EXPECT_EQ(c->fixed, 7);
    EXPECT_FLOAT_EQ(c->lastDelta, 0.0f);
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), 0.3f, 1e-5f);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 0.3f, 1e-5f);
    // Scaled time adds 0.1, 0.05 and 0 to 0.15 s, whereas the unscaled clocks above add 0.1 three
    // times.
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 0.15f, 1e-5f);
    EXPECT_EQ(engine::Time::FrameCount(), 3);
}

TEST(RandomTest, shouldRepeatWithASeedAndKeepRanges) {
    engine::RandomState a(42), b(42);
    bool sawMax = false, sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        EXPECT_EQ(a.NextU32(), b.NextU32());
        int r = a.Range(3, 6);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 6) << "the upper bound is excluded";
        float f = a.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        // The results are dropped, but b must make the same draws as a, or the comparison at the
        // top of the next pass would read different places in the sequence.
        b.Range(3, 6);
        b.Range(-1.0f, 1.0f);
        sawMax = sawMax || r == 5;
        sawMin = sawMin || r == 3;
    }
    EXPECT_TRUE(sawMax && sawMin);
    // An empty or reversed range gives its lower bound back.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(LayerTest, shouldBuildMasksFromNames) {
    engine::HeadlessRuntime rt;
    rt.GetEngine().Layers().SetName(8, "Player");
    rt.GetEngine().Layers().SetName(9, "Enemy");
    EXPECT_EQ(engine::LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Nope"), -1);
    // An unknown name adds no bit: 256 | 512 = 768.
    EXPECT_EQ(engine::LayerMask::GetMask({"Player", "Enemy", "Nope"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(engine::LayerMask::LayerToName(0), "Default");
}

TEST(DateTimeTest, shouldConvertCivilDatesAndWeekdays) {
    struct Case {
        engine::CivilTime civil;
        int dayOfWeek;
    };
    // Weekdays count from Sunday as 0, so Thursday 1 January 1970 is 4.
    const Case cases[] = {{{1, 1, 1, 0, 0, 0, 0}, 1},
                          {{1970, 1, 1, 0, 0, 0, 0}, 4},
                          {{2000, 2, 29, 23, 59, 59, 999}, 2},
                          {{2026, 12, 27, 13, 32, 0, 0}, 0}};
    for (const Case& c : cases) {
        engine::DateTime d = engine::DateTime::FromCivil(c.civil);
        engine::CivilTime back = d.Civil();
        EXPECT_EQ(back.year, c.civil.year);
        EXPECT_EQ(back.month, c.civil.month);
        EXPECT_EQ(back.day, c.civil.day);
        EXPECT_EQ(back.hour, c.civil.hour);
        EXPECT_EQ(back.millisecond, c.civil.millisecond);
        EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek);
    }
    EXPECT_EQ(engine::DateTime::FromCivil({1970, 1, 1}).Ticks(), engine::DateTime::kUnixEpochTicks);
}

TEST(DateTimeTest, shouldLetATestSetTheDateAndZone) {
    {
        // The date given is local time, two hours ahead of UTC: 23:30 here is 21:30 UTC, and one
        // hour more gives 00:30 on the 2nd.
        engine::FakeWallClock clock(engine::DateTime::FromCivil({2026, 3, 1, 23, 30, 0, 0}),
                                    2 * 3600 * engine::DateTime::kTicksPerSecond);
        EXPECT_EQ(engine::WallClock::Current().Now().Day(), 1);
        EXPECT_EQ(engine::WallClock::Current().UtcNow().Hour(), 21);
        clock.Advance(3600);
        EXPECT_EQ(engine::WallClock::Current().Now().Day(), 2);
    }
    // The end of the block destroyed the fake, which made the system clock current again.
    EXPECT_NE(dynamic_cast<engine::SystemWallClock*>(&engine::WallClock::Current()), nullptr);
}

TEST(LogTest, shouldCaptureChineseTextIntact) {
    engine::LogCapture capture(false);
    engine::Log::Warning("_uLID重复~: {}", "主角");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "_uLID重复~: 主角");
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Warning);
}

}  // namespace
