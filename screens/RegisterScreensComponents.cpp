/*
 * Registers the component types of the screens with the engine's ComponentRegistry, in two
 * separate sets. RegisterScreensComponents takes the panels of the game itself,
 * RegisterScreensDeveloperScripts those from the dev/ folder, and no type stands in both. Neither
 * function creates a panel or keeps state of its own. A new screen component needs its header
 * included above and one line in the set it belongs to.
 */
#include "screens/RegisterScreensComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "screens/UILoading.h"
#include "screens/UILobby.h"
#include "screens/UIUpdating.h"
#include "screens/backpack/UIBackpackInterface.h"
#include "screens/backpack/UIDebrisCenter.h"
#include "screens/backpack/UIDebrisDataShow.h"
#include "screens/backpack/UIEquipFunction.h"
#include "screens/backpack/UIEquipmentCenter.h"
#include "screens/backpack/UIEquipmentDataShow.h"
#include "screens/backpack/UIThreeLeveInterfaceFunction.h"
#include "screens/dev/EquipFunctionWorkKey.h"
#include "screens/dev/UIAimingRangeDisplayAdjust.h"
#include "screens/dev/UICameraParamAdjustment.h"
#include "screens/dev/UIClickHoldParaterAdjust.h"
#include "screens/dev/UIDebugWindowInfo.h"
#include "screens/dev/UIForPlayerXMapMove.h"
#include "screens/dev/UIGMOptionFunction.h"
#include "screens/dev/UIGameSetting.h"
#include "screens/dev/UIJoystickParamAdjust.h"
#include "screens/dev/UIMainRoleBulletParameterAdjust.h"
#include "screens/dev/UIMainRoleBulletTimeColliderAdjust.h"
#include "screens/dev/UIMainRoleMoveSpeedAdjust.h"
#include "screens/firstpass/UIFristRewardItem.h"
#include "screens/firstpass/UIFristRewardPanel.h"
#include "screens/firstpass/UISystemFunUnLockPanel.h"
#include "screens/firstpass/UITrainingUnlockItem.h"
#include "screens/inlevel/UIAimingFocus.h"
#include "screens/inlevel/UIBulletTimeEnemyLockSystem.h"
#include "screens/inlevel/UICheckStartLevelPanel.h"
#include "screens/inlevel/UIEnemyLockSystemUnit.h"
#include "screens/inlevel/UIGameFinishOpenBindBox.h"
#include "screens/inlevel/UIGameFinishSettlemetPanal.h"
#include "screens/inlevel/UIGameInsideManager.h"
#include "screens/inlevel/UIJoyPart.h"
#include "screens/inlevel/UILevelHUD.h"
#include "screens/inlevel/UILockTarget.h"
#include "screens/inlevel/UIMainHaveSkillType.h"
#include "screens/inlevel/UIMainRoleSpBar.h"
#include "screens/inlevel/UIMainRoleSpBarManager.h"
#include "screens/inlevel/UIOnPausePanel.h"
#include "screens/inlevel/UIPairWeaponSelectPanel.h"
#include "screens/inlevel/UISettlementItem.h"
#include "screens/inlevel/UISkillHavedPanel.h"
#include "screens/inlevel/UISkillItem.h"
#include "screens/inlevel/UISkillSelectPanel.h"
#include "screens/inlevel/UIWeaponItem.h"
#include "screens/inlevel/UIWeaponsSelectPanel.h"
#include "screens/inlevel/fontfloat/UIFontFloatControlUnit.h"
#include "screens/inlevel/fontfloat/UIFontHeadFloatManger.h"
#include "screens/lobby/UILobbyDoTweenAnimation.h"
#include "screens/lobby/UIPassSlidingCenter.h"
#include "screens/lobby/UIStartGame.h"
#include "screens/lobby/UITopArea.h"
#include "screens/lobby/UIUnder.h"
#include "screens/training/TrainingDataShow.h"
#include "screens/training/UITrainingInterface.h"
#include "screens/work/UIWorkItemDataShow.h"
#include "screens/work/UIWorkItemRewardDefine.h"
#include "screens/work/WorkInrerface.h"

