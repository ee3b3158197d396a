// The combat objects that other code names before they are built.
#pragma once

class BulletsBase;
class BulletsBaseBasedOnManagerOnUpdate;
class BulletsBaseBasedOnMonoUpdate;
class BulletsManager;
class BulletTarget;
class ValueLogicObjectBase;
class BombLogicManger;
class EffectsManager;
class SceneStuffObjBase;
class SceneStuffManager;
class OnGroundDroppedItemManager;
class ObjectPoolUnitReturnHelper_DropItem;
class LevelItemDropsManager;
