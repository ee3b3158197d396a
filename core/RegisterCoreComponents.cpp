/*
 * Enters the core layer's component types into the engine's component registry, one explicit call
 * per type. Components go in by type alone, while the app state behaviours go through a separate
 * function that also takes a name string. The work is split over two entry points: one for what
 * every build needs, and one for extra developer scripts that a caller has to ask for separately.
 * Neither function keeps state or returns anything; their whole effect is on the registry. No call
 * uses the result of another, and the grouping is by area.
 */
#include "core/RegisterCoreComponents.h"

#include "core/app/ClientApp.h"
#include "core/app/DontDestroySelf.h"
#include "core/app/EffectUnitSpeedAnnouncer.h"
#include "core/app/GameSceneManager.h"
#include "core/app/OpenAppFirstWaitHelper.h"
#include "core/app/PerformanceTestMgr.h"
#include "core/app/PhoneMassageTable.h"
#include "core/app/PhoneShake.h"
#include "core/app/SceneMapResLoadHelper.h"
#include "core/app/SoundEffectUnitSpeedAnnouncer.h"
#include "core/app/states/ClientAppStateBHPreGaming.h"
#include "core/app/states/ClientAppStateBHPreStart.h"
#include "core/app/states/ClientAppStateBHPreUpdating.h"
#include "core/data/GameIniUnitManager.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/UnitSectionIniMonoHoster.h"
#include "core/foundation/audio/MusicBGMPlayer.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "core/foundation/dev/AppEditorDebugScript.h"
#include "core/foundation/dev/PrintScreen.h"
#include "core/foundation/dev/TestAddRedPoint.h"
#include "core/foundation/dev/TestClientApp.h"
#include "core/foundation/dev/TestSpriteAlats.h"
#include "core/foundation/input/PCKeypoardControler.h"
#include "core/foundation/motion/RTSpeedCaculater.h"
#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "core/foundation/pools/BaseObject.h"
#include "core/foundation/pools/ObjPoolUnitBridge.h"
#include "core/foundation/pools/ObjectPoolUnitReturnHelper.h"
#include "core/foundation/pools/ObjectPoolUnitReturnHelper_Effect.h"
#include "core/foundation/pools/ObjectPoolUnitReturnHelper_SoundEffect.h"
#include "core/foundation/pools/SimpleGameObjPool.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "core/foundation/scene/CS.h"
#include "core/foundation/scene/CameraCharacterSpecial.h"
#include "core/foundation/scene/RendererCloseOpenDistanceFromTransformAssistant.h"
#include "core/foundation/scene/RendererOpenCloseForDebuger.h"
#include "core/foundation/scene/RoleAnimatorControllerBase.h"
#include "core/foundation/scene/TriggerHelper.h"
#include "core/foundation/ui/Joystick.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "core/foundation/ui/UIGetPopup.h"
#include "core/foundation/ui/UIPopupItem.h"
#include "core/foundation/ui/UIPromptWindow.h"
#include "core/foundation/ui/UIShowRotatio.h"
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "core/foundation/ui/UIUnitAutoAddjustPosBYWH.h"
#include "engine/anim/DescribedStateBehaviour.h"
#include "engine/content/ComponentRegistry.h"

