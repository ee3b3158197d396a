// Meta-progression classes named by other code before they are built.
#pragma once

// Forward declarations are enough for pointers and references to these classes. Code that calls
// their members, derives from them or needs their size must include the full definition.
class ItemLogic;
class cEquipmentRunningTimeInfo;
class cSingleItemUnit;
class cItemIniUnit;
class cEquipmentIniUnit;
class cItemPackage;
class GoldsUnitData;
class VipCardUnitData;
class TrainingItemSaveLoadData;
class WorkSaveLoadData;
class Phy_PowerUnitData;
class cAllRedPointSaveData;
class cAllBeginnerGuideSaveData;
class GamePhy_PowerSystem;
class GameTrainingSystemManager;
class GameFristPassManager;
class GameWorkManager;
class RedPointSystem;
class BeginnerGuideSystem;
class BeginnerStepFinishHelper;
class UIStoryPad;
class TapTapSDKHoster;
