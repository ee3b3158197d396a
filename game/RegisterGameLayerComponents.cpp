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
#include "game/player/RolePhyHelper.h"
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
    ComponentRegistry::Register<ValueLogicBase>();
    ComponentRegistry::Register<ValueLogicObjectBase>();
    ComponentRegistry::Register<WeaponBase>();
}
