/*
 * Runs the level-up choice from showing the offers to applying one. Awake registers the button
 * messages and collects the slots' items; each enabling then asks the skill manager for offers and
 * shows them. The skillUnits list links display and press: a button's index is looked up in it,
 * the unit goes to the manager and the panel closes. Disabling empties the list, so a late press
 * finds nothing to apply.
 */
#include "screens/inlevel/UISkillSelectPanel.h"

#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace {

// The parent must not be null. A missing child is logged and gives an empty reference, which the
// page switch tests before use.
engine::Ref<engine::GameObject> Child(engine::Transform* _kParent, const char* _kName) {
    engine::Transform* child = _kParent->Find(_kName);
    if (!child) {
        engine::Log::Error("技能选择界面缺少子界面：{}", _kName);
    }
    return engine::Ref<engine::GameObject>(child ? child->gameObject() : nullptr);
}

}  // namespace

void UISkillSelectPanel::Awake() {
    SetInstance(this);
    UISystemBase::Awake();
    engine::Messages::Register(this, "GetCurrentSkillType",
                               [this](const engine::Message& m) { GetCurrentSkillType(m.intParameter); });
    engine::Messages::Register(this, "OnClickSeeHavedSkill",
                               [this](const engine::Message&) { OnClickSeeHavedSkill(); });
    skillUnits.clear();
    skillSelectPanel = Child(transform(), "SkillSelectPanel");
    havedSkillBGPanel = Child(transform(), "HavedSkillBGPanel");
    if (skillTypeList.empty()) {
        return;
    }
    skillPanelList.clear();
    for (const engine::Ref<engine::GameObject>& slot : skillTypeList) {
        if (UISkillItem* item = slot ? slot->GetComponent<UISkillItem>() : nullptr) {
            skillPanelList.emplace_back(item);
        }
    }
    if (skillPanelList.empty()) {
        engine::Log::Error("初始化技能选项失败");
    }
}

void UISkillSelectPanel::OnEnable() {
    UISystemBase::OnEnable();
    skillUnits.clear();
    if (skillTypeList.empty() || skillPanelList.empty()) {
        return;
    }
    if (!FillOffers()) {
        engine::Log::Warning(kNoSkillText);
        // Nothing left to take: the choice goes as a pick would, so the run is never left stopped.
        CloseSelf();
        MainRoleGradeUpSkillManager::ContinueAfterTheChoice();
    }
}

void UISkillSelectPanel::OnDisable() {
    UISystemBase::OnDisable();
    // Done here so that the panel also reads closed when it is hidden by something other than
    // CloseSelf.
    SetOpeningOrOpen(false);
    skillUnits.clear();
}

bool UISkillSelectPanel::FillOffers() {
    MainRoleGradeUpSkillManager* skills = MainRoleGradeUpSkillManager::kInstance;
    if (!skills) {
        return false;
    }
    // Fewer rows than slots left: those that are left are offered.
    const auto wanted = static_cast<std::int32_t>(
        std::min<std::size_t>(static_cast<std::size_t>(ciOfferCount), skills->BusingSkillUnits.size()));
    // With 3 offers configured and 2 units left, 2 are asked for; with 0 left the manager is not
    // asked at all and the caller closes the choice.
    const auto* offers = wanted > 0 ? skills->GetCurrentPanelSkillType(wanted) : nullptr;
    if (!offers || offers->empty()) {
        return false;
    }
    // Copied, because the press comes later and must pick from what was shown, whatever the
    // manager's list holds by then.
    skillUnits = *offers;
    for (std::size_t i = 0; i < skillTypeList.size(); ++i) {
        engine::GameObject* slot = skillTypeList[i].Get();
        UISkillItem* item = i < skillPanelList.size() ? skillPanelList[i].Get() : nullptr;
        // With 2 offers and 3 slots, index 2 has no unit, so the third slot is switched off.
        const bool offered = i < skillUnits.size() && skillUnits[i] && item;
        if (slot) {
            slot->SetActive(offered);
        }
        if (offered) {
            const UIFunctionManager* ui = UIFunctionManager::kInstance();
            const CRoleSkillUnit& unit = *skillUnits[i];
            item->SetSkillItem(unit.TLTName, ui ? ui->GetTexICON(unit.TLTIconName) : std::string(),
                               unit.TLTDescribe);
        }
    }
    // Units beyond the items were never displayed. Dropping them keeps a press from applying one:
    // with 3 units and 2 items, index 2 is then refused as out of range.
    if (skillUnits.size() > skillPanelList.size()) {
        engine::Log::Error("技能选项格子不够：{} 个技能，{} 个格子", skillUnits.size(),
                           skillPanelList.size());
        skillUnits.resize(skillPanelList.size());
    }
    return true;
}

void UISkillSelectPanel::GetCurrentSkillType(std::int32_t _iIndex) {
    const bool inRange = _iIndex >= 0 && static_cast<std::size_t>(_iIndex) < skillUnits.size();
    if (!inRange || !skillUnits[static_cast<std::size_t>(_iIndex)]) {
        engine::Log::Error("技能选择按钮下标越界:{}（{} 个技能）", _iIndex, skillUnits.size());
        return;
    }
    // Held in a local of its own, so the unit passed on does not depend on skillUnits, which
    // OnDisable clears.
    const MainRoleGradeUpSkillManager::SkillUnitPtr unit = skillUnits[static_cast<std::size_t>(_iIndex)];
    if (MainRoleGradeUpSkillManager* skills = MainRoleGradeUpSkillManager::kInstance) {
        skills->StartSkillUP(unit);
    }
    CloseSelf();
}

void UISkillSelectPanel::OnClickSeeHavedSkill() {
    // The two pages are swapped by their active flags; the offers in skillUnits are untouched and
    // can still be picked after the return.
    if (skillSelectPanel) {
        skillSelectPanel->SetActive(false);
    }
    if (havedSkillBGPanel) {
        havedSkillBGPanel->SetActive(true);
    }
}
