#include "app/RegisterGameComponents.h"

#include "core/RegisterCoreComponents.h"
#include "engine/ui/UiContent.h"
#include "game/RegisterGameLayerComponents.h"
#include "screens/RegisterScreensComponents.h"

void RegisterGameComponents() {
    engine::RegisterUiComponents();
    RegisterCoreComponents();
    RegisterGameLayerComponents();
    // meta/ has no components yet.
    RegisterScreensComponents();
}

void RegisterDeveloperScripts() {
    RegisterCoreDeveloperScripts();
    RegisterGameLayerDeveloperScripts();
}
