#include "app/GameBoot.h"

#include "app/RegisterGameComponents.h"
#include "core/foundation/dev/PrintScreen.h"
#include "core/foundation/util/RandomEx.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/content/Instantiate.h"
#include "engine/content/LayerList.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/MainPlayerLogicView.h"
#include "screens/PanelShellScreens.h"
#include "screens/dev/EquipFunctionWorkKey.h"

namespace {
constexpr int kBootSceneIndex = 0;
constexpr const char* kDevToolsTemplate = "Prefabs/UI/Dev/UIDevTools";

// The cheat panel, the message bar and the GM menu, kept across scenes; a normal run never makes them.
void MakeDeveloperPanels() {
    engine::GameObject* original = engine::Resources::LoadTemplate(kDevToolsTemplate);
    if (!original) {
        engine::Log::Error("no developer panels at {}", kDevToolsTemplate);
        return;
    }
    engine::GameObject* panels = engine::Instantiate(original);
    panels->SetName(original->Name());
    engine::DontDestroyOnLoad(panels);
}
}  // namespace

bool GameBoot::Prepare(engine::Engine& engine, bool developmentBuild) {
    developmentBuild_ = developmentBuild;
    // The table's cursor is process-wide: a new game reads it from the start, as a fresh process does,
    // so a second game in one process (the tests' way) draws what the first drew.
    PublicLib::RandomEx::RefreshRandomSeed(0);
    RegisterGameComponents();
    // The panels are the shell's screens; stateless, so one serves every engine of the process.
    static PanelShellScreens screens;
    UpwardLink<ShellScreens>::Install(&screens);
    // The shell reads the main character's position through this view.
    static MainPlayerLogicView mainPlayerView;
    UpwardLink<MainPlayerView>::Install(&mainPlayerView);
    if (developmentBuild) {
        RegisterDeveloperScripts();
    }
    engine::LayerList::Apply(engine.Layers());
    engine::SceneList::RegisterBuildScenes(engine.Scenes());
    if (!engine.Scenes().HasBuildScene(kBootSceneIndex)) {
        engine::Log::Error("no boot scene in {}", engine::SceneList::kFile);
        return false;
    }
    engine.Scenes().LoadSceneAsync(kBootSceneIndex);
    if (developmentBuild) {
        // F captures the screen in development builds.
        engine::Engine::DeferActivation defer;
        engine::GameObject* dev = engine::GameObject::Create("DeveloperScripts");
        dev->AddComponent<PrintScreen>()->name = "swiftblade_";
        // A in the backpack's detail panel starts the work jobs.
        dev->AddComponent<EquipFunctionWorkKey>();
        engine::DontDestroyOnLoad(dev);
        MakeDeveloperPanels();
    }
    return true;
}
