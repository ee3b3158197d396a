// Game-wide tuning values, the fixed constants, the tag, layer and animation-parameter names, and the
// game-wide enumerations. One scene component, reached through kInstance; the scene may override the
// instance values, the tuning panels change some of them at run time.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

#include <cstdint>

class PublicConst : public EventIDDestroierAndRecorder {
public:
    // ---- Enumerations -------------------------------------------------------------------------
    enum class MAIN_ROLE_SHOOT_TYPE : std::int32_t {
        MAIN_ROLE_SHOOT_TYPE_INVALID = -1,
        MAIN_ROLE_SHOOT_TYPE_AIM_AUTO = 0,
    };
    enum class MAIN_ROLE_ANI_STATE : std::int32_t {
        MAIN_ROLE_ANI_STATE_INVALID = -1,
        MAIN_ROLE_ANI_STATE_IDLE = 0,
        MAIN_ROLE_ANI_STATE_RUN = 1,
        MAIN_ROLE_ANI_STATE_FALL = 2,
        MAIN_ROLE_ANI_STATE_CLIMB = 3,
        MAIN_ROLE_ANI_STATE_RUNINWALL = 4,
        MAIN_ROLE_ANI_STATE_BELOWSLIDE = 5,
        MAIN_ROLE_ANI_STATE_JUMP = 6,
        MAIN_ROLE_ANI_STATE_RUNATTNEAR = 7,
        MAIN_ROLE_ANI_STATE_RUNATTFAR = 8,
        MAIN_ROLE_ANI_STATE_UPSLIDE = 9,
        MAIN_ROLE_ANI_STATE_SLASHROLL = 10,
        MAIN_ROLE_ANI_STATE_DEATH = 11,
    };
    enum class MAIN_ROLE_RUN_KIND : std::int32_t {
        MAIN_ROLE_RUN_KIND_LEFT = 0,
        MAIN_ROLE_RUN_KIND_MIDDLE = 1,
        MAIN_ROLE_RUN_KIND_RIGHT = 2,
    };
    enum class MAIN_ROLE_RUN_IN_WALL_KIND : std::int32_t {
        MAIN_ROLE_RUN_IN_WALL_KIND_AT_LEFT = 0,
        MAIN_ROLE_RUN_IN_WALL_KIND_AT_RIGHT = 1,
    };
    enum class MAIN_ROLE_SLASHROLL_KIND : std::int32_t {
        MAIN_ROLE_SLASHROLL_KIND_LEFT = 0,
        MAIN_ROLE_SLASHROLL_KIND_RIGHT = 1,
    };
    enum class PHY_TRIGGER_TYPE : std::int32_t {
        PHY_TRIGGER_TYPE_INVALID = -1,
        GROUND_CHECKER_CLIENT = 0,
        GROUND_CHECKER_GROUND = 1,
        GROUND_CHECKER_BELOWSLIDE = 2,
        GROUND_CHECKER_JUMPRUSH = 3,
        GROUND_CHECKER_OBSTACLES = 4,
        GROUND_CHECKER_UPSLIDE = 5,
        GROUND_CHECKER_CLIMB = 6,
        PHY_TRIGGER_SPEED_CONTROLER = 7,
        PHY_TRIGGER_FALL_CHECK = 8,
        PHY_TRIGGER_RUN_IN_WALL = 9,
    };
    enum class PHY_OBSTACLES_TRIGGER_TYPE : std::int32_t {
        PHY_OBSTACLES_TRIGGER_TYPE_INVALID = -1,
        PHY_OBSTACLES_TRIGGER_TYPE_AT_LEFT = 0,
        PHY_OBSTACLES_TRIGGER_TYPE_AT_RIGHT = 1,
        PHY_OBSTACLES_TRIGGER_TYPE_IN_FRONT = 2,
    };
    enum class PHY_SPEEDCONTROLER_TRIGGER_TYPE : std::int32_t {
        PHY_SPEEDCONTROLER_TRIGGER_TYPE_INVALID = -1,
        PHY_SPEEDCONTROLER_TRIGGER_TYPE_Z_STOP = 0,
    };
    enum class FONT_FLOAT_KIND : std::int32_t {
        FONT_FLOAT_KIND_DEFAULT = -1,
        FONT_FLOAT_KIND_NORMAL = 0,
        FONT_FLOAT_KIND_CRIT = 1,
    };
    enum class STATE_PUBLIC_DATA_TYPE : std::int32_t {
        STATE_PUBLIC_DATA_TYPE_BEGIN = 0,
        STATE_PUBLIC_DATA_TYPE_LAST_MAIN_NEAR_ATTACK_CLICKED_TIME = 1,
        STATE_PUBLIC_DATA_TYPE_END = 2,
    };
    // Both members are 0: a cached click is the only kind there is.
    enum class INPUT_CAHCE_TYPE : std::int32_t {
        INPUT_CAHCE_TYPE_DEFAULT = 0,
        INPUT_CAHCE_TYPE_CLICK = 0,
    };
    enum class ENEMY_ANIMATORCONTROLLER_TYPE : std::int32_t {
        ENEMY_ANIMATORCONTROLLER_TYPE_Invalid = -1,
        ENEMY_ANIMATORCONTROLLER_TYPE_ShowTime = 0,
        ENEMY_ANIMATORCONTROLLER_TYPE_Ranged = 1,
        ENEMY_ANIMATORCONTROLLER_TYPE_Near = 2,
        ENEMY_ANIMATORCONTROLLER_TYPE_Angry = 3,
    };
    enum class ENEMY_STATE_TYPE : std::int32_t {
        ENEMY_STATE_TYPE_E_IDLE_INVALID = -1,
        ENEMY_STATE_TYPE_E_IDLE = 0,
        ENEMY_STATE_TYPE_E_ATTACK = 1,
        ENEMY_STATE_TYPE_E_MOVE = 2,
        ENEMY_STATE_TYPE_E_DEATH = 3,
        ENEMY_STATE_TYPE_E_HIDE = 4,
        ENEMY_STATE_TYPE_E_SHOW = 5,
        ENEMY_STATE_TYPE_E_ATTACK_PAUSE = 6,
        ENEMY_STATE_TYPE_E_SHOW_WAIT = 7,
    };
    enum class ENEMY_MOVE_TYPE : std::int32_t {
        ENEMY_MOVE_TYPE_DIR_PRE_SET = 0,
        ENEMY_MOVE_TYPE_DIR_2_PLAYER = 1,
        ENEMY_MOVE_TYPE_DIR_LOCK_2_PLAYER = 2,
        ENEMY_MOVE_TYPE_TRANSPORTATION = 3,
    };
    enum class ENEMY_MOVE_TYPE_DIR_PRE_SET_T : std::int32_t {
        ENEMY_MOVE_TYPE_DIR_PRE_SET_T_NOT_CHANGE = 0,
        ENEMY_MOVE_TYPE_DIR_PRE_SET_T_X_RANDOM = 1,
        ENEMY_MOVE_TYPE_DIR_PRE_SET_T_GET_CLOSE_X = 2,
        ENEMY_MOVE_TYPE_DIR_PRE_SET_T_MUTE_X = 3,
        ENEMY_MOVE_TYPE_DIR_PRE_SET_T_LOOP_X = 4,
    };
    enum class SKILL_ROGUE_TYPE : std::int32_t {
        ROGUE_DEFAULT = 0,
        ROG_NRES_NOR_1VALUE_MAXHP = 1,
        ROG_NRES_NOR_1VALUE_CURHP = 2,
        ROG_NRES_NOR_1VALUE_ATK = 3,
        ROG_NRES_NOR_1VALUE_CRIT = 4,
        ROG_NRES_NOR_1VALUE_CRITDMG = 5,
        ROG_NRES_NOR_2VALUE_MAXHP_AKT = 6,
        ROG_NRES_NOR_1VALUE_SP = 7,
        ROG_LEVEL_NOR_1VALUE_RESTOREHP = 8,
        ROG_NRES_MELEE_2VALUE_EXTENT_DMG = 9,
        ROG_KILLEDACTOR_DROP_1VALUE_HPITEM = 10,
    };
    enum class JELL_SKILL_COLOR : std::int32_t {
        JELL_SKILL_COLOR_DEFAULT = -1,
        JELL_SKILL_COLOR_RED = 0,
        JELL_SKILL_COLOR_BLUE = 1,
        JELL_SKILL_COLOR_GREEN = 2,
        JELL_SKILL_COLOR_YELLOW = 3,
    };
    enum class ENEMY_BORN_TYPE : std::int32_t {
        ENEMY_BORN_TYPE_NORMAL = 0,
        ENEMY_BORN_TYPE_DELAY = 1,
    };
    enum class ENEMY_ATTACK_RANGE_UNIT_TYPE : std::int32_t {
        ENEMY_ATTACK_RANGE_UNIT_TYPE_CYLINDER = 0,
        ENEMY_ATTACK_RANGE_UNIT_TYPE_BOX = 1,
    };
    enum class ENEMY_DEATH_KIND : std::int32_t {
        ENEMY_DEATH_KIND_INVALID = -1,
        ENEMY_DEATH_KIND_RANGE = 0,
        ENEMY_DEATH_KIND_NEAR = 1,
        ENEMY_DEATH_KIND_FALL = 2,
        ENEMY_DEATH_KIND_BEHIND = 3,
        ENEMY_DEATH_KIND_SELF_BOMBED = 4,
    };
    enum class CAMERA_SHAKE_TYPE : std::int32_t {
        PLAYER_CLOSE_COMBAT_NONE = -1,
        PLAYER_CLOSE_COMBAT_ONE = 0,
        PLAYER_CLOSE_COMBAT_TWO = 1,
        PLAYER_CLOSE_COMBAT_THREE = 2,
        BOMB_SHAKE_CAMERA_1 = 3,
        BOMB_SHAKE_CAMERA_2 = 4,
        BOMB_SHAKE_CAMERA_3 = 5,
        BOMB_SHAKE_CAMERA_4 = 6,
        BOMB_SHAKE_CAMERA_5 = 7,
    };
    enum class SHAKE_TYPE : std::int32_t {
        SHAKE_NONE = -1,
        SHAKE_POSTION = 0,
        SHAKE_ROTATION = 1,
    };
    enum class PHONE_SHAKE_TYPE : std::int32_t {
        PHONE_SHAKE_TYPE_NONE = -1,
        PLAYER_GET_HURT = 0,
        ENEMY_WAS_KILLED = 1,
        HIT_ENEMY_IN_MELEE = 2,
        BOMB_1 = 3,
        BOMB_2 = 4,
        BOMB_3 = 5,
        BOMB_4 = 6,
        BOMB_5 = 7,
    };
    enum class CLIENT_APP_GAME_STATE : std::int32_t {
        CLIENT_APP_GAME_STATE_PRE_START = 0,
        CLIENT_APP_GAME_STATE_UPDATING = 1,
        CLIENT_APP_GAME_STATE_GAMING = 2,
    };
    enum class MAIN_EQULP_TYPE : std::int32_t {
        EQULP_HELMET = 0,
        EQULP_WEAPON = 1,
        EQULP_CUIRASS = 2,
    };
    enum class FRIST_REWARD_TYPE : std::int32_t {
        REWARD_TYPE_DEFFULTE = -1,
        REWARD_TYPE_VIPCARD = 0,
        REWARD_TYPE_GOLD = 1,
        REWARD_TYPE_PHY_POWER = 2,
        REWARD_TYPE_EQUIP = 3,
    };
    enum class TRAINING_ITEM_TYPE : std::int32_t {
        TRAINING_TYPE_DEFULTE = -1,
        TRAINING_TYPE_HP_UP = 0,
        TRAINING_TYPE_ATTACK_UP = 1,
        TRAINING_TYPE_DEFENSE_UP = 2,
    };
    enum class TRAINGIN_ITEM_EXPEND_TYPE : std::int32_t {
        T_ITEM_EX_TYPE_DEFFULTE = -1,
        T_ITEM_EX_TYPE_GOLD = 0,
        T_ITEM_EX_TYPE_VIPCARD = 1,
    };
    enum class SYSTEM_FUN_TYPE : std::int32_t {
        SYSTEM_FUN_DEFFULTE = 0,
        SYSTEM_FUN_TRAINING = 1,
        SYSTEM_FUN_EQUIP = 2,
        SYSTEM_FUN_WORK = 3,
    };

