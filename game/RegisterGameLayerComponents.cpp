#include "game/RegisterGameLayerComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/combat/BuffManager.h"
#include "game/combat/BulletTarget.h"
#include "game/combat/BulletsBaseBasedOnManagerOnUpdate.h"
#include "game/combat/BulletsBaseBasedOnMonoUpdate.h"
#include "game/combat/BulletsManager.h"
#include "game/combat/EffectsManager.h"
#include "game/combat/ValueLogicBase.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/level/MapPatternBase.h"
#include "game/player/GameInsideWeaponManager.h"
#include "game/player/InputCache.h"
#include "game/player/InputControlerJoySticks.h"
#include "game/player/InputControlerMain.h"
#include "game/player/MainRoleSpeedControlerX.h"
#include "game/player/MainRoleSpeedControlerY.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/MainRoleSpeedXText.h"
#include "game/player/RoleBodyShellBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/RolePhyHelper.h"
#include "game/player/RoleSpeedControlerBase.h"
#include "game/player/WeaponBase.h"

void RegisterGameLayerComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BuffManager>();
    ComponentRegistry::Register<BulletTarget>();
    ComponentRegistry::Register<BulletsBaseBasedOnManagerOnUpdate>();
    ComponentRegistry::Register<BulletsBaseBasedOnMonoUpdate>();
    ComponentRegistry::Register<BulletsManager>();
    ComponentRegistry::Register<EffectsManager>();
    ComponentRegistry::Register<MapPatternBase>();
    ComponentRegistry::Register<RolePhyHelper>();
    ComponentRegistry::Register<GameInsideWeaponManager>();
    ComponentRegistry::Register<ValueLogicBase>();
    ComponentRegistry::Register<ValueLogicObjectBase>();
    ComponentRegistry::Register<InputControlerJoySticks>();
    ComponentRegistry::Register<InputCache>();
    ComponentRegistry::Register<InputControlerMain>();
    ComponentRegistry::Register<RoleBodyShellBase>();
    ComponentRegistry::Register<RoleBodyShellMain>();
    ComponentRegistry::Register<RoleSpeedControlerBase>();
    ComponentRegistry::Register<MainRoleSpeedControlerX>();
    ComponentRegistry::Register<MainRoleSpeedControlerY>();
    ComponentRegistry::Register<MainRoleSpeedControlerZ>();
    ComponentRegistry::Register<WeaponBase>();
}

void RegisterGameLayerDeveloperScripts() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MainRoleSpeedXText>();
}
