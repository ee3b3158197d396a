/*
 * Static getters and setters over the clock values held by the current Engine; nothing is stored
 * here, and times kept as double are narrowed to float except by TimeAsDouble.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
TimeState& T() {
    return Engine::Current().TimeData();
}
}  // namespace

float Time::DeltaTime() {
    return T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::TimeSinceStart() {
    return static_cast<float>(T().time);
}
double Time::TimeAsDouble() {
    return T().time;
}
float Time::UnscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    // A step of zero, below zero or NaN is ignored and the old step stays.
    if (step > 0.0f) {
        T().fixedDeltaTime = step;
    }
}
float Time::FixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so scaled time can stop but not run backwards.
    T().timeScale = scale < 0.0f ? 0.0f : scale;
}
long Time::FrameCount() {
    return T().frameCount;
}
float Time::RealtimeSinceStartup() {
    Engine& e = Engine::Current();
    // The subtraction is done before narrowing, so a large clock reading costs no precision.
    return static_cast<float>(e.Clock().Seconds() - e.TimeData().startupRealTime);
}
int Time::TargetFrameRate() {
    return T().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    T().targetFrameRate = fps;
}
bool Time::InFixedTimeStep() {
    return T().inFixedTimeStep;
}

}  // namespace engine
