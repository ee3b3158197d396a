/*
 * Fills the engine's component registry with the game layer's types from two fixed lists, a
 * general one and one for a developer script. Ordinary components go through
 * ComponentRegistry::Register, which is given nothing but the type; animator state scripts go
 * through RegisterDescribedStateBehaviour, which is also given a name as text. Both functions run
 * straight through, without a condition and without looking at a result. They take effect only
 * when called, so the caller has to run them before it loads content that names these types. A new
 * type needs two edits here: its header among the includes and its line in a list.
 */
#include "game/RegisterGameLayerComponents.h"

#include "engine/anim/DescribedStateBehaviour.h"
#include "engine/content/ComponentRegistry.h"
#include "game/combat/BuffManager.h"
#include "game/combat/BulletTarget.h"
#include "game/combat/BulletsBaseBasedOnManagerOnUpdate.h"
#include "game/combat/BulletsBaseBasedOnMonoUpdate.h"
#include "game/combat/BulletsManager.h"
#include "game/combat/EffectsManager.h"
#include "game/combat/ValueLogicBase.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/combat/bombs/BombLogicManger.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/combat/drops/ObjectPoolUnitReturnHelper_DropItem.h"
#include "game/combat/drops/OnGroundDroppedItemManager.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/enemies/states/EnemyRoleAnimatorControllerBase.h"
#include "game/enemies/states/EnemyRoleStateBehaviouSM_MOVE.h"
#include "game/enemies/states/EnemyRoleStateBehaviour_E_ATTACK.h"
#include "game/enemies/states/EnemyRoleStateBehaviour_E_ATTACK_PAUSE.h"
#include "game/enemies/states/EnemyRoleStateBehaviour_E_DEATH.h"
#include "game/enemies/states/EnemyRoleStateBehaviour_E_HIDE.h"
#include "game/enemies/states/EnemyRoleStateBehaviour_E_IDLE.h"
#include "game/enemies/states/EnemyRoleStateBehaviour_E_MOVE.h"
#include "game/enemies/states/EnemyRoleStateBehaviour_E_SHOW.h"
#include "game/enemies/states/EnemyRoleStatePlainBehaviours.h"
#include "game/hpbars/UIEnemyHpBar.h"
#include "game/hpbars/UIEnemyHpBar_Old.h"
#include "game/hpbars/UIStuffBaseHPBar.h"
#include "game/level/EnemyBornManager.h"
#include "game/level/GameLevelGuideManager.h"
#include "game/level/LevelFightFinishCheckManager.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/MapBackGroundCharger.h"
#include "game/level/MapPatternBase.h"
#include "game/level/MapPatternEnemyBornPostion.h"
#include "game/level/MapPatternUnitBase.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "game/level/SceneGenEnemyStateWaitting.h"
#include "game/player/GameInsideWeaponManager.h"
#include "game/player/GunBase.h"
#include "game/player/InputCache.h"
#include "game/player/InputControlerJoySticks.h"
#include "game/player/InputControlerMain.h"
#include "game/player/MainRoleSpeedControlerX.h"
#include "game/player/MainRoleSpeedControlerY.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/MainRoleSpeedXText.h"
#include "game/player/NearWeaponBase.h"
#include "game/player/RoleBodyShellBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/RolePhyHelper.h"
#include "game/player/RoleSpeedControlerBase.h"
#include "game/player/ShieldGetHit.h"
#include "game/player/WeaponBase.h"
#include "game/player/camera/CameraFollowControler.h"
#include "game/player/camera/CameraFollowingCenter.h"
#include "game/player/camera/CameraShake.h"
#include "game/player/camera/MainCameraInitHelper.h"
#include "game/player/camera/MaterialCamera.h"
#include "game/player/camera/ScreenBlur.h"
#include "game/player/growth/MainRoleGradeUpInsideManager.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"
#include "game/player/looks/PlayTX.h"
#include "game/player/looks/RoleEffectPlayerBase.h"
#include "game/player/looks/RoleEffectPlayerMain.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"
#include "game/player/states/MainPlayerStateBH_RUN.h"
#include "game/player/states/MainPlayerStateBH_RUNATTNEAR.h"
#include "game/player/states/MainPlayerStateBH_RUNINWALL.h"
#include "game/player/states/MainPlayerStateBH_SLASHROLL.h"
#include "game/player/states/MainPlayerStatePlainBehaviours.h"

