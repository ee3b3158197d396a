// The chapter's skills: the skill table authored on the chapter scene (one row per skill type), the
// chapter's pool of offerable rows (copies carrying texts, weight and tries left), the offers of a
// level-up drawn by weight from the pool, and a pick, which the character applies from the table's row.
#pragma once

#include "core/data/PublicConst.h"
#include "core/data/WeaponSkillRecords.h"
#include "core/data/types/IniList.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class MainRoleGradeUpSkillManager : public EventIDDestroierAndRecorder {
public:
    using SkillUnitPtr = std::shared_ptr<CRoleSkillUnit>;
    using SkillType = PublicConst::SKILL_ROGUE_TYPE;

    static inline MainRoleGradeUpSkillManager* kInstance = nullptr;  // cleared when it goes

    static constexpr const char* kNoSkillTableText = "技能管理字典初始化失败，没有技能列表";
    static constexpr const char* kWeightsTooLowText = "技能权重配置不合理，权重之和小于技能选项次数：";

    IniList<SkillUnitPtr> skillUnits = EmptyIniList<SkillUnitPtr>();   // the skill table
    std::unordered_map<SkillType, SkillUnitPtr> mainRoleSkillUnitDic;  // by type, the first row wins
    std::vector<SkillUnitPtr> BusingSkillUnits;                        // the chapter's pool
    std::vector<SkillUnitPtr> skillTypeList;                           // the current offer

    SB_COMPONENT(MainRoleGradeUpSkillManager, skillUnits)

    ~MainRoleGradeUpSkillManager() override;

    // The table's row of that type; none for an unknown type or without a table.
    SkillUnitPtr GetRoleSkillUnit(SkillType _kType) const;
    // n distinct pool rows drawn by weight, in the order drawn, in the one offer list (fewer when fewer
    // rows of positive weight are left); none when the pool holds fewer than n rows, n is not positive
    // or the weights sum below n.
    const std::vector<SkillUnitPtr>* GetCurrentPanelSkillType(std::int32_t _iNum);
    // Applies a picked row: the pick event, then the assistant weapon choice when it is due, else the
    // game goes on; then the pick counts against the row's tries.
    void StartSkillUP(SkillUnitPtr _kUnit);
    // What follows a choice with no more choices due: the checkpoint start's next level-up while one is
    // under way, else the game goes on.
    static void ContinueAfterTheChoice();
    // Lowers the tries left of the pool's row of that type; a row with none left leaves the pool. A row
    // of unlimited tries (0 or less) never changes.
    void DealWithCurrentSkillUnit(const CRoleSkillUnit& _kUnit);
    // A pool copy of a row: its texts, weight, colours, tries, price and values; no extra values.
    static SkillUnitPtr AddNewRoleSkillUnit(const CRoleSkillUnit& _kUnit);
    // Fills the pool with copies of the table's unlocked rows, in table order.
    void FillSkillPool();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BuildSkillDic();
};
