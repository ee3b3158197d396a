/*
 * Shows one skill cell: a given level, or the stored one plus one, is kept in skillLv and then
 * written to the label, and a missing image or label is skipped.
 */
#include "screens/inlevel/UIMainHaveSkillType.h"

void UIMainHaveSkillType::SetHaveSkillType(const std::string& _kSprite, std::int32_t _iValue) {
    if (engine::Image* image = icon.Get()) {
        image->SetSprite(_kSprite);
    }
    ChangeSkillLv(_iValue);
}

void UIMainHaveSkillType::ChangeSkillLv(std::int32_t _iLv) {
    skillLv = _iLv;
    ShowLv();
}

void UIMainHaveSkillType::ChangeSkillLv() {
    ChangeSkillLv(skillLv + 1);
}

void UIMainHaveSkillType::ShowLv() {
    if (engine::Text* text = LvText.Get()) {
        text->SetText(std::to_string(skillLv));
    }
}
