// The character's in-level skills: a pick applied from the skill table's row (with its analytics
// report), the effect of each skill type, the HP item heal of the drop skill, the restore skill's heal
// at the end of a level section, and the skill queries.
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using SkillType = PublicConst::SKILL_ROGUE_TYPE;

// The table's row of a type; none without the skill manager or a row.
std::shared_ptr<CRoleSkillUnit> SkillRow(SkillType _kType) {
    const MainRoleGradeUpSkillManager* skills = MainRoleGradeUpSkillManager::kInstance;
    return skills ? skills->GetRoleSkillUnit(_kType) : nullptr;
}

// The row's extra values; empty when it uses the single value or has none.
const std::vector<float>& ExtraValues(const CRoleSkillUnit& _kRow) {
    static const std::vector<float> kNone;
    const std::shared_ptr<CRoleSkillExtraUnit> extra = _kRow.GetTLTExtraUnit();
    return extra && extra->ExtraValueList ? *extra->ExtraValueList : kNone;
}

}  // namespace

void RoleBodyShellMain::RegisterSkillHandlers() {
    AddRegeistID<EventDefine::E_MainRoleSkillChooseEvent>(
        [this](EventDefine::E_MainRoleSkillChooseEvent e) { OnSelectSkillUP(e.skillType); });
}

void RoleBodyShellMain::RegisterPickReplyItemHandler() {
    AddRegeistID<EventDefine::E_MainPlayerOnPickReplyItem>(
        [this](EventDefine::E_MainPlayerOnPickReplyItem e) { OnPickReplyItem(e.propType); });
}

std::int32_t RoleBodyShellMain::SkillPickCount(SkillType _kType) const {
    const auto picks = BUsingSkillTypeDic.find(_kType);
    return picks != BUsingSkillTypeDic.end() ? picks->second : 0;
}

void RoleBodyShellMain::OnSelectSkillUP(SkillType _kSkillType) {
    const std::shared_ptr<CRoleSkillUnit> row = SkillRow(_kSkillType);
    if (!row) {
        return;
    }
    ++BUsingSkillTypeDic[_kSkillType];
    EventManager::Call(EventDefine::E_UserEventForUploadTapTap_level_levelUp(
        ReportedLevelIndex(), ReportedChapterIndex(), TruncatedInt(fCurrentHP), row->TLTName,
        UploadAttribute()));
    RogueSkillTypeforMainRole(_kSkillType, *row);
}

void RoleBodyShellMain::RogueSkillTypeforMainRole(SkillType _kType, const CRoleSkillUnit& _kSkillUnit) {
    const float v = _kSkillUnit.GetTLTValue();
    const std::vector<float>& extra = ExtraValues(_kSkillUnit);
    switch (_kType) {
        case SkillType::ROG_NRES_NOR_1VALUE_MAXHP: {
            const float added = fMaxHP * v;
            fMaxHP += added;
            ChangeHP(added, true, true);
            break;
        }
        case SkillType::ROG_NRES_NOR_1VALUE_CURHP:
            ChangeHP(fMaxHP * v, true, true);
            break;
        case SkillType::ROG_NRES_NOR_1VALUE_ATK:
            MainRoleSkillAdditionPro.RangeAttackUP(v);
            break;
        case SkillType::ROG_NRES_NOR_1VALUE_CRIT:
            MainRoleSkillAdditionPro.CritUP(v);
            break;
        case SkillType::ROG_NRES_NOR_1VALUE_CRITDMG:
            MainRoleSkillAdditionPro.CritDamUP(v);
            break;
        case SkillType::ROG_NRES_NOR_2VALUE_MAXHP_AKT:
            if (!extra.empty()) {
                float maxHP = fMaxHP - fMaxHP * extra[0];
                maxHP = maxHP > 0.0f ? maxHP : 1.0f;
                fMaxHP = maxHP;
                // HP above the new maximum is cut to it.
                ChangeHP(std::min(maxHP - fCurrentHP, 0.0f), false, true);
            }
            if (extra.size() >= 2) {
                MainRoleSkillAdditionPro.RangeAttackUP(extra[1]);
            }
            break;
        case SkillType::ROG_NRES_NOR_1VALUE_SP:
            MaxSp += fSingleBlockUseSP;
            CurrentSP = MaxSp;
            EventManager::Call(EventDefine::E_MainRoleSkillChoose_SPMax_Up(MaxSp, CurrentSP));
            break;
        case SkillType::ROG_NRES_MELEE_2VALUE_EXTENT_DMG:
            if (!extra.empty()) {
                EventManager::Call(EventDefine::E_AddjustMainPlayerNearAttackScallBy(extra[0], false));
            }
            if (extra.size() >= 2) {
                MainRoleSkillAdditionPro.NearAttackUP(extra[1]);
            }
            break;
        case SkillType::ROG_KILLEDACTOR_DROP_1VALUE_HPITEM:
            if (!extra.empty()) {
                EventManager::Call(EventDefine::E_EnemyDeathExDropSkillChoose(extra[0], _kType));
            }
            break;
        case SkillType::ROG_LEVEL_NOR_1VALUE_RESTOREHP:  // heals at the end of level sections
        case SkillType::ROGUE_DEFAULT:
            break;
    }
}