    // ---- Constants ----------------------------------------------------------------------------
    static constexpr std::int32_t ciFrameRate = 60;
    static constexpr std::int32_t ciReferenceScreenWidth = 1080;
    static constexpr std::int32_t ciReferenceScreenHeight = 1920;
    static constexpr float cfSafeDistanceFromWall = 0.5f;
    static constexpr std::int32_t ci100 = 100;
    static constexpr std::int32_t ci10000 = 10000;
    static constexpr float cfA_BigJump = -44.0f;
    static constexpr float cfB_BigJump = 85.0f;
    static constexpr float cfC_BigJump = 3.0f;
    static constexpr float cf_BigJumpTimeLen = 1.5f;
    static constexpr float cfA_LeaveWalkInWalJumpX = -20.0f;
    static constexpr float cfB_LeaveWalkInWalJumpX = 10.0f;
    static constexpr float cfC_LeaveWalkInWalJumpX = 1.0f;
    static constexpr float cf_LeaveWalkInWalJumpTimeLenX = 0.15f;
    static constexpr float cfA_NearAttackStepIn = -1.0f;
    static constexpr float cfB_NearAttackStepIn = 60.0f;
    static constexpr float cfC_NearAttackStepIn = 0.0f;
    static constexpr float cf_NearAttStepInTimeLen = 0.3f;
    static constexpr float cf_NearAttResumeZAfterStepIn = 1.5f;
    static constexpr float cf_NearAttResumeGunAttackAfterStepIn = 1.5f;
    static constexpr float cfEnemyCouldBeAimedAfterBornTimeLen = 0.5f;
    static constexpr float cfDelayReturn2PoolTimeLen = 1.0f;
    static constexpr float cfMoveStartMinXValueABS = 0.001f;
    static constexpr float cfMiddleRunFloat = 0.0f;
    static constexpr float cfLefteRunFloat = -1.0f;
    static constexpr float cfRighteRunFloat = 1.0f;
    static constexpr std::int32_t ciCheckPassNearAttack0 = 0;
    static constexpr std::int32_t ciCheckPassNearAttack1 = 1;
    static constexpr std::int32_t ciCheckPassNearAttack2 = 2;
    static constexpr std::int32_t ciEnemyRangedWeaponIndex = 0;
    static constexpr std::int32_t ciEnemyNearWeaponIndex = 1;
    static constexpr const char* cStrPoolObjectFatherSectionName = "ObjectPoolsSection";

