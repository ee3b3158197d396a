/*
 * Shows the owned-skills page and leads back to the offers. Each enabling passes the template cell
 * and the cell map to owned_skill_cells, and the end-of-level clearing works on the same map.
 */
#include "screens/inlevel/UISkillHavedPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"

void UISkillHavedPanel::Awake() {
    engine::Messages::Register(this, "OnClickReturn", [this](const engine::Message&) { OnClickReturn(); });
    engine::Transform* parent = transform()->Parent();
    // Found by name under the shared parent. If it is missing the reference stays empty, and the
    // return button then only hides this page.
    engine::Transform* sibling = parent ? parent->Find("SkillSelectPanel") : nullptr;
    if (!sibling) {
        engine::Log::Error("已有技能界面找不到技能选项界面");
    }
    skillSelectPanel = engine::Ref<engine::GameObject>(sibling ? sibling->gameObject() : nullptr);
    skillTypeDic.clear();
}

void UISkillHavedPanel::OnEnable() {
    owned_skill_cells::GetSkillUnits(haveSkill, skillTypeDic);
}

void UISkillHavedPanel::OnClickReturn() {
    if (engine::GameObject* offers = skillSelectPanel.Get(); offers && !offers->ActiveSelf()) {
        offers->SetActive(true);
    }
    gameObject()->SetActive(false);
}

void UISkillHavedPanel::ClearDataWhenLevelend() {
    owned_skill_cells::ClearDataWhenLevelend(haveSkill, skillTypeDic, *gameObject());
}
