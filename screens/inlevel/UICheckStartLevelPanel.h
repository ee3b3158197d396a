// The checkpoint start: when the player has reached a checkpoint of the chapter, offers to start there
// ("前往第N关") instead of from the first level. The jump announces that level's map behind a mask and,
// once the gun is chosen, replays the character's level-ups up to the checkpoint's level as skill picks,
// 0.5 s apart; closing starts the first level.
#pragma once

#include "core/data/ChapterRecords.h"
#include "core/events/EventDefineCombat.h"
#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <optional>
#include <string>

class UICheckStartLevelPanel : public UISystemBase<UICheckStartLevelPanel> {
public:
    static constexpr float cfLevelUpReplayDelay = 0.5f;
    static constexpr float cfMaskHideDelay = 0.5f;
    static constexpr float cfCloseAfterMapDelay = 0.4f;

    engine::Ref<engine::GameObject> SelectPanel;  // the jump and close buttons
    engine::Ref<engine::GameObject> maskPanel;    // blocks the screen while the jump is prepared
    engine::Ref<engine::Text> levelIndexText;
    std::int32_t mcLv = 0;         // character level of the chosen checkpoint, copied at the jump
    std::int32_t selectTimes = 1;  // replayed level-up picks so far, counted from 1
    std::optional<ChioseStartLevelInit> CheckLevel;  // the checkpoint offered while shown

    SB_COMPONENT_DERIVED(UICheckStartLevelPanel, UISystemBase<UICheckStartLevelPanel>, SelectPanel, maskPanel,
                         levelIndexText)
    std::string TypeName() const override { return "UICheckStartLevelPanel"; }

    void OnClickJumpLevel();
    void OnclickClose();
    // Announces the map of a 0-based level of the current chapter.
    void StartLoadMapPattern(std::int32_t _iLevelIndex);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChooseWeaponEvent();
    void OnMapPattornLoadFinish();
    void OnSelectPowerUpInCkeakStartLevel();
    void OfferTheNextLevelUp();
};