// Each call instantiates a template for exactly one type, so relatives aren't covered by one
// another's lines: WeaponBase, GunBase and NearWeaponBase each have their own. Dropping the
// include that declares a listed type stops the build, while dropping a line still compiles and
// quietly leaves that type out.
void RegisterGameLayerComponents() {
    using engine::ComponentRegistry;
    // No name is passed in these calls, so whatever the registry needs to know about a component
    // has to come from the type itself. BuffManager, for example, carries an
    // SB_COMPONENT_EMPTY(BuffManager) line in its class.
    ComponentRegistry::Register<BuffManager>();
    ComponentRegistry::Register<BulletTarget>();
    ComponentRegistry::Register<BulletsBaseBasedOnManagerOnUpdate>();
    ComponentRegistry::Register<BulletsBaseBasedOnMonoUpdate>();
    ComponentRegistry::Register<BulletsManager>();
    ComponentRegistry::Register<EffectsManager>();
    // The list isn't sorted by folder: enemy, level, weapon and input types follow one another
    // here, and more of them come in the groups further down. Search for the type's name before
    // adding a line, because the compiler doesn't object to a second one.
    ComponentRegistry::Register<EnemyRoleBase>();
    ComponentRegistry::Register<MapPatternBase>();
    ComponentRegistry::Register<LevelSettingManager>();
    ComponentRegistry::Register<EnemyBornManager>();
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
    ComponentRegistry::Register<GunBase>();
    ComponentRegistry::Register<NearWeaponBase>();
    ComponentRegistry::Register<AnimatorHelperMainPlayer>();
    ComponentRegistry::Register<RoleEffectPlayerBase>();
    ComponentRegistry::Register<RoleEffectPlayerMain>();
    ComponentRegistry::Register<PlayTX>();
    ComponentRegistry::Register<MainRoleGradeUpInsideManager>();
    ComponentRegistry::Register<MainRoleGradeUpSkillManager>();
    ComponentRegistry::Register<ShieldGetHit>();
    ComponentRegistry::Register<CameraFollowingCenter>();
    ComponentRegistry::Register<CameraFollowControler>();
    ComponentRegistry::Register<CameraShake>();
    ComponentRegistry::Register<MainCameraInitHelper>();
    ComponentRegistry::Register<ScreenBlur>();
    ComponentRegistry::Register<MaterialCamera>();
    ComponentRegistry::Register<EnemiesManager>();
    // The main character's state scripts.
    using engine::RegisterDescribedStateBehaviour;
    // The template argument and the text are two separate spellings of one name, and nothing at
    // compile time compares them: a class renamed without its text still builds. Text changed here
    // has to change wherever content refers to the script by it.
    RegisterDescribedStateBehaviour<MainPlayerStateBH_IDLE>("MainPlayerStateBH_IDLE");
    RegisterDescribedStateBehaviour<MainPlayerStateBH_RUN>("MainPlayerStateBH_RUN");
    // Of these states only RUN, RUNATTNEAR, RUNINWALL and SLASHROLL have an include of their own
    // name. The others, such as JUMP, arrive through headers named differently, so removing an
    // include that looks unused can take several states with it.
    RegisterDescribedStateBehaviour<MainPlayerStateBH_JUMP>("MainPlayerStateBH_JUMP");
    RegisterDescribedStateBehaviour<MainPlayerStateBH_FALL>("MainPlayerStateBH_FALL");
    RegisterDescribedStateBehaviour<MainPlayerStateBH_CLIMB>("MainPlayerStateBH_CLIMB");
    RegisterDescribedStateBehaviour<MainPlayerStateBH_CLIMB2ND>("MainPlayerStateBH_CLIMB2ND");
    RegisterDescribedStateBehaviour<MainPlayerStateBH_DEATH>("MainPlayerStateBH_DEATH");
    RegisterDescribedStateBehaviour<MainPlayerStateBH_BELOWSLIDE>("MainPlayerStateBH_BELOWSLIDE");
    RegisterDescribedStateBehaviour<MainPlayerStateBH_UPSLIDE>("MainPlayerStateBH_UPSLIDE");
    RegisterDescribedStateBehaviour<MainPlayerStateBH_RUNATTFAR>("MainPlayerStateBH_RUNATTFAR");
    RegisterDescribedStateBehaviour<MainPlayerStateBH_RUNATTNEAR>("MainPlayerStateBH_RUNATTNEAR");
    RegisterDescribedStateBehaviour<MainPlayerStateBH_RUNINWALL>("MainPlayerStateBH_RUNINWALL");
    RegisterDescribedStateBehaviour<MainPlayerStateBH_SLASHROLL>("MainPlayerStateBH_SLASHROLL");
    // The enemy's animator helper, its controller component and its state scripts.
    ComponentRegistry::Register<AnimatorHelperEnemyRoleBase>();
    // The kind of type decides the call, not the group it stands in: the helper and this
    // controller are components and are registered without text, although state scripts surround
    // them.
    ComponentRegistry::Register<EnemyRoleAnimatorControllerBase>();
    // The using-declaration ahead of the main character's scripts reaches to the end of the
    // function, so these calls and the wave spawner's need no second one. Moved above it, they
    // would need the engine:: prefix to compile.
    RegisterDescribedStateBehaviour<EnemyRoleStateBehaviour_E_SHOW>("EnemyRoleStateBehaviour_E_SHOW");
    // Differs from E_SHOW only by its suffix. A line copied from a neighbour with its text left
    // unchanged would compile and hand in the same name for two types.
    RegisterDescribedStateBehaviour<EnemyRoleStateBehaviour_E_SHOW_WAIT>(
        "EnemyRoleStateBehaviour_E_SHOW_WAIT");
    RegisterDescribedStateBehaviour<EnemyRoleStateBehaviour_E_IDLE>("EnemyRoleStateBehaviour_E_IDLE");
    RegisterDescribedStateBehaviour<EnemyRoleStateBehaviour_E_MOVE>("EnemyRoleStateBehaviour_E_MOVE");
    RegisterDescribedStateBehaviour<EnemyRoleStateBehaviour_E_ATTACK>("EnemyRoleStateBehaviour_E_ATTACK");
    RegisterDescribedStateBehaviour<EnemyRoleStateBehaviour_E_ATTACK_PAUSE>(
        "EnemyRoleStateBehaviour_E_ATTACK_PAUSE");
    RegisterDescribedStateBehaviour<EnemyRoleStateBehaviour_E_HIDE>("EnemyRoleStateBehaviour_E_HIDE");
    RegisterDescribedStateBehaviour<EnemyRoleStateBehaviour_E_DEATH>("EnemyRoleStateBehaviour_E_DEATH");
    // Spelled BehaviouSM, without the "r_" of the other enemy states, in class and text alike. It
    // is a different type from EnemyRoleStateBehaviour_E_MOVE, so neither line replaces the other.
    RegisterDescribedStateBehaviour<EnemyRoleStateBehaviouSM_MOVE>("EnemyRoleStateBehaviouSM_MOVE");
    // Drops on the ground and the level's rewards.
    ComponentRegistry::Register<LevelItemDropsManager>();
    ComponentRegistry::Register<OnGroundDroppedItemManager>();
    ComponentRegistry::Register<ObjectPoolUnitReturnHelper_DropItem>();
    // The wave spawner's two states and the checkpoint marker.
    RegisterDescribedStateBehaviour<SceneGenEnemyStateWaitting>("SceneGenEnemyStateWaitting");
    RegisterDescribedStateBehaviour<SceneGenEnemyStateRunningBase>("SceneGenEnemyStateRunningBase");
    ComponentRegistry::Register<LevelFightFinishCheckManager>();
    // The scene obstacles.
    ComponentRegistry::Register<SceneStuffObjBase>();
    // The map patterns' units and born-point markers, and the background streamer.
    ComponentRegistry::Register<MapPatternUnitBase>();
    // Spellings such as Postion here and Manger below are the class names themselves. These calls
    // carry no separate text, so there is no second place in this list that would keep an old name
    // after a rename.
    ComponentRegistry::Register<MapPatternEnemyBornPostion>();
    ComponentRegistry::Register<MapBackGroundCharger>();
    // The bombs.
    ComponentRegistry::Register<BombLogicManger>();
    // The scene obstacles' manager.
    ComponentRegistry::Register<SceneStuffManager>();
    // The level guide's story at a level's start.
    ComponentRegistry::Register<GameLevelGuideManager>();
    // The world HP bars of enemies and obstacles.
    ComponentRegistry::Register<UIEnemyHpBar>();
    ComponentRegistry::Register<UIStuffBaseHPBar>();
    // Registered beside UIEnemyHpBar as a type of its own, so content can name either. Take this
    // line out only once no content names the _Old type.
    ComponentRegistry::Register<UIEnemyHpBar_Old>();
}

// RegisterGameLayerComponents doesn't call this, so a development build has to call both. The
// script's header is included without a condition, so the type is compiled in either way; only its
// registration depends on the caller.
void RegisterGameLayerDeveloperScripts() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MainRoleSpeedXText>();
}
