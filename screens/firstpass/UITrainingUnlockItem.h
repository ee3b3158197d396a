// One tile of the unlock panel's training-item page: the new item's picture and name.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <string>

class UITrainingUnlockItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> ItemIconImage;
    engine::Ref<engine::Text> ItemNameText;

    SB_COMPONENT(UITrainingUnlockItem, ItemIconImage, ItemNameText)

    std::string TypeName() const override { return "UITrainingUnlockItem"; }

    // The picture is looked up by name in the UI root's icon set.
    void SetTrainingUnlockItem(const std::string& iconName, const std::string& name);
};