    // Tags.
    static constexpr const char* cStrTag_CheckerWalkingWall = "CheckerWalkingWall";
    static constexpr const char* cStrTag_CheckerGround = "CheckerGround";
    static constexpr const char* cStrTag_CheckerClimb = "CheckerClimb";
    static constexpr const char* cStrTag_CheckerBigJump = "CheckerBigJump";
    static constexpr const char* cStrTag_CheckerDownSlider = "CheckerDownSlider";
    static constexpr const char* cStrTag_CheckerUpSlider = "CheckerUpSlider";
    static constexpr const char* cStrTag_CheckerFallBelow = "CheckerFallBelow";
    static constexpr const char* cStrTag_SCheckerTimeScaleAddBy = "SCheckerTimeScaleAddBy";
    static constexpr const char* cStrTag_SCheckerTimeScaleSubBy = "SCheckerTimeScaleSubBy";
    static constexpr const char* cStrTag_SCheckerBeginnerGuide = "SCheckerBeginnerGuide";
    static constexpr const char* cStrTag_CheckerTrap = "CheckerTrap";
    static constexpr const char* cStrTag_Enemy = "Enemy";
    static constexpr const char* cStrTag_Wall = "Wall";
    static constexpr const char* cStrTag_MapRoot = "MapRoot";
    static constexpr const char* cStrTag_EnemyBornPoint = "EnemyBornPoint";
    static constexpr const char* cStrTag_MapTagPlayerBornPostion = "MapTagPlayerBornPostion";
    static constexpr const char* cStrTag_MapTagPartenHost = "MapTagPartenHost";
    static constexpr const char* cStrTag_AppSection = "AppSection";
    static constexpr const char* cStrTag_UISection = "UISection";
    static constexpr const char* cStrTag_Player = "Player";
    static constexpr const char* cStrTag_EnemyBodyTag = "EnemyBodyTag";
    static constexpr const char* cStrTag_ETPPool = "ETPPool";
    static constexpr const char* cStrTag_BTPlayerShell = "BTPlayerShell";
    static constexpr const char* cStrTag_BTPlayerBody = "BTPlayerBody";
    static constexpr const char* cStrTag_LeftWall = "LeftWall";
    static constexpr const char* cStrTag_RightWall = "RightWall";
    static constexpr const char* cStrTag_DroppedOnGroundItems = "DroppedOnGroundItems";
    static constexpr const char* cStrTag_BTBullet = "BTBullet";
    static constexpr const char* cStrTag_IronBlock = "IronBlock";

