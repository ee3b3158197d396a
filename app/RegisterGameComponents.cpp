/*
 * Forwards start-up registration to the engine's UI components and then to each layer's own list;
 * developer scripts have a separate entry point, so ordinary runs can leave them unregistered.
 */
#include "app/RegisterGameComponents.h"

#include "core/RegisterCoreComponents.h"
#include "engine/ui/UiContent.h"
#include "game/RegisterGameLayerComponents.h"
#include "meta/RegisterMetaComponents.h"
#include "screens/RegisterScreensComponents.h"

void RegisterGameComponents() {
    engine::RegisterUiComponents();
    RegisterCoreComponents();
    RegisterGameLayerComponents();
    RegisterMetaComponents();
    RegisterScreensComponents();
}

void RegisterDeveloperScripts() {
    RegisterCoreDeveloperScripts();
    RegisterGameLayerDeveloperScripts();
    RegisterScreensDeveloperScripts();
}
