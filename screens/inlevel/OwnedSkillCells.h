// The owned-skill list the pause panel and the skill choice's owned-skills page share: one cell per
// skill the character took in this run, made from a template cell (the first use shows the template,
// later ones clone it under the same parent), kept for the whole run and refreshed at each opening.
#pragma once

#include "core/data/PublicConst.h"
#include "engine/core/Ref.h"
#include "screens/inlevel/UIMainHaveSkillType.h"

#include <map>

namespace engine {
class GameObject;
}

namespace owned_skill_cells {

using SkillCells = std::map<PublicConst::SKILL_ROGUE_TYPE, engine::Ref<UIMainHaveSkillType>>;

// The levels of the cells already made are brought up to date; a cell is added, in the character's
// map order, for each skill without one.
void GetSkillUnits(const engine::Ref<engine::GameObject>& _kHaveSkill, SkillCells& _kCells);

// At the end of a run: every cell hidden and forgotten, the clones destroyed, the panel's object hidden.
void ClearDataWhenLevelend(const engine::Ref<engine::GameObject>& _kHaveSkill, SkillCells& _kCells,
                           engine::GameObject& _kPanel);

}  // namespace owned_skill_cells