void RoleBodyShellMain::OnPickReplyItem(MAIN_BASE_PROP _kPropType) {
    if (_kPropType == MAIN_BASE_PROP::HPHEALTH) {
        OnPickDropItemReturnBlood();
    }
}

void RoleBodyShellMain::OnPickDropItemReturnBlood() {
    constexpr SkillType kDrop = SkillType::ROG_KILLEDACTOR_DROP_1VALUE_HPITEM;
    const std::int32_t picks = SkillPickCount(kDrop);
    const std::shared_ptr<CRoleSkillUnit> row = picks > 0 ? SkillRow(kDrop) : nullptr;
    if (!row || ExtraValues(*row).size() < 2) {
        return;
    }
    ChangeHP(ExtraValues(*row)[1] * fMaxHP * static_cast<float>(picks), true, true);
}

void RoleBodyShellMain::SpecialLevelReturnBlood(std::int32_t _iLevelIndex) {
    constexpr SkillType kRestore = SkillType::ROG_LEVEL_NOR_1VALUE_RESTOREHP;
    const std::int32_t picks = SkillPickCount(kRestore);
    const std::shared_ptr<CRoleSkillUnit> row = picks > 0 ? SkillRow(kRestore) : nullptr;
    if (!row || ExtraValues(*row).size() < 2) {
        return;
    }
    const std::vector<float>& extra = ExtraValues(*row);
    // Every |N|-th section heals (N = -1 every one); N = 0 would divide by zero, so only section 0.
    const std::int64_t every = std::llabs(static_cast<std::int64_t>(TruncatedInt(extra[0])));
    const bool heals = every == 0 ? _iLevelIndex == 0 : _iLevelIndex % every == 0;
    if (heals) {
        ChangeHP(fMaxHP * extra[1] * static_cast<float>(picks), true, true);
    }
}

float RoleBodyShellMain::GetCRITAddition(SkillType _kType) const {
    const std::int32_t picks = SkillPickCount(_kType);
    const std::shared_ptr<CRoleSkillUnit> row = picks > 0 ? SkillRow(_kType) : nullptr;
    return row ? row->GetTLTValue() * static_cast<float>(picks) : 0.0f;
}

float RoleBodyShellMain::GetHurtByAdd2EnemyFromSkill_Par(SkillType _kType) const {
    const std::int32_t picks = SkillPickCount(_kType);
    const std::shared_ptr<CRoleSkillUnit> row = picks > 0 ? SkillRow(_kType) : nullptr;
    if (!row) {
        return 0.0f;
    }
    switch (_kType) {
        case SkillType::ROG_NRES_NOR_1VALUE_ATK:
            return row->GetTLTValue() * static_cast<float>(picks);
        case SkillType::ROG_NRES_NOR_2VALUE_MAXHP_AKT:
        case SkillType::ROG_NRES_MELEE_2VALUE_EXTENT_DMG: {
            const std::vector<float>& extra = ExtraValues(*row);
            return extra.size() >= 2 ? extra[1] * static_cast<float>(picks) : 0.0f;
        }
        default:
            return 0.0f;
    }
}