void RegisterScreensComponents() {
    using engine::ComponentRegistry;
    // These three are the panels PanelShellScreens opens through their instances. Registering them
    // only makes the types known; the calls there still do nothing until an instance exists.
    ComponentRegistry::Register<UILoading>();
    ComponentRegistry::Register<UIUpdating>();
    ComponentRegistry::Register<UILobby>();
    // Parts from the lobby/ folder. The fifth type of that folder, UILobbyDoTweenAnimation, has
    // its own entry further down.
    ComponentRegistry::Register<UITopArea>();
    ComponentRegistry::Register<UIPassSlidingCenter>();
    ComponentRegistry::Register<UIUnder>();
    ComponentRegistry::Register<UIStartGame>();
    // The in-level screens.
    ComponentRegistry::Register<UIGameInsideManager>();
    // The other four types of this group are also declared in ScreensFwd.h, so renaming one of
    // them means changing that header too.
    ComponentRegistry::Register<UIWeaponItem>();
    ComponentRegistry::Register<UIWeaponsSelectPanel>();
    ComponentRegistry::Register<UIPairWeaponSelectPanel>();
    ComponentRegistry::Register<UICheckStartLevelPanel>();
    // The level HUD.
    ComponentRegistry::Register<UILevelHUD>();
    // The blind box and the settlement at a run's end.
    ComponentRegistry::Register<UISettlementItem>();
    // Spellings such as BindBox and SettlemetPanal are the real class and header names. Correcting
    // one has to reach the class, its include and the content that names the component.
    ComponentRegistry::Register<UIGameFinishOpenBindBox>();
    ComponentRegistry::Register<UIGameFinishSettlemetPanal>();
    // The lobby play screen's entrance animation.
    ComponentRegistry::Register<UILobbyDoTweenAnimation>();
    // The pause and skill panels.
    ComponentRegistry::Register<UIMainHaveSkillType>();
    // The tile and the panels are registered one by one, since registering a panel here does not
    // name the types of its parts.
    ComponentRegistry::Register<UISkillItem>();
    ComponentRegistry::Register<UIOnPausePanel>();
    ComponentRegistry::Register<UISkillHavedPanel>();
    ComponentRegistry::Register<UISkillSelectPanel>();
    // The backpack page behind the lobby's equipment tab, its tiles and its two panels.
    ComponentRegistry::Register<UIEquipmentDataShow>();
    // All seven types of the backpack/ folder stand in this group. The key script for the backpack
    // detail panel is not among them, because it belongs to the developer set.
    ComponentRegistry::Register<UIDebrisDataShow>();
    ComponentRegistry::Register<UIEquipmentCenter>();
    ComponentRegistry::Register<UIDebrisCenter>();
    ComponentRegistry::Register<UIEquipFunction>();
    ComponentRegistry::Register<UIThreeLeveInterfaceFunction>();
    ComponentRegistry::Register<UIBackpackInterface>();
    // The floating damage numbers.
    ComponentRegistry::Register<UIFontHeadFloatManger>();
    // These two come from the fontfloat/ folder inside inlevel/, and both the manager and the
    // single unit need an entry.
    ComponentRegistry::Register<UIFontFloatControlUnit>();
    // The energy row, the joystick area and the screen marks over the scene.
    ComponentRegistry::Register<UIMainRoleSpBar>();
    // The bar and its manager are separate component types with nearly the same name, so check
    // which one is meant before changing either line.
    ComponentRegistry::Register<UIMainRoleSpBarManager>();
    ComponentRegistry::Register<UIJoyPart>();
    ComponentRegistry::Register<UILockTarget>();
    ComponentRegistry::Register<UIAimingFocus>();
    ComponentRegistry::Register<UIEnemyLockSystemUnit>();
    ComponentRegistry::Register<UIBulletTimeEnemyLockSystem>();
    // The work screen of the lobby, its rows and its confirmation panel.
    ComponentRegistry::Register<UIWorkItemDataShow>();
    // The row, the confirmation panel and the screen make up the whole work/ folder. WorkInrerface
    // is spelled this way in its header as well.
    ComponentRegistry::Register<UIWorkItemRewardDefine>();
    ComponentRegistry::Register<WorkInrerface>();
    // The training screen and its rows.
    ComponentRegistry::Register<UITrainingInterface>();
    ComponentRegistry::Register<TrainingDataShow>();
    // The first-pass reward panel and the system unlock panel, with their tiles.
    ComponentRegistry::Register<UIFristRewardItem>();
    // Four types from the firstpass/ folder, two panels and two tiles. Frist is part of the class
    // names and must stay in step with the headers.
    ComponentRegistry::Register<UIFristRewardPanel>();
    ComponentRegistry::Register<UITrainingUnlockItem>();
    ComponentRegistry::Register<UISystemFunUnLockPanel>();
}

// Kept apart from the main set so that an ordinary run does not know these types. Content that
// names one of them therefore depends on this function having been called, and a type needed in
// every run belongs in the function above.
void RegisterScreensDeveloperScripts() {
    using engine::ComponentRegistry;
    // The cheat panel, the message bar and the GM menu of a development run.
    ComponentRegistry::Register<UIGameSetting>();
    ComponentRegistry::Register<UIDebugWindowInfo>();
    ComponentRegistry::Register<UIGMOptionFunction>();
    // The backpack detail panel's key that starts the work jobs.
    ComponentRegistry::Register<EquipFunctionWorkKey>();
    // The tuning panels of a development run.
    ComponentRegistry::Register<UIClickHoldParaterAdjust>();
    // UIJoystickParamAdjust, UICameraParamAdjustment and UIClickHoldParaterAdjust are also
    // declared in ScreensFwd.h. Such a declaration does not register them, so outside a
    // development run other code may name these classes while the registry has no entry for them
    // from here.
    ComponentRegistry::Register<UIJoystickParamAdjust>();
    ComponentRegistry::Register<UIMainRoleBulletParameterAdjust>();
    ComponentRegistry::Register<UIMainRoleBulletTimeColliderAdjust>();
    ComponentRegistry::Register<UIMainRoleMoveSpeedAdjust>();
    ComponentRegistry::Register<UIAimingRangeDisplayAdjust>();
    ComponentRegistry::Register<UICameraParamAdjustment>();
    ComponentRegistry::Register<UIForPlayerXMapMove>();
}
