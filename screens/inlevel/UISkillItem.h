// One offer slot of the level-up skill choice: the skill's name, icon and description.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <string>

class UISkillItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> skillNameText;
    engine::Ref<engine::Image> skillIocnImage;
    engine::Ref<engine::Text> skillDescribeText;

    SB_COMPONENT(UISkillItem, skillNameText, skillIocnImage, skillDescribeText)
    std::string TypeName() const override { return "UISkillItem"; }

    // The icon is a sprite name; an empty one shows no picture.
    void SetSkillItem(const std::string& _skillName, const std::string& _skillIocn,
                      const std::string& _skillDescribe);
};
