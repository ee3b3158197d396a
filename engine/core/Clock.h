// The real-time clock behind "real time since start-up": the steady clock, or a fake a test moves.
#pragma once

#include <chrono>

namespace engine {

class RealClock {
public:
    virtual ~RealClock() = default;
    // Seconds since some fixed moment.
    virtual double Seconds() const = 0;
};

class SteadyClock final : public RealClock {
public:
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class FakeClock final : public RealClock {
public:
    double Seconds() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
