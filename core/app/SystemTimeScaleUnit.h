// Timed requests on the game's time scale: a multiplying one (|Per|) or an additive one (+Per). They
// expire after Duration seconds of real time; the app object owns them and callers keep their ids.
#pragma once

#include <cstdint>

class cSystemTimeScaleUnitBase {
public:
    cSystemTimeScaleUnitBase(float _fPer, float _fDuration);
    virtual ~cSystemTimeScaleUnitBase() = default;
    cSystemTimeScaleUnitBase(const cSystemTimeScaleUnitBase&) = delete;
    cSystemTimeScaleUnitBase& operator=(const cSystemTimeScaleUnitBase&) = delete;

    // Nonzero; unique among the requests alive in the run until the counter wraps.
    std::int32_t GetMySID() const { return iMySID; }
    bool NeedDelete() const;
    void DeleteSelf();

    float Per = 1.0f;        // factor or addend
    float Duration = 0.0f;   // seconds of real time
    float StartTime = 0.0f;  // real time since start-up when made

private:
    std::int32_t iMySID = 0;
};

class cSystemTimeScaleByUnit final : public cSystemTimeScaleUnitBase {
public:
    using cSystemTimeScaleUnitBase::cSystemTimeScaleUnitBase;
};

class cSystemTimeScaleAddSubUnit final : public cSystemTimeScaleUnitBase {
public:
    using cSystemTimeScaleUnitBase::cSystemTimeScaleUnitBase;
};