    // Layers. Their indices come from the content's layer table, not from here.
    static constexpr const char* cStrLayer_Checker = "Checker";
    static constexpr const char* cStrLayer_Obstacles = "Obstacles";
    static constexpr const char* cStrLayer_BulletTargets = "BulletTargets";
    static constexpr const char* cStrLayer_BulletTargetPlayer = "BulletTargetPlayer";
    static constexpr const char* cStrLayer_Default = "Default";
    static constexpr const char* cStrLayer_Bullet = "Bullet";
    static constexpr const char* cStrLayer_Player = "Player";
    static constexpr const char* cStrLayer_Enemy = "Enemy";
    static constexpr const char* cStrLayer_SpecialCharacter = "SpecialCharacter";
    static constexpr const char* cStrLayer_SceneStuff = "SceneStuff";
    static constexpr const char* cStrLayer_HelpChecker = "HelpChecker";
    static constexpr const char* cStrLayer_TopShow = "TopShow";
    static constexpr const char* cStrLayer_SChecker = "SChecker";

    // Animation parameters and their values.
    static constexpr const char* cStrParemeterInAnimator_fRunInWallBlend = "fRunInWallBlend";
    static constexpr float cfParemeterInAnimator_fRunInWallBlend_L = 0.0f;
    static constexpr float cfParemeterInAnimator_fRunInWallBlend_R = 1.0f;
    static constexpr const char* cStrParemeterInAnimator_fSlashRoll = "fSlashRoll";
    static constexpr float cfParemeterInAnimator_fSlashRoll_L = 0.0f;
    static constexpr float cfParemeterInAnimator_fSlashRoll_R = 1.0f;
    static constexpr const char* cStrParemeterInAnimator_fRunBlend = "fRunBlend";
    static constexpr float cfParemeterInAnimator_fRunBlend_L = -1.0f;
    static constexpr float cfParemeterInAnimator_fRunBlend_M = 0.5f;
    static constexpr float cfParemeterInAnimator_fRunBlend_R = 1.0f;
    static constexpr const char* cstrParemeterInAnimator_fNearAttackBlend = "fNearAttackBlend";
    static constexpr float cfParemeterInAnimator_fNearAttackBlend_0 = 0.0f;
    static constexpr float cfParemeterInAnimator_fNearAttackBlend_1 = 0.5f;
    static constexpr float cfParemeterInAnimator_fNearAttackBlend_2 = 1.0f;
    static constexpr const char* cStrParemeterfPauseXMove = "fPauseXMove";
    static constexpr const char* cStrParemeterfUpBlendTreeForNearAttack = "fUpBlendTreeForNearAttack";
    static constexpr float cStrParemeterfUpBlendTreeForNearAttack_Normal = 0.0f;
    static constexpr float cStrParemeterfUpBlendTreeForNearAttack_BulletTime = 0.5f;
    static constexpr float cStrParemeterfUpBlendTreeForNearAttack_FeverTime = 1.0f;
    static constexpr const char* cStr_PreStartOver = "PreStartOver";
    static constexpr const char* cStr_UpdatingOver = "UpdatingOver";
    static constexpr const char* cStrENEMY_ANIMATORCONTROLLER_TYPE_ShowTime = "RC_ShowTime";
    static constexpr const char* cStrENEMY_ANIMATORCONTROLLER_TYPE_Near = "RC_Near";
    static constexpr const char* cStrENEMY_ANIMATORCONTROLLER_TYPE_Ranged = "RC_Ranged";
    static constexpr const char* cStrENEMY_ANIMATORCONTROLLER_TYPE_Angry = "RC_Angry";
    static constexpr const char* cStrENEMY_STATE_TYPE_E_IDLE = "E_IDLE";
    static constexpr const char* cStrENEMY_STATE_TYPE_E_ATTACK = "E_ATTACK";
    static constexpr const char* cStrENEMY_STATE_TYPE_E_MOVE = "E_MOVE";
    static constexpr const char* cStrENEMY_STATE_TYPE_E_DEATH = "E_DEATH";
    static constexpr const char* cStrENEMY_STATE_TYPE_E_HIDE = "E_HIDE";
    static constexpr const char* cStrENEMY_STATE_TYPE_E_SHOW = "E_SHOW";
    static constexpr const char* cStrENEMY_STATE_TYPE_E_ATTACK_PAUSE = "E_ATTACK_PAUSE";
    static constexpr const char* cStrENEMY_STATE_TYPE_E_SHOW_WAIT = "E_SHOW_WAIT";

