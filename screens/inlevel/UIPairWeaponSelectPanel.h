// The assistant weapon choice after a skill pick: up to two pair weapons the weapons in use unlock,
// one shown tile each. The pick, or having nothing to offer, continues the level (or the checkpoint
// start's replay of level-ups).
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

class UIPairWeaponSelectPanel : public UISystemBase<UIPairWeaponSelectPanel> {
public:
    static constexpr std::int32_t ciOfferCount = 2;

    engine::Ref<engine::Transform> weaponPanel;  // its children are the tiles
    std::vector<engine::Ref<UIWeaponItem>> UIWeaponItems;

    SB_COMPONENT_DERIVED(UIPairWeaponSelectPanel, UISystemBase<UIPairWeaponSelectPanel>, weaponPanel)
    std::string TypeName() const override { return "UIPairWeaponSelectPanel"; }

    // The tile buttons: equips the tile's weapon, continues and closes. An index past the shown tiles
    // is logged and changes nothing.
    void SelectCurrentPairWeapon(std::int32_t _iIndex);
    void ContineGame();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTiles(bool _bShow);
    // False when there is nothing to offer.
    bool FillOffers();
};
