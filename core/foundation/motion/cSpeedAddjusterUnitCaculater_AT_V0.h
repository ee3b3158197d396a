// The timed speed term fV0 + fA·t over a window, used by the per-axis speed controllers; and the pair
// record cPariFloat.
#pragma once

#include <cstdint>

class cSpeedAddjusterUnitCaculater_AT_V0 {
public:
    cSpeedAddjusterUnitCaculater_AT_V0(float _fDuration, float _fA, float _fV0, float _fStartTime);

    float fDuration;
    float fA;
    float fV0;
    float fStartTime;

    // fStartTime < t <= fStartTime + fDuration.
    bool Started(float _fCurrentTime) const;
    bool Ended(float _fCurrentTime) const;
    // fV0 + fA·(t − fStartTime) inside the window, else 0.
    float CurrentSpeed(float _fCurrentTime) const;
    std::int32_t MyID() const { return iMyID; }

private:
    std::int32_t iMyID;
};

struct cPariFloat {
    float fVal_0 = 0.0f;
    float fVal_1 = 0.0f;
};
