// A kind of timed buff: which triggers it has (at start, at an interval, at the end), what each does,
// and which events its units want forwarded. Buff kinds derive from it; the interval count is kept on
// the definition, so every unit that uses one definition shares it.
#pragma once

#include <cstdint>
#include <functional>

class BuffUnitBase;

class cBuffEnvironmentDataBase {
public:
    using BuffAction = std::function<void(BuffUnitBase&)>;

    static constexpr std::int32_t kMaxIntervalTriggerNum = 2147483637;

    virtual ~cBuffEnvironmentDataBase() = default;

    std::int32_t BuffID = 0;
    BuffAction ActionOnStartTrigger;
    BuffAction ActionOnEndTrigger;
    BuffAction ActionOnIntervalTrigger;
    std::int32_t IntervalTriggerNum = 0;  // interval triggers fired by every unit of this definition

    std::int32_t MaxIntervalTriggerNum() const { return iMaxIntervalTriggerNum; }

    virtual bool NeedOnStartTrigger() const { return false; }
    virtual bool NeedOnEndTrigger() const { return false; }
    virtual bool NeedTimeIntervalTrigger() const { return false; }
    virtual float IntervalTriggerTimeLen() const { return 0.0f; }
    // Sets up the events a unit wants forwarded; the base wants none.
    virtual void InitBuffUnitEventCharger(BuffUnitBase& kUnit);

protected:
    cBuffEnvironmentDataBase() = default;

private:
    std::int32_t iMaxIntervalTriggerNum = kMaxIntervalTriggerNum;
};
