/*
 * Writes a slot's name, icon and description independently, skipping a part whose reference is
 * empty; the caller must already have turned the icon's name into a sprite.
 */
#include "screens/inlevel/UISkillItem.h"

void UISkillItem::SetSkillItem(const std::string& _skillName, const std::string& _skillIocn,
                               const std::string& _skillDescribe) {
    if (engine::Text* name = skillNameText.Get()) {
        name->SetText(_skillName);
    }
    if (engine::Image* image = skillIocnImage.Get()) {
        image->SetSprite(_skillIocn);
    }
    if (engine::Text* describe = skillDescribeText.Get()) {
        describe->SetText(_skillDescribe);
    }
}
