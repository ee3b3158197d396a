/*
 * Turns a four-word xorshift state into floats, integers, vectors and rotations. The static calls
 * share the current engine's generator, so a seed repeats its results only when the calls come in
 * the same order. Points in a sphere or circle are drawn by rejection and may use several rounds
 * of numbers.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

void RandomState::Seed(std::uint32_t seed) {
    // The usual xorshift128 seeding from one word (as MT's initialiser spreads it).
    x_ = seed;
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
    // From an all-zero state every later draw would be 0.
    if ((x_ | y_ | z_ | w_) == 0) {
        w_ = 1;
    }
}

std::uint32_t RandomState::NextU32() {
    std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

float RandomState::Value() {
    // 23 bits convert to float exactly; the largest, 8388607, divides to exactly 1.
    return static_cast<float>(NextU32() & 0x7FFFFFu) / 8388607.0f;
}

float RandomState::Range(float min, float max) {
    return min + (max - min) * Value();
}

int RandomState::Range(int min, int max) {
    if (max <= min) {
        // An empty range yields min and leaves the state unadvanced.
        return min;
    }
    // Widened to 64 bits because max - min can overflow int. Range(3, 7) has span 4, so a draw of
    // 10 gives 3 + 10 % 4 = 5.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextU32() % span));
}

void Random::InitState(std::uint32_t seed) {
    Engine::Current().Rng().Seed(seed);
}
float Random::Value() {
    return Engine::Current().Rng().Value();
}
float Random::Range(float min, float max) {
    return Engine::Current().Rng().Range(min, max);
}
int Random::Range(int min, int max) {
    return Engine::Current().Rng().Range(min, max);
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) {
            return v;
        }
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 v = InsideUnitSphere();
        float len = glm::length(v);
        // A vector this short gives a poor direction, so another is drawn.
        if (len > 1e-4f) {
            return v / len;
        }
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) {
            return v;
        }
    }
}

Quat Random::RotationUniform() {
    return math::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