    // ---- Tuning values (the scene may set others) ---------------------------------------------
    // Save and world.
    static constexpr std::int32_t ciDefaultGameCurrentVerison = 2031;
    std::int32_t ciGameCurrentVerison = ciDefaultGameCurrentVerison;  // stamped into every save, compared on upgrade
    float fDistanceCheckForLRMove2OffGround = 2.0f;
    float fYOfTheBiggestOfTheWorld = 9999.0f;
    float fRendererCloseOpenDistanceFromTransformAssistantForMapUnit = 100.0f;
    // Main-character motion curves A*s^2 + B*s + C.
    float cfA_StepEmptyJump = -32.0f;
    float cfB_StepEmptyJump = 20.0f;
    float cfC_StepEmptyJump = 3.0f;
    float cf_StepEmptyJumpTimeLen = 0.62f;
    float cf_EmptyJumpZSpeedAdd = 0.333f;
    float cfA_ClimbMoveJump = -50.0f;
    float cfB_ClimbMoveJump = 20.0f;
    float cfC_ClimbMoveJump = 5.0f;
    float cf_ClimbMoveTimeLen = 0.225f;
    float cfA_LeaveWalkInWalJump = -70.0f;
    float cfB_LeaveWalkInWalJump = 35.0f;
    float cfC_LeaveWalkInWalJump = 10.0f;
    float cf_LeaveWalkInWalJumpTimeLen = 0.28f;
    float cf_LeaveWallJumpZSpeedAdd = 0.333f;
    float cfA_SlashRoll = 0.0f;
    float cfB_SlashRoll = 20.0f;
    float cfC_SlashRoll = 0.0f;
    float cf_SlashTimeLen = 0.25f;
    // Bullet time.
    float cfBulletTimeBaseDltBy = 0.15f;
    float cfPostionChangerDltBy = 0.15f;
    float cfSpeedChangerDltBy = 0.15f;
    float cfAnimationChangerDltBy = 0.15f;
    float cfSpeedBWhenBulletTimeNearAttack = 1.2f;
    float cfBulletTimeLen = 3.0f;
    // Combat feel.
    float fSlashAttackEffectMinTimePause = 0.1f;
    float fMaxSPValForPlayer = 100.0f;
    // Touch and joystick; the thresholds and slash values are overwritten from the save on load.
    float fClickHoldTimeLenMax = 0.7f;
    float fClickHoldTimeLenMin = 0.015f;
    float fAbsClickDistanceMax = 4.0f;
    float cfMoveXStartLeft = -0.05f;
    float cfMoveXStartRight = 0.05f;
    bool bJoyUseDynamicalSpeedRule = true;
    float fJoySpeedControler_B = 24.0f;
    float fJoySpeedControler_A = 0.0f;
    float fJoySpeedControler_C = 2.0f;
    bool bUseJoyControlerMask = false;
    float fUseDynamicJoyWidth = 700.0f;
    float cfSlashHoldTimeLenMax = 0.15f;
    float cfSlashHoldTimeLenMin = 0.035f;
    float cfSlashAbsDistancePixMin = 200.0f;
    float cfHoldSlashCountTimeSingleDrag = 0.2f;
    float cfSlashAbsDistancePixMinForHoldScreenCheck = 150.0f;
    float cfSlashAbsAngleForHoldSlash = 10.0f;
    float fClickCacheValidTimeLen = 1.0f;
    // Camera, copied into a new save record.
    float fCameraHight = 4.5f;
    float fCameraDistanceFromMainRole = 8.5f;
    float fCameraLookAtHeightOfPlayerFoot = 2.6f;
    float fCameraFOV = 40.0f;
    // Enemies.
    float fMinDistanceZAwayFromMainPlayer = 40.0f;
    float fMaxDistanceZAwayFromMainPlayer = 80.0f;
    float fEnemyTakePlaceRadiousBoxOfXZ = 2.0f;
    float fEnemyRebornZDistance = 9.0f;
    // Level-flow delays, seconds.
    float eWeaponsChooseDelay = 1.0f;
    float eClearComplateShowDelay = 1.0f;
    float eSingleLevelDelay = 2.0f;
    float eChapterFinishDelay = 1.0f;
    float eGameFinishDelay = 2.0f;
    // Damage bases and death animation.
    float fMainPlayernearHurtBaseVal = 50.0f;
    float fEnemyGetCloseHurtBaseVal = 50.0f;
    float fEnemyNearAttackBaseVal = 50.0f;
    float fEnemyRangeAttackBaseVal = 50.0f;
    float fDeathAniParemeter_default = 0.0f;
    float fDeathAniParemeter_RANGE = 0.0f;
    float fDeathAniParemeter_NEAR = 1.0f;
    float fDeathAniParemeter_FALL = 0.0f;
    float fDeathAniParemeter_BEHIND = 0.0f;
    // UI design aspect, width and height.
    engine::Vec2 kUIWidthHeightBaseSize{9.0f, 16.0f};

