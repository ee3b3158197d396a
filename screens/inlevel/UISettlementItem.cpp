/*
 * Fills and reads one prize cell. Each public method first resolves the cell's parts through
 * FindParts, so the calls work in any order and need no set-up beforehand. The overload with a
 * frame name sets the frame and then hands the icon and count to the shorter one. Names are turned
 * into sprites by the UI root, and a part that cannot be found is skipped.
 */
#include "screens/inlevel/UISettlementItem.h"

#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

// Looks up only the references that are still empty, so authored parts win and a part missing now
// is tried again on the next call.
void UISettlementItem::FindParts() {
    if (!itemBgImage) {
        itemBgImage = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    }
    if (!itemIconImage) {
        itemIconImage = panel_parts::ChildComponent<engine::Image>(transform(), "Icon");
    }
    if (!itemText) {
        itemText = panel_parts::ChildComponent<engine::Text>(transform(), "Count");
    }
}

std::string UISettlementItem::KnownSprite(const std::string& _kName) {
    const UIFunctionManager* ui = UIFunctionManager::kInstance();
    return ui ? ui->GetTexICON(_kName) : std::string();
}

void UISettlementItem::SetSettlementItem(const std::string& _itemBgName, const std::string& _itemIconName,
                                         std::int32_t _itemNum) {
    FindParts();
    const std::string frame = KnownSprite(_itemBgName);
    if (engine::Image* bg = itemBgImage.Get(); bg && !frame.empty()) {
        bg->SetSprite(frame);
    }
    SetSettlementItem(_itemIconName, _itemNum);
}

void UISettlementItem::SetSettlementItem(const std::string& _itemIconName, std::int32_t _itemNum) {
    FindParts();
    if (engine::Image* icon = itemIconImage.Get()) {
        icon->SetSprite(KnownSprite(_itemIconName));
    }
    if (engine::Text* text = itemText.Get()) {
        // The number is written as given: 5 reads "x5" and 0 reads "x0".
        text->SetText(fmt::format("x{}", _itemNum));
    }
}

void UISettlementItem::SetInitState(bool _isActive) {
    FindParts();
    if (engine::Image* icon = itemIconImage.Get()) {
        icon->gameObject()->SetActive(_isActive);
    }
    if (engine::Text* text = itemText.Get()) {
        text->gameObject()->SetActive(_isActive);
    }
}

const std::string& UISettlementItem::IconSprite() {
    FindParts();
    // Static, because the method returns a reference that must outlive the call.
    static const std::string kNone;
    return itemIconImage ? itemIconImage->Sprite() : kNone;
}

std::string UISettlementItem::CountText() {
    FindParts();
    return itemText ? itemText->GetText() : std::string();
}
