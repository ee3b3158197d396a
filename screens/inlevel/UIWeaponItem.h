// One offer tile of the weapon choice panels: the id of the weapon it offers, its name, icon and
// description. The tile finds its labels ("Name", "Icon", "Description") when it is first filled, so a
// tile under a panel that has never been shown can be filled too.
#pragma once

#include "core/data/WeaponSkillRecords.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

class UIWeaponItem : public engine::Behaviour {
public:
    std::int32_t WeaponId = 0;
    engine::Ref<engine::Text> weaponNameText;
    engine::Ref<engine::Image> weaponIconImage;
    engine::Ref<engine::Text> weaponDescription;

    SB_COMPONENT(UIWeaponItem, WeaponId, weaponNameText, weaponIconImage, weaponDescription)
    std::string TypeName() const override { return "UIWeaponItem"; }

    // The icon is a sprite name; an empty one shows no picture.
    void SetUIWeaponItem(const std::string& _kWeaponName, const std::string& _kWeaponIcon,
                         const std::string& _kWeaponDescription);
    // Offers that weapon: its id, name, icon (as the UI root registers it) and description.
    void ShowOffer(const CWeaponUnit& _kUnit);

    // The tiles of a container, one per child in child order; a child without a tile leaves a gap.
    static std::vector<engine::Ref<UIWeaponItem>> CollectTiles(const engine::Transform* _kContainer);

private:
    void FindLabels();
};
