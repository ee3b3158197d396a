/*
 * Writes the data of one popup row into its images and texts and makes the row visible. The two
 * sprite-name forms of SetUIPopupShow end in Show, while the icon-name form first resolves its
 * names through UIFunctionManager and writes the fields itself. Image and text references that are
 * not set are skipped, so a row may lack some of its parts.
 */
#include "core/foundation/ui/UIPopupItem.h"

#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

namespace {
void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* i = image.Get()) {
        i->SetSprite(sprite);
    }
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) {
        t->SetText(value);
    }
}
// The label for a count: 3 becomes "x3".
std::string CountText(int num) {
    return fmt::format("x{}", num);
}
}  // namespace

void UIPopupItem::Show(const std::string& _kBackSprite, const std::string& _kIconSprite,
                       const std::string& _kName, const std::string& _kNumText) {
    gameObject()->SetActive(true);
    SetSprite(BackImage, _kBackSprite);
    SetSprite(IconImage, _kIconSprite);
    SetText(NameText, _kName);
    SetText(NumText, _kNumText);
}

void UIPopupItem::SetUIPopupShow(const std::string& _kBackSprite, const std::string& _kIconSprite,
                                 const std::string& _kName, const std::string& _kNumText) {
    Show(_kBackSprite, _kIconSprite, _kName, _kNumText);
}

void UIPopupItem::SetUIPopupShow(const std::string& _kBackSprite, const std::string& _kIconSprite,
                                 const std::string& _kName, int _iNum) {
    // Returning before Show means a hidden row stays hidden. A count of -1 does show the row, with
    // an empty count text, and 5 shows "x5".
    if (_iNum == 0) {
        return;
    }
    Show(_kBackSprite, _kIconSprite, _kName, _iNum < 0 ? std::string() : CountText(_iNum));
}

void UIPopupItem::SetUIPopupShow(const UIPopupIconNames& _kIcons, const std::string& _kName, int _iNum) {
    if (_iNum <= 0) {
        return;
    }
    // Without the UI root's service there is no icon set: the background stays and the icon is none.
    UIFunctionManager* icons = UIFunctionManager::kInstance();
    std::string back = icons ? icons->GetTexICON(_kIcons.kBackIconName) : std::string();
    // An unknown background name keeps the sprite the row already has, whereas the icon below is
    // overwritten even with an empty name.
    if (!back.empty()) {
        SetSprite(BackImage, back);
    }
    SetSprite(IconImage, icons ? icons->GetTexICON(_kIcons.kIconName) : std::string());
    SetText(NameText, _kName);
    SetText(NumText, CountText(_iNum));
    gameObject()->SetActive(true);
}
