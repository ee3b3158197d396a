/*
 * Offers pair weapons on a set of tiles and passes the pick to the weapon manager. Awake collects
 * the tiles and hides them, and each OnEnable asks for new offers and fills one tile per offer. A
 * valid pick equips the weapon, resumes the flow through ContineGame and closes the panel.
 */
#include "screens/inlevel/UIPairWeaponSelectPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "game/player/GameInsideWeaponManager.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"

void UIPairWeaponSelectPanel::Awake() {
    SetInstance(this);
    UISystemBase::Awake();
    engine::Messages::Register(this, "SelectCurrentPairWeapon",
                               [this](const engine::Message& m) { SelectCurrentPairWeapon(m.intParameter); });
    // Without the tile parent the list stays empty, so FillOffers can show nothing and OnEnable
    // closes the panel again.
    if (!weaponPanel) {
        engine::Log::Error("副武器选择界面初始化失败");
        return;
    }
    UIWeaponItems = UIWeaponItem::CollectTiles(weaponPanel.Get());
    ShowTiles(false);
}

void UIPairWeaponSelectPanel::OnEnable() {
    UISystemBase::OnEnable();
    // With no tile shown there would be nothing to press, so the panel closes and continues by
    // itself rather than leaving the player waiting.
    if (!FillOffers()) {
        CloseSelf();
        ContineGame();
    }
}

void UIPairWeaponSelectPanel::OnDisable() {
    UISystemBase::OnDisable();
    SetOpeningOrOpen(false);
}

void UIPairWeaponSelectPanel::ShowTiles(bool _bShow) {
    for (const engine::Ref<UIWeaponItem>& ref : UIWeaponItems) {
        if (UIWeaponItem* tile = ref.Get()) {
            tile->gameObject()->SetActive(_bShow);
        }
    }
}

bool UIPairWeaponSelectPanel::FillOffers() {
    const GameInsideWeaponManager* weapons = GameInsideWeaponManager::KInstance;
    // A missing weapon manager is treated like having no offers.
    const auto offers = weapons ? weapons->GetCurrentCanSelectPairWeapon(ciOfferCount) : std::nullopt;
    if (!offers || offers->empty()) {
        return false;
    }
    // Tiles from an earlier opening are hidden first: with one offer now and two before, the
    // second would otherwise stay visible.
    ShowTiles(false);
    bool shown = false;
    for (std::size_t i = 0; i < offers->size(); ++i) {
        UIWeaponItem* tile = i < UIWeaponItems.size() ? UIWeaponItems[i].Get() : nullptr;
        if (!tile) {
            engine::Log::Error("副武器选择界面没有第{}个选项", i);
            continue;
        }
        tile->ShowOffer(*(*offers)[i]);
        tile->gameObject()->SetActive(true);
        shown = true;
    }
    // True only if at least one offer found a tile; offers without any tile count as nothing to
    // offer.
    return shown;
}

void UIPairWeaponSelectPanel::SelectCurrentPairWeapon(std::int32_t _iIndex) {
    const bool inRange = _iIndex >= 0 && static_cast<std::size_t>(_iIndex) < UIWeaponItems.size();
    const UIWeaponItem* tile = inRange ? UIWeaponItems[static_cast<std::size_t>(_iIndex)].Get() : nullptr;
    // Being in range is not enough: with a single offer, tile 1 exists but is hidden, and index 1
    // is refused so that its old weapon cannot be picked.
    if (!tile || !tile->gameObject()->ActiveSelf()) {
        engine::Log::Error("副武器选择按钮下标越界:{}", _iIndex);
        return;
    }
    if (GameInsideWeaponManager* weapons = GameInsideWeaponManager::KInstance) {
        weapons->PairWeaponSelectEvent(tile->WeaponId);
    }
    ContineGame();
    ShowTiles(false);
    CloseSelf();
}

void UIPairWeaponSelectPanel::ContineGame() {
    MainRoleGradeUpSkillManager::ContinueAfterTheChoice();
}
