/*
 * Offers the main guns and starts the level with the one taken. Awake gathers the tiles, each
 * enabling writes the manager's current offers into them, and a press reads the weapon id back
 * from its tile. A press and the default gun share StartLevelWith, which announces the weapon and
 * the fighting music through events; only the press also closes the panel.
 */
#include "screens/inlevel/UIWeaponsSelectPanel.h"

#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/MusicBGMPlayer.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "game/player/GameInsideWeaponManager.h"
#include "screens/inlevel/InLevelScene.h"

void UIWeaponsSelectPanel::Awake() {
    SetInstance(this);
    UISystemBase::Awake();
    engine::Messages::Register(this, "SelectCurrentWeapon",
                               [this](const engine::Message& m) { SelectCurrentWeapon(m.intParameter); });
    // Without the container the tile list stays empty, so each offer is logged as having no tile
    // and each press is refused.
    if (!weaponPanel) {
        engine::Log::Error("武器选择界面初始化失败");
        return;
    }
    UIWeaponItems = UIWeaponItem::CollectTiles(weaponPanel.Get());
}

void UIWeaponsSelectPanel::OnEnable() {
    UISystemBase::OnEnable();
    FillOffers();
    if (UIFunctionManager* ui = UIFunctionManager::kInstance()) {
        ui->PlayPointedSoundEffect(kSoundEffect);
    }
}

void UIWeaponsSelectPanel::OnDisable() {
    UISystemBase::OnDisable();
    SetOpeningOrOpen(false);  // hidden by whoever hides it, the panel reads closed
}

void UIWeaponsSelectPanel::FillOffers() {
    const GameInsideWeaponManager* weapons = GameInsideWeaponManager::KInstance;
    const auto offers = weapons ? weapons->GetCurrentCanSelectWeapons(ciOfferCount) : std::nullopt;
    if (!offers) {
        return;  // the tiles keep what they showed
    }
    // Offers and tiles are matched by index. A missing tile costs only its own offer, and tiles
    // past the last offer are not touched.
    for (std::size_t i = 0; i < offers->size(); ++i) {
        UIWeaponItem* tile = i < UIWeaponItems.size() ? UIWeaponItems[i].Get() : nullptr;
        if (!tile) {
            engine::Log::Error("武器选择界面没有第{}个选项", i);
            continue;
        }
        tile->ShowOffer(*(*offers)[i]);
    }
}

void UIWeaponsSelectPanel::SelectCurrentWeapon(std::int32_t _iIndex) {
    const bool inRange = _iIndex >= 0 && static_cast<std::size_t>(_iIndex) < UIWeaponItems.size();
    const UIWeaponItem* tile = inRange ? UIWeaponItems[static_cast<std::size_t>(_iIndex)].Get() : nullptr;
    // An empty entry, from a child without a tile, is refused just like an index out of range.
    if (!tile) {
        engine::Log::Error("武器选择按钮下标越界:{}", _iIndex);
        return;
    }
    StartLevelWith(tile->WeaponId);
    CloseSelf();
}

void UIWeaponsSelectPanel::UseDefaultSelectWeapon(std::int32_t _iWeaponId) {
    StartLevelWith(_iWeaponId);
}

void UIWeaponsSelectPanel::StartLevelWith(std::int32_t _iWeaponId) {
    // The start button's action is run only if no checkpoint start is under way; the weapon event
    // below goes out in both cases.
    if (!in_level_scene::CheckpointStartUnderWay()) {
        if (UIFunctionManager* ui = UIFunctionManager::kInstance()) {
            ui->OnClickStart();
        }
    }
    EventManager::Call(EventDefine::E_MainPlayerStartSelectWeapon(_iWeaponId));
    // Without the music player only the music request is left out; the weapon has already been
    // announced.
    if (const MusicBGMPlayer* music = MusicBGMPlayer::kInstance) {
        EventManager::Call(
            EventDefine::E_StartMusicPlay(music->cStrDefaultLevelFightingBGMName, true, -1.0f));
    }
}

std::int32_t UIWeaponsSelectPanel::GetDefaultSelectWeaponIndex() const {
    const GameInsideWeaponManager* weapons = GameInsideWeaponManager::KInstance;
    if (!weapons) {
        return 0;
    }
    // With tiles offering 7 and 9 and a default of 9 the result is 1. A result of 0 can mean the
    // first tile, no match or no manager, so it does not prove that the default gun is on offer.
    for (std::size_t i = 0; i < UIWeaponItems.size(); ++i) {
        const UIWeaponItem* tile = UIWeaponItems[i].Get();
        if (tile && tile->WeaponId == weapons->bDefaultSelectEnterGunId) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}
