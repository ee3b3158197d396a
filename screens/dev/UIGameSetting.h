// The developer cheat panel: pauses and resumes the game, locks, heals or kills the main character,
// and fills gold, VIP cards, items and stamina. Only a development run builds it.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>

class UIGameSetting : public EventIDDestroierAndRecorder {
public:
    static constexpr const char* kPauseText = "暂停游戏";
    static constexpr const char* kResumeText = "继续游戏";
    static constexpr const char* kLockHPText = "锁定HP";
    static constexpr const char* kUnlockHPText = "解除锁定HP";
    static constexpr std::int32_t kCheatGold = 99999999;
    static constexpr std::int32_t kCheatVipCards = 99999;

    bool isPause = false;
    engine::Ref<engine::Text> pauseText;
    bool isHPLock = false;
    engine::Ref<engine::Text> HpSlockText;

    SB_COMPONENT(UIGameSetting, pauseText, HpSlockText)
    std::string TypeName() const override { return "UIGameSetting"; }

    void OnclickPauseGame();
    void OnClickHPbar(std::int32_t index);

protected:
    void Awake() override;

private:
    static void FillWealth();
};
