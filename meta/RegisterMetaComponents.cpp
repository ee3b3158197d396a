#include "meta/RegisterMetaComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "meta/economy/GamePhy_PowerSystem.h"
#include "meta/guide/UIStoryPad.h"
#include "meta/items/ItemLogic.h"

void RegisterMetaComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIStoryPad>();
    ComponentRegistry::Register<GamePhy_PowerSystem>();
    ComponentRegistry::Register<ItemLogic>();
}
