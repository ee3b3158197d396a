// The skill choice's owned-skills page: the skills taken in this run with their levels, and a return
// button back to the offers page (the choice stays open).
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/inlevel/OwnedSkillCells.h"

#include <string>

class UISkillHavedPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> skillSelectPanel;  // the sibling "SkillSelectPanel", found when created
    engine::Ref<engine::GameObject> haveSkill;         // the template cell; its parent is the list
    owned_skill_cells::SkillCells skillTypeDic;

    SB_COMPONENT(UISkillHavedPanel, haveSkill)
    std::string TypeName() const override { return "UISkillHavedPanel"; }

    void OnClickReturn();
    void ClearDataWhenLevelend();

protected:
    void Awake() override;
    void OnEnable() override;
};
