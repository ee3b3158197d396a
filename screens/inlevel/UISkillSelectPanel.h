// The level-up skill choice: up to three skills drawn by weight from the chapter's pool, one slot each;
// the player's press on a slot applies that skill and closes the choice. With fewer skills left the
// empty slots are hidden; with none the choice closes at once and the game goes on as after a pick. A
// second page under it lists the skills already taken.
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"
#include "screens/inlevel/UISkillItem.h"

#include <cstdint>
#include <string>
#include <vector>

class UISkillSelectPanel : public UISystemBase<UISkillSelectPanel> {
public:
    static constexpr std::int32_t ciOfferCount = 3;
    static constexpr const char* kNoSkillText = "没找到技能";

    std::vector<engine::Ref<engine::GameObject>> skillTypeList;         // the offer slots, in order
    std::vector<engine::Ref<UISkillItem>> skillPanelList;               // their items, found when created
    std::vector<MainRoleGradeUpSkillManager::SkillUnitPtr> skillUnits;  // the offers on display
    engine::Ref<engine::GameObject> skillSelectPanel;                   // "SkillSelectPanel": the offers page
    engine::Ref<engine::GameObject> havedSkillBGPanel;  // "HavedSkillBGPanel": the owned-skills page

    SB_COMPONENT_DERIVED(UISkillSelectPanel, UISystemBase<UISkillSelectPanel>, skillTypeList)
    std::string TypeName() const override { return "UISkillSelectPanel"; }

    // A slot's button: applies its offer and closes. An index past the slots, or of a slot without an
    // offer, is logged and changes nothing.
    void GetCurrentSkillType(std::int32_t _iIndex);
    void OnClickSeeHavedSkill();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // False when there is nothing to offer.
    bool FillOffers();
};
