// The engine's random numbers (xorshift128, seedable). Float ranges include both ends;
// integer ranges exclude the upper bound.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

class RandomState {
public:
    explicit RandomState(std::uint32_t seed = 0x9E3779B9u) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t NextU32();
    // [0, 1], both ends included.
    float Value();
    float Range(float min, float max);
    int Range(int min, int max);

private:
    std::uint32_t x_, y_, z_, w_;
};

class Random {
public:
    static void InitState(std::uint32_t seed);
    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Vec2 InsideUnitCircle();
    static Quat RotationUniform();
};

}  // namespace engine
