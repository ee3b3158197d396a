// The lobby panel: the selected chapter and the entry into it (the chapter's checks, its stamina cost,
// the scene switch, the entry counters and the analytics event). A new save enters its first chapter by
// itself shortly after the panel has started, without stamina cost.
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <vector>

class UILobby : public UISystemBase<UILobby> {
public:
    void OnClick2StartGame() { OnClick2StartGameWithButtonSoundControler(true); }
    void OnClick2StartGameWithButtonSoundControler(bool _bPlayClickSound);
    // Enters the selected chapter fDelay seconds after the panel's start step, without stamina cost.
    void AutoStartGameAfterStart(float fDelay);
    std::int32_t GetEnterGameCoreSceneIndex() const;

    bool StartInited = false;
    float StartedTimeStamp = -1.0f;  // real time of the start step
    bool bNeedExcuteAutoStartGameAfterStart = false;
    float fDelayForAutoStart = -1.0f;
    engine::Ref<engine::Button> MyEnterButton;
    std::int32_t levelIndex = 0;               // selected chapter
    std::vector<std::int32_t> redPointIdList;  // badge ids of the bottom tabs

    SB_COMPONENT_DERIVED(UILobby, UISystemBase<UILobby>, redPointIdList)
    std::string TypeName() const override { return "UILobby"; }

protected:
    void Awake() override;
    void Start() override;

private:
    void EnterAutomatically(bool bGuideEntry);
    // The checks of an entry in their order; false (tip shown, warning logged) when one fails.
    bool ChapterCanBeEntered() const;
    // Counts the entry in the save and announces it to analytics.
    void CountTheEntry() const;
};
