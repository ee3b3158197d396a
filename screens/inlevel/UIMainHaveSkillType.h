// One owned-skill cell of the pause panel and the skill choice's owned-skills page: the skill's icon and
// its level (the times it was taken in this run).
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

class UIMainHaveSkillType : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> LvText;
    std::int32_t skillLv = 1;

    SB_COMPONENT(UIMainHaveSkillType, icon, LvText, skillLv)
    std::string TypeName() const override { return "UIMainHaveSkillType"; }

    // The icon is a sprite name; an empty one shows no picture.
    void SetHaveSkillType(const std::string& _kSprite, std::int32_t _iValue);
    void ChangeSkillLv(std::int32_t _iLv);
    void ChangeSkillLv();

private:
    void ShowLv();
};
