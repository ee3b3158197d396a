/*
 * Registers component types, layers and build scenes, then requests the boot scene. The order
 * counts: content can only name types that are already registered, and the scene check needs the
 * build list. With no boot scene it returns false and loads nothing. Development builds also get a
 * lasting object for screen capture.
 */
#include "core/app/GameBoot.h"

#include "core/app/PrintScreen.h"
#include "core/app/RegisterGameComponents.h"
#include "engine/content/LayerList.h"
#include "engine/content/SceneList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
constexpr int kBootSceneIndex = 0;
}  // namespace

bool GameBoot::Prepare(engine::Engine& engine, bool developmentBuild) {
    developmentBuild_ = developmentBuild;
    RegisterGameComponents();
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
    // Activation is deferred so that the capture's name is set before the component wakes.
    if (developmentBuild) {
        // F captures the screen in development builds.
        engine::Engine::DeferActivation defer;
        engine::GameObject* dev = engine::GameObject::Create("DeveloperScripts");
        dev->AddComponent<PrintScreen>()->name = "swiftblade_";
        engine::DontDestroyOnLoad(dev);
    }
    return true;
}
