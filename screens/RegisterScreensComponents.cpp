#include "screens/RegisterScreensComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "screens/UILoading.h"
#include "screens/UILobby.h"
#include "screens/UIUpdating.h"

void RegisterScreensComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UILoading>();
    ComponentRegistry::Register<UIUpdating>();
    ComponentRegistry::Register<UILobby>();
}