    SB_RECORD(PublicConst, ciGameCurrentVerison, fDistanceCheckForLRMove2OffGround, fYOfTheBiggestOfTheWorld,
              fRendererCloseOpenDistanceFromTransformAssistantForMapUnit, cfA_StepEmptyJump,
              cfB_StepEmptyJump, cfC_StepEmptyJump, cf_StepEmptyJumpTimeLen, cf_EmptyJumpZSpeedAdd,
              cfA_ClimbMoveJump, cfB_ClimbMoveJump, cfC_ClimbMoveJump, cf_ClimbMoveTimeLen,
              cfA_LeaveWalkInWalJump, cfB_LeaveWalkInWalJump, cfC_LeaveWalkInWalJump,
              cf_LeaveWalkInWalJumpTimeLen, cf_LeaveWallJumpZSpeedAdd, cfA_SlashRoll, cfB_SlashRoll,
              cfC_SlashRoll, cf_SlashTimeLen, cfBulletTimeBaseDltBy, cfPostionChangerDltBy,
              cfSpeedChangerDltBy, cfAnimationChangerDltBy, cfSpeedBWhenBulletTimeNearAttack, cfBulletTimeLen,
              fSlashAttackEffectMinTimePause, fMaxSPValForPlayer, fClickHoldTimeLenMax, fClickHoldTimeLenMin,
              fAbsClickDistanceMax, cfMoveXStartLeft, cfMoveXStartRight, bJoyUseDynamicalSpeedRule,
              fJoySpeedControler_B, fJoySpeedControler_A, fJoySpeedControler_C, bUseJoyControlerMask,
              fUseDynamicJoyWidth, cfSlashHoldTimeLenMax, cfSlashHoldTimeLenMin, cfSlashAbsDistancePixMin,
              cfHoldSlashCountTimeSingleDrag, cfSlashAbsDistancePixMinForHoldScreenCheck,
              cfSlashAbsAngleForHoldSlash, fClickCacheValidTimeLen, fCameraHight, fCameraDistanceFromMainRole,
              fCameraLookAtHeightOfPlayerFoot, fCameraFOV, fMinDistanceZAwayFromMainPlayer,
              fMaxDistanceZAwayFromMainPlayer, fEnemyTakePlaceRadiousBoxOfXZ, fEnemyRebornZDistance,
              eWeaponsChooseDelay, eClearComplateShowDelay, eSingleLevelDelay, eChapterFinishDelay,
              eGameFinishDelay, fMainPlayernearHurtBaseVal, fEnemyGetCloseHurtBaseVal,
              fEnemyNearAttackBaseVal, fEnemyRangeAttackBaseVal, fDeathAniParemeter_default,
              fDeathAniParemeter_RANGE, fDeathAniParemeter_NEAR, fDeathAniParemeter_FALL,
              fDeathAniParemeter_BEHIND, kUIWidthHeightBaseSize)

