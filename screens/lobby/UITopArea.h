// The lobby's top bar: gold, stamina as current/limit, and the time until the next stamina point while
// stamina is below its limit. Screens that change gold write the gold label through KInstance.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

class UITopArea : public EventIDDestroierAndRecorder {
public:
    static inline UITopArea* KInstance = nullptr;  // cleared when it goes

    static constexpr const char* kGoldTextPath = "CoinCLBac/NumTxt";
    static constexpr const char* kPowerTextPath = "CoinBunsBac/NumTxt";
    static constexpr const char* kTimeTextPath = "CoinBunsBac/TimeText";

    engine::Ref<engine::Text> goldtext;
    engine::Ref<engine::Text> PhysicalPowerText;
    engine::Ref<engine::Text> TimeText;
    float refreshfrequency = 1.0f;  // seconds between countdown refreshes
    float lastrefreshTime = -1.0f;  // real time of the last countdown refresh

    SB_COMPONENT(UITopArea, refreshfrequency)

    ~UITopArea() override;

    // Gold and stamina labels from the save, once it has loaded.
    void RefreshOnce();
    // "在" + the time left + "后恢复1点体力".
    static std::string CountdownText(std::int64_t _lSecondsLeft);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshCountdown();
};
