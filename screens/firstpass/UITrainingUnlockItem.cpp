/*
 * Fills one training item tile, turning the icon name into a sprite first; activating the tile is
 * left to the panel that calls it.
 */
#include "screens/firstpass/UITrainingUnlockItem.h"

#include "core/foundation/ui/UIFunctionManager.h"

void UITrainingUnlockItem::SetTrainingUnlockItem(const std::string& iconName, const std::string& name) {
    if (engine::Image* image = ItemIconImage.Get()) {
        const UIFunctionManager* icons = UIFunctionManager::kInstance();
        image->SetSprite(icons ? icons->GetTexICON(iconName) : std::string());
    }
    if (engine::Text* text = ItemNameText.Get()) {
        text->SetText(name);
    }
}