    // ---- Instance and operations --------------------------------------------------------------
    // The component; cleared when it goes.
    static inline PublicConst* kInstance = nullptr;

    static engine::Vec2 ReferenceResolution() {
        return {static_cast<float>(ciReferenceScreenWidth), static_cast<float>(ciReferenceScreenHeight)};
    }
    float UIWidthDivHeightBase() const;
    float UIHeightDivWidthBase() const;
    // The screen ratios of the current screen (engine::Screen), and of a screen of a given size in pixels.
    static float CurrentScreenWidthDivHeight();
    static float CurrentScreenHeightDivWidth();
    float CurrentWHDivBaseWH() const;
    float CurrentHWDivBaseHW() const;
    static float CurrentScreenWidthDivHeight(engine::Vec2 screenPixels);
    static float CurrentScreenHeightDivWidth(engine::Vec2 screenPixels);
    float CurrentWHDivBaseWH(engine::Vec2 screenPixels) const;
    float CurrentHWDivBaseHW(engine::Vec2 screenPixels) const;

    void SetMoveXParemeter(float _fMoveXStartLeft, float _fMoveXStartRight);
    void OnSetSlashParemeter(float _fSlashHoldTimeLenMax, float _fSlashHoldTimeLenMin,
                             float _fSlashAbsDistancePixMin, float _fHoldSlashCountTimeSingleDrag,
                             float _fSlashAbsDistancePixMinForHoldScreenCheck,
                             float _fSlashAbsAngleForHoldSlash);
    void SetClickHoleParamter(float _clickHoldTimeLenMax, float _clickHoldTimeLenMin,
                              float _absClickDistanceMax);

    ~PublicConst() override;

protected:
    void Awake() override;
    // Registers the handlers of the tuning payloads.
    void Start() override;
    void OnDestroy() override;
};
