/*
 * Fills one reward tile through whichever of its two references resolve, then activates the tile
 * even when one is missing.
 */
#include "screens/firstpass/UIFristRewardItem.h"

#include "engine/core/GameObject.h"

#include <fmt/format.h>

void UIFristRewardItem::SetUIFristRewardItem(const std::string& sprite, std::int32_t itemNum) {
    if (engine::Image* image = itemImage.Get()) {
        image->SetSprite(sprite);
    }
    if (engine::Text* text = itemNumText.Get()) {
        text->SetText(fmt::format("x{}", itemNum));
    }
    gameObject()->SetActive(true);
}
