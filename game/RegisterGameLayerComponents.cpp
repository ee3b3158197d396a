#include "game/RegisterGameLayerComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/level/MapPatternBase.h"
#include "game/player/MainRoleSpeedControlerX.h"
#include "game/player/MainRoleSpeedControlerY.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/MainRoleSpeedXText.h"
#include "game/player/RolePhyHelper.h"
#include "game/player/RoleSpeedControlerBase.h"

void RegisterGameLayerComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MapPatternBase>();
    ComponentRegistry::Register<RolePhyHelper>();
    ComponentRegistry::Register<RoleSpeedControlerBase>();
    ComponentRegistry::Register<MainRoleSpeedControlerX>();
    ComponentRegistry::Register<MainRoleSpeedControlerY>();
    ComponentRegistry::Register<MainRoleSpeedControlerZ>();
}

void RegisterGameLayerDeveloperScripts() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MainRoleSpeedXText>();
}
