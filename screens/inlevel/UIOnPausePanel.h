// The pause panel the HUD's pause button opens (the game is paused then): the character's attack,
// defence, HP and critical rate, the skills taken in this run with their levels, the music, sound and
// vibration switches (their icons only), and the ways on: continue, or leave the run through the blind
// box and the settlement. Both buttons resume the game.
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "screens/inlevel/OwnedSkillCells.h"

#include <string>

class UIOnPausePanel : public UISystemBase<UIOnPausePanel> {
public:
    static constexpr const char* kNoCharacterText = "没有找到角色";

    engine::Ref<engine::Text> AttackValue;
    engine::Ref<engine::Text> defineValue;
    engine::Ref<engine::Text> HPValue;
    engine::Ref<engine::Text> CritValue;
    engine::Ref<engine::GameObject> haveSkill;  // the template cell; its parent is the list
    owned_skill_cells::SkillCells skillTypeDic;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> solEffToggle;
    engine::Ref<engine::Toggle> shakeToggle;
    engine::Ref<engine::GameObject> musciOpen;
    engine::Ref<engine::GameObject> musicClose;
    engine::Ref<engine::GameObject> solEffOpen;
    engine::Ref<engine::GameObject> solEffClose;
    engine::Ref<engine::GameObject> shakeOpen;
    engine::Ref<engine::GameObject> shakeClose;

    SB_COMPONENT_DERIVED(UIOnPausePanel, UISystemBase<UIOnPausePanel>, AttackValue, defineValue, HPValue,
                         CritValue, haveSkill, musicToggle, solEffToggle, shakeToggle)
    std::string TypeName() const override { return "UIOnPausePanel"; }

    void OnClickContineGame();
    void OnClickReturnMain();
    void OnClickMusicToggle();
    void OnClickSouEffToggle();
    void OnClickSkakeToggle();
    void ClearDataWhenLevelend();

    // What the panel shows for an HP: 1 for a sliver above 0, else the whole part.
    static std::string HPText(float _fHP);
    // A critical rate (0.2 for 20%) as a percentage, decimals only when it has them: "20%", "22.5%".
    static std::string CritText(float _fRate);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void WriteNature();
    static void ShowSwitch(const engine::Ref<engine::Toggle>& _kToggle,
                           const engine::Ref<engine::GameObject>& _kOpen,
                           const engine::Ref<engine::GameObject>& _kClose);
};
