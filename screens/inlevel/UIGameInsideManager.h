// The root of the screens of a game scene: finds its eight named panels, opens them in answer to the
// level flow (the HUD and the level's map or the checkpoint choice when the character has entered, the
// main-gun choice after the map has loaded, the assistant-gun and skill choices, the pause panel, the
// blind box and the settlement) and closes them all when a game scene is left. It tells the main
// character whether a choice panel is open (InLevelChoicePanels) while it lives.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/player/InLevelChoicePanels.h"

#include <string>

namespace engine {
class GameObject;
}

class UIGameInsideManager : public EventIDDestroierAndRecorder, public InLevelChoicePanels {
public:
    static inline UIGameInsideManager* kInstance = nullptr;  // cleared when it goes

    engine::Ref<engine::GameObject> gameFinish;        // "UIGameFinish"
    engine::Ref<engine::GameObject> skillSelect;       // "UISkillSelect"
    engine::Ref<engine::GameObject> weaponsSelect;     // "UIWeaponsSelect"
    engine::Ref<engine::GameObject> HUD;               // "UIHUD"
    engine::Ref<engine::GameObject> onPause;           // "UIOnPause"
    engine::Ref<engine::GameObject> checkStartLevel;   // "UICheckStartLevel"
    engine::Ref<engine::GameObject> openBlindBox;      // "UIGameOpenBlindBox"
    engine::Ref<engine::GameObject> pairWeaponSelect;  // "UIPairWeaponsSelect"
    bool bChargedFirstCreateSaveData2EnterGameSceneDirectly = false;

    SB_COMPONENT_EMPTY(UIGameInsideManager)
    std::string TypeName() const override { return "UIGameInsideManager"; }
    ~UIGameInsideManager() override;

    bool MainGunSelectionPanOpen() const;
    bool PairMainGunSelectionPanOpen() const;
    bool SkillSelectionPanOpen() const;
    bool GamingRogueUIOpen() const override;
    // A choice panel or the story pad is opening or open.
    bool ChoicePanelOpeningOrOpen() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindPanels();
    void OnMainPlayerEnterSceneLoaded();
    void OnMapPattornLoadFinish();
    void ChooseTheMainGun();
    void OnBeforeCallLoadGameLevel();
    void ClearTheOwnedSkillLists();
    void EquipTheDefaultGun();
    // Opens a panel when a game scene is current.
    static void OpenInGameScene(const engine::Ref<engine::GameObject>& _kPanel);
    static void Open(const engine::Ref<engine::GameObject>& _kPanel);
};
