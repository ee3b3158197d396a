// One tile of the first-pass reward panel: the reward's picture and its count.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

class UIFristRewardItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemNumText;

    SB_COMPONENT(UIFristRewardItem, itemImage, itemNumText)

    std::string TypeName() const override { return "UIFristRewardItem"; }

    // Shows the tile with the picture and "x" and the count.
    void SetUIFristRewardItem(const std::string& sprite, std::int32_t itemNum);
};
