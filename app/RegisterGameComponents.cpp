#include "app/RegisterGameComponents.h"

#include "core/foundation/audio/MusicBGMPlayer.h"
#include "core/foundation/audio/SoundEffectsManager.h"

#include "core/foundation/dev/AppEditorDebugScript.h"
#include "core/app/ClientApp.h"
#include "core/app/states/ClientAppStateBHPreGaming.h"
#include "core/app/states/ClientAppStateBHPreStart.h"
#include "core/app/states/ClientAppStateBHPreUpdating.h"
#include "core/app/DontDestroySelf.h"
#include "core/app/EffectUnitSpeedAnnouncer.h"
#include "core/app/GameSceneManager.h"
#include "core/app/OpenAppFirstWaitHelper.h"
#include "core/app/PerformanceTestMgr.h"
#include "core/app/PhoneMassageTable.h"
#include "core/app/PhoneShake.h"
#include "core/foundation/dev/PrintScreen.h"
#include "core/app/SceneMapResLoadHelper.h"
#include "core/app/SoundEffectUnitSpeedAnnouncer.h"
#include "core/foundation/dev/TestAddRedPoint.h"
#include "core/foundation/dev/TestClientApp.h"
#include "core/foundation/dev/TestSpriteAlats.h"
#include "core/foundation/scene/CS.h"
#include "core/data/GameIniUnitManager.h"
#include "core/foundation/input/PCKeypoardControler.h"
#include "core/data/PublicConst.h"
#include "core/data/save/SaveFileSet.h"
#include "core/data/save/SaveFileWriter.h"
#include "core/data/SaveLoadData.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/JsonFields.h"
#include "engine/ui/UiContent.h"
#include "game/level/MapPatternBase.h"
#include "core/foundation/ui/Joystick.h"
#include "screens/UILoading.h"
#include "screens/UILobby.h"
#include "screens/UIUpdating.h"

namespace {

template <class T>
void RegisterStateBehaviour(const char* name) {
    engine::StateBehaviourRegistry::Instance().Register<T>(
        name, [](engine::StateMachineBehaviour& b, const nlohmann::json& fields, const std::string& source) {
            engine::JsonDiagnostics diagnostics(source);
            engine::FromJson(fields, static_cast<T&>(b), diagnostics);
        });
}

}  // namespace

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    engine::RegisterUiComponents();
    // Shell.
    ComponentRegistry::Register<ClientApp>();
    ComponentRegistry::Register<GameSceneManager>();
    ComponentRegistry::Register<SceneMapResLoadHelper>();
    ComponentRegistry::Register<OpenAppFirstWaitHelper>();
    ComponentRegistry::Register<DontDestroySelf>();
    ComponentRegistry::Register<AppEditorDebugScript>();
    ComponentRegistry::Register<TestClientApp>();
    ComponentRegistry::Register<PhoneMassageTable>();
    ComponentRegistry::Register<PhoneShake>();
    ComponentRegistry::Register<PerformanceTestMgr>();
    ComponentRegistry::Register<EffectUnitSpeedAnnouncer>();
    ComponentRegistry::Register<SoundEffectUnitSpeedAnnouncer>();
    RegisterStateBehaviour<ClientAppStateBHPreStart>("ClientAppStateBHPreStart");
    RegisterStateBehaviour<ClientAppStateBHPreUpdating>("ClientAppStateBHPreUpdating");
    RegisterStateBehaviour<ClientAppStateBHPreGaming>("ClientAppStateBHPreGaming");
    // Data and save.
    ComponentRegistry::Register<PublicConst>();
    ComponentRegistry::Register<SaveLoadData>();
    ComponentRegistry::Register<GameIniUnitManager>();
    ComponentRegistry::Register<UnitSectionIniMonoHosterEnemyIni>();
    ComponentRegistry::Register<CS>();
    ComponentRegistry::Register<PCKeypoardControler>();
    // Level.
    ComponentRegistry::Register<MapPatternBase>();
    // Screens.
    ComponentRegistry::Register<UIFunctionManager>();
    ComponentRegistry::Register<UILoading>();
    ComponentRegistry::Register<UIUpdating>();
    ComponentRegistry::Register<UILobby>();
    ComponentRegistry::Register<MusicBGMPlayer>();
    ComponentRegistry::Register<SoundEffectsManager>();
}

void RegisterDeveloperScripts() {
    engine::ComponentRegistry::Register<PrintScreen>();
    engine::ComponentRegistry::Register<TestAddRedPoint>();
    engine::ComponentRegistry::Register<TestSpriteAlats>();
}
