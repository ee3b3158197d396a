/*
 * Fills three labels in two ways. Gold and stamina are rewritten by RefreshOnce when the bar is
 * enabled and when one of two events arrives, while the stamina countdown is polled from Update on
 * a real-time interval. Awake must have found the labels first; a missing one is logged, and later
 * refreshes skip it.
 */
#include "screens/lobby/UITopArea.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/util/TimeSystemHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "meta/economy/GamePhy_PowerSystem.h"

using namespace EventDefine;

UITopArea::~UITopArea() {
    // The check keeps a newer bar's pointer intact when an older bar goes after it.
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void UITopArea::Awake() {
    KInstance = this;
    goldtext = panel_parts::ChildComponent<engine::Text>(transform(), kGoldTextPath);
    PhysicalPowerText = panel_parts::ChildComponent<engine::Text>(transform(), kPowerTextPath);
    TimeText = panel_parts::ChildComponent<engine::Text>(transform(), kTimeTextPath);
    if (!goldtext || !PhysicalPowerText || !TimeText) {
        engine::Log::Error("UITopArea: a label is missing under {}", Name());
    }
    AddRegeistID<E_PlayerStartReceiveFristReward>([this](E_PlayerStartReceiveFristReward) { RefreshOnce(); });
    AddRegeistID<E_PlayerPhy_PowerChange>([this](E_PlayerPhy_PowerChange) { RefreshOnce(); });
}

void UITopArea::OnDestroy() {
    if (KInstance == this) {
        KInstance = nullptr;
    }
    EventIDDestroierAndRecorder::OnDestroy();
}

void UITopArea::OnEnable() {
    RefreshOnce();
}

void UITopArea::RefreshOnce() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    // Before the save has loaded the labels keep their text; the next enable or event tries again.
    if (!save || !save->LoadFinished() || !save->MyGameSaveData()) {
        return;
    }
    if (goldtext) {
        goldtext->SetText(std::to_string(save->MyGameSaveData()->PlayerGoldsNum()));
    }
    if (const GamePhy_PowerSystem* power = GamePhy_PowerSystem::KInstance; power && PhysicalPowerText) {
        PhysicalPowerText->SetText(std::to_string(power->CurrentPhy_Power()) + "/" +
                                   std::to_string(power->Phy_PowerMaxValue()));
    }
}

std::string UITopArea::CountdownText(std::int64_t _lSecondsLeft) {
    return "在" +
           TimeSystemHelper::FormatTimeLen2HMSofChinese(static_cast<double>(_lSecondsLeft), true, true) +
           "后恢复1点体力";
}

void UITopArea::Update() {
    const float now = engine::Time::RealtimeSinceStartup();
    // With the default values the first Update refreshes at once: at time 0 the test is 0 >= -1 +
    // 1.
    if (now >= lastrefreshTime + refreshfrequency) {
        RefreshCountdown();
        lastrefreshTime = now;
    }
}

void UITopArea::RefreshCountdown() {
    if (!TimeText) {
        return;
    }
    const GamePhy_PowerSystem* power = GamePhy_PowerSystem::KInstance;
    const std::int64_t left = power ? power->ReplayLaveTime() : 0;
    engine::GameObject* label = TimeText->gameObject();
    if (left != 0) {
        TimeText->SetText(CountdownText(left));
        label->SetActive(true);
    } else {
        // Only the label's object is switched off, so the bar's own Update keeps polling and can
        // show it again.
        label->SetActive(false);
    }
}
