#include "screens/RegisterScreensComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "screens/UILoading.h"
#include "screens/UILobby.h"
#include "screens/UIUpdating.h"
#include "screens/lobby/UIPassSlidingCenter.h"
#include "screens/lobby/UIStartGame.h"
#include "screens/lobby/UITopArea.h"
#include "screens/lobby/UIUnder.h"

void RegisterScreensComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UILoading>();
    ComponentRegistry::Register<UIUpdating>();
    ComponentRegistry::Register<UILobby>();
    ComponentRegistry::Register<UITopArea>();
    ComponentRegistry::Register<UIPassSlidingCenter>();
    ComponentRegistry::Register<UIUnder>();
    ComponentRegistry::Register<UIStartGame>();
}
