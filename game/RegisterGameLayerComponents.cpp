#include "game/RegisterGameLayerComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/combat/ValueLogicBase.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/level/MapPatternBase.h"
#include "game/player/InputCache.h"
#include "game/player/InputControlerJoySticks.h"
#include "game/player/RolePhyHelper.h"

void RegisterGameLayerComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MapPatternBase>();
    ComponentRegistry::Register<RolePhyHelper>();
    ComponentRegistry::Register<ValueLogicBase>();
    ComponentRegistry::Register<ValueLogicObjectBase>();
    ComponentRegistry::Register<InputControlerJoySticks>();
    ComponentRegistry::Register<InputCache>();
}
