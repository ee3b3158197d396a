/*
 * Fills one weapon tile and gathers the tiles of a container. ShowOffer stores the weapon's id,
 * resolves its icon through the UI root and passes the texts on to SetUIWeaponItem, which finds
 * missing labels before writing. A label that is not found is skipped.
 */
#include "screens/inlevel/UIWeaponItem.h"

#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void UIWeaponItem::FindLabels() {
    if (!weaponNameText) {
        weaponNameText = panel_parts::ChildComponent<engine::Text>(transform(), "Name");
    }
    if (!weaponIconImage) {
        weaponIconImage = panel_parts::ChildComponent<engine::Image>(transform(), "Icon");
    }
    if (!weaponDescription) {
        weaponDescription = panel_parts::ChildComponent<engine::Text>(transform(), "Description");
    }
}

void UIWeaponItem::SetUIWeaponItem(const std::string& _kWeaponName, const std::string& _kWeaponIcon,
                                   const std::string& _kWeaponDescription) {
    FindLabels();
    if (engine::Text* name = weaponNameText.Get()) {
        name->SetText(_kWeaponName);
    }
    if (engine::Image* icon = weaponIconImage.Get()) {
        icon->SetSprite(_kWeaponIcon);
    }
    if (engine::Text* description = weaponDescription.Get()) {
        description->SetText(_kWeaponDescription);
    }
}

void UIWeaponItem::ShowOffer(const CWeaponUnit& _kUnit) {
    // Kept on the tile because the choice panel reads the picked weapon from here, not from its
    // offers.
    WeaponId = _kUnit.weaponId;
    const UIFunctionManager* ui = UIFunctionManager::kInstance();
    SetUIWeaponItem(_kUnit.weaponName, ui ? ui->GetTexICON(_kUnit.weaponIconName) : std::string(),
                    _kUnit.weaponDescription);
}

std::vector<engine::Ref<UIWeaponItem>> UIWeaponItem::CollectTiles(const engine::Transform* _kContainer) {
    std::vector<engine::Ref<UIWeaponItem>> tiles;
    if (!_kContainer) {
        return tiles;
    }
    // An entry is added even for a child without a tile, so list index and child index agree: if
    // child 1 of 3 has none, child 2 is still entry 2.
    for (int i = 0; i < _kContainer->ChildCount(); ++i) {
        tiles.emplace_back(_kContainer->GetChild(i)->gameObject()->GetComponent<UIWeaponItem>());
    }
    return tiles;
}
