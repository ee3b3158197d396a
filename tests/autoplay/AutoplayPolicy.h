// The autoplay's hands in a level: a simple policy over what the level shows (the character's place, the
// nearest enemy, enemy bullet and obstacle ahead) that steers with the real joystick, taps to strike an
// enemy close ahead and swipes to roll away from a bullet about to hit. It reads the scene each frame and
// keeps no recorded path, so new content does not break it.
#pragma once

#include "engine/math/Math.h"
#include "tests/game/player/ChapterStick.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class HeadlessRuntime;
}

namespace autoplay {

// What the policy sees ahead of the character, in the level's ground plane.
struct LevelView {
    engine::Vec3 hero{0, 0, 0};
    std::optional<engine::Vec3> enemy;     // nearest live enemy ahead
    std::optional<engine::Vec3> bullet;    // nearest enemy bullet in flight ahead
    std::optional<engine::Vec3> obstacle;  // nearest standing obstacle ahead
};

class AutoplayPolicy {
public:
    static constexpr float kTapReach = 8.0f;       // an enemy this close ahead draws a strike
    static constexpr int kTapEvery = 20;           // frames between strikes
    static constexpr float kRollReach = 4.0f;      // a bullet this close ahead, in line, draws a roll
    static constexpr float kInLine = 1.2f;         // sideways distance that counts as in line
    static constexpr float kDodgeReach = 10.0f;    // an obstacle this close ahead, in line, is steered round
    static constexpr float kSteerGain = 0.5f;      // deflection per unit of sideways distance
    static constexpr float kSwipeStroke = 400.0f;  // pixels of a roll's flick
    static constexpr int kRollEvery = 45;          // frames between rolls
    static constexpr int kRestFrames = 13;  // frames a finger rests before it lifts, so the lift is no flick

    // What the level shows now; empty outside a running level.
    static std::optional<LevelView> Look();

    // One frame of play on a running level: steers, strikes or rolls, and steps the runtime at least one
    // frame. The joystick is found anew after a scene load (Forget).
    void Play(engine::HeadlessRuntime& _kRuntime, const LevelView& _kView);
    // Lets go of the joystick, as a player's finger leaves the screen when a panel opens.
    void LetGo(engine::HeadlessRuntime& _kRuntime);
    // Drops the joystick of a scene that has gone.
    void Forget();

    std::int32_t Taps() const { return taps_; }
    std::int32_t Swipes() const { return swipes_; }
    std::int32_t BulletsSeen() const { return bulletsSeen_; }

private:
    // The side (-1 left, 1 right) to roll or steer to, away from a threat at x.
    static float AwayFrom(const engine::Vec3& _kHero, const engine::Vec3& _kThreat);
    // The deflection that steers towards the target x, within the stick's range.
    static float SteerTowards(const engine::Vec3& _kHero, float _fX);

    std::unique_ptr<ChapterStick> stick_;
    bool holding_ = false;
    std::int64_t frame_ = 0;
    std::int64_t lastTap_ = -1000;
    std::int64_t lastRoll_ = -1000;
    std::int64_t lastMove_ = 0;  // frame of the finger's last move
    float deflection_ = 0.0f;    // where the finger holds the stick
    std::int32_t taps_ = 0;
    std::int32_t swipes_ = 0;
    std::int32_t bulletsSeen_ = 0;  // frames with an enemy bullet ahead
};

}  // namespace autoplay
