/*
 * Opens and hides the in-level panels, which are children of this object, in answer to game
 * events. A level load hides them all; once the player has entered the scene the HUD opens and
 * either the start-level check is shown or the map is announced; when the map is ready, a delayed
 * step picks the main gun. At the end of a run the blind box opens first, and the settlement opens
 * on its own event. Other code can also ask here whether a choice panel is up.
 */
#include "screens/inlevel/UIGameInsideManager.h"

#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/level/LevelSettingManager.h"
#include "game/player/GameInsideWeaponManager.h"
#include "meta/guide/UIStoryPad.h"
#include "screens/UILoading.h"
#include "screens/inlevel/InLevelScene.h"
#include "screens/inlevel/UIOnPausePanel.h"
#include "screens/inlevel/UIPairWeaponSelectPanel.h"
#include "screens/inlevel/UISkillHavedPanel.h"
#include "screens/inlevel/UISkillSelectPanel.h"
#include "screens/inlevel/UIWeaponsSelectPanel.h"
#include "screens/inlevel/fontfloat/UIFontHeadFloatManger.h"

using namespace EventDefine;

namespace {
constexpr float kDefaultWeaponsChooseDelay = 1.0f;
}  // namespace

UIGameInsideManager::~UIGameInsideManager() {
    // The same teardown as in OnDestroy, repeated for an object destroyed without that call. The
    // comparison with this keeps an old manager from clearing the pointer of a newer one.
    UpwardLink<InLevelChoicePanels>::Uninstall(this);
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void UIGameInsideManager::FindPanels() {
    const auto find = [this](engine::Ref<engine::GameObject>& _kOut, const char* _kName) {
        // The names must match the child objects exactly. A panel that isn't found is logged and
        // its reference left empty, which Open ignores, so one missing panel doesn't stop the
        // others from working.
        engine::Transform* child = transform()->Find(_kName);
        _kOut = engine::Ref<engine::GameObject>(child ? child->gameObject() : nullptr);
        if (!child) {
            engine::Log::Error("UIGameInsideManager 找不到界面:{}", _kName);
        }
    };
    find(gameFinish, "UIGameFinish");
    find(skillSelect, "UISkillSelect");
    find(weaponsSelect, "UIWeaponsSelect");
    find(HUD, "UIHUD");
    find(onPause, "UIOnPause");
    find(checkStartLevel, "UICheckStartLevel");
    find(openBlindBox, "UIGameOpenBlindBox");
    find(pairWeaponSelect, "UIPairWeaponsSelect");
}

void UIGameInsideManager::Awake() {
    kInstance = this;
    // The references are filled before the event handlers that open them are registered.
    FindPanels();
    UpwardLink<InLevelChoicePanels>::Install(this);
    AddRegeistID<E_GameFinishDisplayEvent>(
        [this](E_GameFinishDisplayEvent) { OpenInGameScene(openBlindBox); });
    AddRegeistID<E_LevelUpInStage>([this](E_LevelUpInStage) { OpenInGameScene(skillSelect); });
    // Pause opens without the in-game scene check that the level-up, finish, settlement and
    // pair-weapon panels go through.
    AddRegeistID<E_UIOnPauseShowEvent>([this](E_UIOnPauseShowEvent) { Open(onPause); });
    AddRegeistID<E_BeforeCallLoadGameLevel>(
        [this](E_BeforeCallLoadGameLevel) { OnBeforeCallLoadGameLevel(); });
    AddRegeistID<E_MainPlayerEnterSceneLoaded>(
        [this](E_MainPlayerEnterSceneLoaded) { OnMainPlayerEnterSceneLoaded(); });
    AddRegeistID<E_InitedLevelMapRes>([this](E_InitedLevelMapRes) { OnMapPattornLoadFinish(); });
    AddRegeistID<E_UIGameFinishSettmentDisplayEvent>(
        [this](E_UIGameFinishSettmentDisplayEvent) { OpenInGameScene(gameFinish); });
    AddRegeistID<E_PairWeaponSelectEvent>(
        [this](E_PairWeaponSelectEvent) { OpenInGameScene(pairWeaponSelect); });
}

// The manager's canvas is drawn through the UI camera of the kept UI root, as the panels' are.
void UIGameInsideManager::Start() {
    auto* canvas = GetComponent<engine::Canvas>();
    const UIFunctionManager* ui = UIFunctionManager::kInstance();
    if (canvas && ui && ui->kUICamera) {
        canvas->SetWorldCamera(ui->kUICamera.Get());
    }
}

void UIGameInsideManager::OnDestroy() {
    UpwardLink<InLevelChoicePanels>::Uninstall(this);
    if (kInstance == this) {
        kInstance = nullptr;
    }
    EventIDDestroierAndRecorder::OnDestroy();
}

void UIGameInsideManager::Open(const engine::Ref<engine::GameObject>& _kPanel) {
    // A panel that is already active is left alone, so a repeated event, such as a second level-up
    // while the skill choice is showing, does nothing here.
    if (engine::GameObject* panel = _kPanel.Get(); panel && !panel->ActiveSelf()) {
        panel->SetActive(true);
    }
}

void UIGameInsideManager::OpenInGameScene(const engine::Ref<engine::GameObject>& _kPanel) {
    // Events that arrive outside the game scene are dropped, not kept for later.
    if (in_level_scene::InGameScene()) {
        Open(_kPanel);
    }
}

bool UIGameInsideManager::MainGunSelectionPanOpen() const {
    UIWeaponsSelectPanel* panel = UIWeaponsSelectPanel::Instance();
    // The opening phase counts as open too, so there is no gap between a panel starting to appear
    // and being reported. The two queries below follow the same rule, and a panel with no instance
    // counts as closed.
    return panel && panel->OpeningOrOpen();
}

bool UIGameInsideManager::PairMainGunSelectionPanOpen() const {
    UIPairWeaponSelectPanel* panel = UIPairWeaponSelectPanel::Instance();
    return panel && panel->OpeningOrOpen();
}

bool UIGameInsideManager::SkillSelectionPanOpen() const {
    UISkillSelectPanel* panel = UISkillSelectPanel::Instance();
    return panel && panel->OpeningOrOpen();
}

bool UIGameInsideManager::GamingRogueUIOpen() const {
    return MainGunSelectionPanOpen() || PairMainGunSelectionPanOpen() || SkillSelectionPanOpen();
}

bool UIGameInsideManager::ChoicePanelOpeningOrOpen() const {
    // Widens GamingRogueUIOpen, which covers the three weapon and skill choices, with the story
    // pad. Use the narrower query where a story should not count.
    if (GamingRogueUIOpen()) {
        return true;
    }
    UIStoryPad* pad = UIStoryPad::Instance();
    return pad && pad->OpeningOrOpen();
}

void UIGameInsideManager::OnMainPlayerEnterSceneLoaded() {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    // Two ways into a level: the start-level check panel, for which the loading screen is closed
    // first, or announcing the map straight away with the names from the current map pattern.
    if (tables && tables->CanJumpCheckStartLevel()) {
        if (UILoading* loading = UILoading::Instance()) {
            loading->CloseSelf();
        }
        Open(checkStartLevel);
    } else if (tables) {
        const std::shared_ptr<ClevelMapPattern> pattern = tables->GetCurrentMapPattern(0);
        EventManager::Call(E_AnnounceLevelMapResBeforeFight(pattern->kMapPatternPrefabName,
                                                            pattern->kMapBGPrefabName, 0.0f));
    } else {
        engine::Log::Error("UIGameInsideManager: 没有关卡配置，无法开始关卡");
    }
    // The HUD and the floating numbers open on each path, even when the level tables are missing.
    // OnBeforeCallLoadGameLevel is what closed them.
    Open(HUD);
    if (UIFontHeadFloatManger* numbers = UIFontHeadFloatManger::kInstance) {
        numbers->OpenSelf();
    }
}

void UIGameInsideManager::OnMapPattornLoadFinish() {
    const PublicConst* tuning = PublicConst::kInstance;
    // The gun choice waits for eWeaponsChooseDelay, or 1.0 when there is no PublicConst instance.
    UT_Helper::SequenceSingleOP([this] { ChooseTheMainGun(); },
                                tuning ? tuning->eWeaponsChooseDelay : kDefaultWeaponsChooseDelay, this);
}

void UIGameInsideManager::ChooseTheMainGun() {
    // Checked again because the player may have left the game scene during the delay.
    if (!in_level_scene::InGameScene()) {
        return;
    }
    // The flag is set before the save is looked at, so the first choice made in the game scene
    // uses up the check whatever its result. If the save was newly created, that one choice is
    // skipped and the default gun equipped; later choices depend on bDefaultSelectEnterGameGun
    // alone.
    if (!bChargedFirstCreateSaveData2EnterGameSceneDirectly) {
        bChargedFirstCreateSaveData2EnterGameSceneDirectly = true;
        const SaveLoadData* save = SaveLoadData::kInstance;
        if (save && save->LoadFinishedFirstCreateSaveData()) {
            EquipTheDefaultGun();
            return;
        }
    }
    const GameInsideWeaponManager* weapons = GameInsideWeaponManager::KInstance;
    if (weapons && weapons->bDefaultSelectEnterGameGun) {
        EquipTheDefaultGun();
        return;
    }
    Open(weaponsSelect);
}

void UIGameInsideManager::EquipTheDefaultGun() {
    const GameInsideWeaponManager* weapons = GameInsideWeaponManager::KInstance;
    // The default gun is equipped through the selection panel's own method without opening it, so
    // the panel's instance must already exist. If it or the weapon manager is missing, an error is
    // logged and nothing is equipped.
    UIWeaponsSelectPanel* panel = UIWeaponsSelectPanel::Instance();
    if (!weapons || !panel) {
        engine::Log::Error("UIGameInsideManager: 缺少武器管理或武器选择界面，无法装备默认武器");
        return;
    }
    panel->UseDefaultSelectWeapon(weapons->bDefaultSelectEnterGunId);
}

void UIGameInsideManager::ClearTheOwnedSkillLists() {
    // Both pages are reached through the held panel references, so this doesn't depend on either
    // page having registered an instance. The second is a child of the skill selection panel, and
    // a missing object or component just skips that page.
    if (UIOnPausePanel* pause = onPause ? onPause->GetComponent<UIOnPausePanel>() : nullptr) {
        pause->ClearDataWhenLevelend();
    }
    engine::Transform* owned = skillSelect ? skillSelect->transform()->Find("HavedSkillBGPanel") : nullptr;
    if (UISkillHavedPanel* page = owned ? owned->gameObject()->GetComponent<UISkillHavedPanel>() : nullptr) {
        page->ClearDataWhenLevelend();
    }
}

void UIGameInsideManager::OnBeforeCallLoadGameLevel() {
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    // A load that begins while the lobby is the current scene leaves the panels and skill lists
    // untouched. With no scene manager the cleanup goes ahead.
    if (scenes && scenes->CurrentInLobbyScene()) {
        return;
    }
    if (UIFontHeadFloatManger* numbers = UIFontHeadFloatManger::kInstance) {
        numbers->CloseSelf();
    }
    ClearTheOwnedSkillLists();
    // Goes through every direct child, not just the panels named in FindPanels, so anything else
    // placed under the manager is hidden as well and needs its own way to be shown again.
    for (int i = 0; i < transform()->ChildCount(); ++i) {
        transform()->GetChild(i)->gameObject()->SetActive(false);
    }
}
