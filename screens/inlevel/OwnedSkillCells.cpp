/*
 * Keeps a panel's list of owned skills in step with the skills the current main player is using.
 * GetSkillUnits walks that player's map: a skill that already has a cell gets its new level, and
 * one without gets a cell from AddSkillType, an icon, and an entry in the caller's SkillCells.
 * That map is the record of what has been built, so the same one must be passed at every call.
 * ClearDataWhenLevelend empties it and puts the template back to hidden, the state from which the
 * next run starts.
 */
#include "screens/inlevel/OwnedSkillCells.h"

#include "core/app/ClientApp.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"

#include <vector>

namespace owned_skill_cells {

namespace {

UIMainHaveSkillType* AddSkillType(const engine::Ref<engine::GameObject>& _kHaveSkill) {
    engine::GameObject* cell = _kHaveSkill.Get();
    if (!cell) {
        engine::Log::Error("已有技能列表没有模板格子");
        return nullptr;
    }
    // The template's own active flag tells whether it is already in use: hidden, it becomes the
    // first cell itself; shown, it is cloned beside itself. With three new skills the template
    // serves the first and two clones the others.
    if (cell->ActiveSelf()) {
        cell = engine::Instantiate(cell, cell->transform()->Parent(), false);
    } else {
        cell->SetActive(true);
    }
    auto* item = cell->GetComponent<UIMainHaveSkillType>();
    if (!item) {
        engine::Log::Error("已有技能格子缺少 UIMainHaveSkillType：{}", cell->Name());
    }
    return item;
}

}  // namespace

void GetSkillUnits(const engine::Ref<engine::GameObject>& _kHaveSkill, SkillCells& _kCells) {
    const MainRoleGradeUpSkillManager* skills = MainRoleGradeUpSkillManager::kInstance;
    if (!skills) {
        engine::Log::Error("没有找到角色技能管理器");
        return;
    }
    const RoleBodyShellMain* hero =
        ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr;
    if (!hero || hero->BUsingSkillTypeDic.empty()) {
        return;
    }
    const UIFunctionManager* ui = UIFunctionManager::kInstance();
    for (const auto& [type, level] : hero->BUsingSkillTypeDic) {
        // An entry whose cell object has gone fails the second test and is built again below.
        if (const auto cell = _kCells.find(type); cell != _kCells.end() && cell->second) {
            cell->second->ChangeSkillLv(level);
            continue;
        }
        const MainRoleGradeUpSkillManager::SkillUnitPtr unit = skills->GetRoleSkillUnit(type);
        if (!unit) {
            engine::Log::Error("技能表里没有这个技能：{}", static_cast<int>(type));
            continue;
        }
        UIMainHaveSkillType* item = AddSkillType(_kHaveSkill);
        if (!item) {
            // A missing template or component would fail in the same way for the remaining skills,
            // so the whole pass stops here.
            return;
        }
        item->SetHaveSkillType(ui ? ui->GetTexICON(unit->TLTIconName) : std::string(), level);
        _kCells[unit->TLTType] = engine::Ref<UIMainHaveSkillType>(item);
    }
}

void ClearDataWhenLevelend(const engine::Ref<engine::GameObject>& _kHaveSkill, SkillCells& _kCells,
                           engine::GameObject& _kPanel) {
    for (const auto& [type, cell] : _kCells) {
        if (cell) {
            // The template is among these cells once it has been used, and hiding it is what lets
            // AddSkillType take it as the first cell again.
            cell->gameObject()->SetActive(false);
        }
    }
    _kCells.clear();
    if (const engine::GameObject* cell = _kHaveSkill.Get()) {
        engine::Transform* list = cell->transform()->Parent();
        std::vector<engine::GameObject*> clones;
        for (int i = 0; list && i < list->ChildCount(); ++i) {
            engine::GameObject* child = list->GetChild(i)->gameObject();
            // Clones are told from the template by name alone, so any sibling named differently is
            // destroyed too. They are collected first so that destroying them can't disturb the
            // walk by child index.
            if (child->Name() != cell->Name()) {
                clones.push_back(child);
            }
        }
        for (engine::GameObject* clone : clones) {
            engine::Destroy(clone);
        }
    }
    _kPanel.SetActive(false);
    engine::Log::Info("已有技能补给清除完成：{}", _kPanel.Name());
}

}  // namespace owned_skill_cells
