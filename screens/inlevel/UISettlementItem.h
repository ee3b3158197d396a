// One prize cell of the blind box and the settlement: a quality frame, the item's icon and its count
// ("x" + count). The cell finds its icon ("Icon") and count ("Count") children when they are not
// authored, so a cell cloned from another, or never shown, can be filled too.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

class UISettlementItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> itemBgImage;  // the quality frame; the cell's own image when not authored
    engine::Ref<engine::Image> itemIconImage;
    engine::Ref<engine::Text> itemText;

    SB_COMPONENT(UISettlementItem, itemBgImage, itemIconImage, itemText)
    std::string TypeName() const override { return "UISettlementItem"; }

    // The frame becomes the sprite of that name when the UI root knows it (else it stays); the icon
    // becomes the named sprite (none when unknown); the count is written "x" + count.
    void SetSettlementItem(const std::string& _itemBgName, const std::string& _itemIconName,
                           std::int32_t _itemNum);
    // The icon by name as above and the count; the frame stays.
    void SetSettlementItem(const std::string& _itemIconName, std::int32_t _itemNum);
    // Shows or hides the icon and the count.
    void SetInitState(bool _isActive);

    const std::string& IconSprite();
    std::string CountText();

private:
    void FindParts();
    static std::string KnownSprite(const std::string& _kName);
};
