// Frame clocks of the running engine: scaled and unscaled steps, fixed step, real time, time scale.
#pragma once

namespace engine {

struct TimeState {
    float deltaTime = 0;  // scaled frame step (the fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0;
    double time = 0;  // scaled time since start
    double unscaledTime = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // longest frame step counted
    long frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedTimeStep = false;
    double startupRealTime = 0;  // real clock reading at engine start
    double fixedAccumulator = 0;
    float frameDelta = 0;  // scaled step of the frame, kept while FixedUpdate runs
};

// Static view of the running engine's clocks.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeSinceStart();
    static double TimeAsDouble();
    static float UnscaledTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float FixedTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static long FrameCount();
    static float RealtimeSinceStartup();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool InFixedTimeStep();
};

}  // namespace engine