// A new core component needs both its include above and a line here, since nothing in this
// function discovers types by itself. Pools, for one, copy their templates through the registered
// field bindings, so registration has to come before the objects that rely on it are built.
void RegisterCoreComponents() {
    using engine::ComponentRegistry;
    // App shell.
    ComponentRegistry::Register<ClientApp>();
    ComponentRegistry::Register<GameSceneManager>();
    ComponentRegistry::Register<SceneMapResLoadHelper>();
    ComponentRegistry::Register<OpenAppFirstWaitHelper>();
    ComponentRegistry::Register<DontDestroySelf>();
    ComponentRegistry::Register<PhoneMassageTable>();
    ComponentRegistry::Register<PhoneShake>();
    ComponentRegistry::Register<PerformanceTestMgr>();
    ComponentRegistry::Register<EffectUnitSpeedAnnouncer>();
    ComponentRegistry::Register<SoundEffectUnitSpeedAnnouncer>();
    using engine::RegisterDescribedStateBehaviour;
    // These three are animator state behaviours, not components, so they take a different call.
    // The string is a plain literal that the compiler does not compare with the type: renaming a
    // class leaves its registered name unchanged, and changing the string breaks whatever looks
    // the behaviour up by the old one.
    RegisterDescribedStateBehaviour<ClientAppStateBHPreStart>("ClientAppStateBHPreStart");
    RegisterDescribedStateBehaviour<ClientAppStateBHPreUpdating>("ClientAppStateBHPreUpdating");
    RegisterDescribedStateBehaviour<ClientAppStateBHPreGaming>("ClientAppStateBHPreGaming");
    // Data and save.
    ComponentRegistry::Register<PublicConst>();
    ComponentRegistry::Register<SaveLoadData>();
    ComponentRegistry::Register<GameIniUnitManager>();
    // The registered type has a longer name than its header, UnitSectionIniMonoHoster.h, so
    // searching the includes for the full class name finds nothing.
    ComponentRegistry::Register<UnitSectionIniMonoHosterEnemyIni>();
    // Scene helpers.
    ComponentRegistry::Register<CS>();
    ComponentRegistry::Register<AnimatorHelper>();
    ComponentRegistry::Register<RoleAnimatorControllerBase>();
    ComponentRegistry::Register<CameraCharacterSpecial>();
    ComponentRegistry::Register<RendererCloseOpenDistanceFromTransformAssistant>();
    ComponentRegistry::Register<RendererOpenCloseForDebuger>();
    ComponentRegistry::Register<TriggerHelper>();
    // Pools.
    ComponentRegistry::Register<SimpleGameObjPool>();
    // Registering BaseObject does not stand in for the classes derived from it; a derived actor
    // needs a Register call of its own to have its own fields bound.
    ComponentRegistry::Register<BaseObject>();
    ComponentRegistry::Register<ObjPoolUnitBridge>();
    ComponentRegistry::Register<ObjectPoolUnitReturnHelper>();
    // The effect and sound effect variants are separate types, so each has its own entry beside
    // the plain return helper.
    ComponentRegistry::Register<ObjectPoolUnitReturnHelper_Effect>();
    ComponentRegistry::Register<ObjectPoolUnitReturnHelper_SoundEffect>();
    // Motion.
    ComponentRegistry::Register<RTSpeedCaculater>();
    ComponentRegistry::Register<SpeedPluginsChargerManager>();
    // Audio.
    ComponentRegistry::Register<MusicBGMPlayer>();
    ComponentRegistry::Register<SoundEffectsManager>();
    // UI.
    ComponentRegistry::Register<UIFunctionManager>();
    ComponentRegistry::Register<Joystick>();
    // FixedJoystick has no include named after it; its declaration comes in through one of the
    // other headers, so check for it before trimming the list.
    ComponentRegistry::Register<FixedJoystick>();
    ComponentRegistry::Register<UIGetPopup>();
    ComponentRegistry::Register<UIPopupItem>();
    ComponentRegistry::Register<UIPromptWindow>();
    ComponentRegistry::Register<UIShowRotatio>();
    ComponentRegistry::Register<UITipsBubblePanel>();
    ComponentRegistry::Register<UIUnitAutoAddjustPosBYWH>();
    // Input.
    ComponentRegistry::Register<PCKeypoardControler>();
    // Dev tools registered in every build (the lobby scene holds AppEditorDebugScript).
    ComponentRegistry::Register<AppEditorDebugScript>();
    // Despite its name this belongs to the set for every build, unlike the Test scripts in the
    // function below.
    ComponentRegistry::Register<TestClientApp>();
}

// Kept apart so that the caller decides whether these scripts can be used. Their headers are
// included unconditionally, so the types are compiled in either way and only the registration is
// optional. Calling this does not register the main set, which needs its own call.
void RegisterCoreDeveloperScripts() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PrintScreen>();
    ComponentRegistry::Register<TestAddRedPoint>();
    ComponentRegistry::Register<TestSpriteAlats>();
}
