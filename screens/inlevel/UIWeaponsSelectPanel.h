// The main-gun choice shown once a level's map has loaded: two guns drawn from the chapter's weapon
// offers, one tile each; a pick (or the default gun, without showing anything) starts the level.
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "screens/inlevel/UIWeaponItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

class UIWeaponsSelectPanel : public UISystemBase<UIWeaponsSelectPanel> {
public:
    static constexpr std::int32_t ciOfferCount = 2;

    engine::Ref<engine::Transform> weaponPanel;  // its children are the tiles
    std::string kSoundEffect;                    // played whenever the panel is shown
    std::vector<engine::Ref<UIWeaponItem>> UIWeaponItems;

    SB_COMPONENT_DERIVED(UIWeaponsSelectPanel, UISystemBase<UIWeaponsSelectPanel>, weaponPanel, kSoundEffect)
    std::string TypeName() const override { return "UIWeaponsSelectPanel"; }

    // The tile buttons: starts the level with the tile's gun and closes the panel. An index past the
    // tiles is logged and changes nothing, so the player can still pick.
    void SelectCurrentWeapon(std::int32_t _iIndex);
    // Starts the level with that gun without showing the panel.
    void UseDefaultSelectWeapon(std::int32_t _iWeaponId);
    // The first tile offering the weapon manager's default gun, else 0.
    std::int32_t GetDefaultSelectWeaponIndex() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillOffers();
    void StartLevelWith(std::int32_t _iWeaponId);
};
