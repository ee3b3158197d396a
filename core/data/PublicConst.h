// Game-wide tuning values, the fixed constants, the tag, layer and animation-parameter names, and the
// game-wide enumerations. One scene component, reached through kInstance; the scene may override the
// instance values, the tuning panels change some of them at run time.
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

#include <cstdint>

// The event base holds the handlers that Start registers, and PublicConstTypes lets other code
// write the enumerations as PublicConst::ENEMY_BORN_TYPE and the like. The static constants can be
// used at any time without an instance. The tuning values need kInstance, which is null before
// Awake and again after the component goes, so code that may run outside that span must check the
// pointer first.
class PublicConst : public EventIDDestroierAndRecorder, public PublicConstTypes {
public:
    // ---- Constants ----------------------------------------------------------------------------
    static constexpr std::int32_t ciFrameRate = 60;
    // Width and height together give the shape 1080 / 1920 = 0.5625, the same as the default 9 by
    // 16 of kUIWidthHeightBaseSize. Change both places together, or CurrentWHDivBaseWH no longer
    // gives 1 on a screen of the reference size.
    static constexpr std::int32_t ciReferenceScreenWidth = 1080;
    static constexpr std::int32_t ciReferenceScreenHeight = 1920;
    static constexpr float cfSafeDistanceFromWall = 0.5f;
    static constexpr std::int32_t ci100 = 100;
    static constexpr std::int32_t ci10000 = 10000;
    // Fixed at compile time, unlike the tuning curves further down, so neither the scene nor an
    // event can change it. Read in the same form, A*s^2 + B*s + C, these values give 3 at s = 0, a
    // peak of about 44 near s = 0.97, and 31.5 at s = 1.5.
    static constexpr float cfA_BigJump = -44.0f;
    static constexpr float cfB_BigJump = 85.0f;
    static constexpr float cfC_BigJump = 3.0f;
    static constexpr float cf_BigJumpTimeLen = 1.5f;
    // A separate set from the tunable cfA_LeaveWalkInWalJump group, told apart by the trailing X.
    // In the same form it gives 1 at s = 0 and -0.45 + 1.5 + 1 = 2.05 at s = 0.15.
    static constexpr float cfA_LeaveWalkInWalJumpX = -20.0f;
    static constexpr float cfB_LeaveWalkInWalJumpX = 10.0f;
    static constexpr float cfC_LeaveWalkInWalJumpX = 1.0f;
    static constexpr float cf_LeaveWalkInWalJumpTimeLenX = 0.15f;
    // Nearly a straight line, because A is small beside B: at s = 0.3 the form gives -0.09 + 18 +
    // 0 = 17.91.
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
    // Left and right lie at equal distances on either side of the middle value 0, so negating one
    // gives the other.
    static constexpr float cfLefteRunFloat = -1.0f;
    static constexpr float cfRighteRunFloat = 1.0f;
    static constexpr std::int32_t ciCheckPassNearAttack0 = 0;
    static constexpr std::int32_t ciCheckPassNearAttack1 = 1;
    static constexpr std::int32_t ciCheckPassNearAttack2 = 2;
    // Used as an index, so the numbers have to agree with the order of the weapons they pick from:
    // ranged first, near second.
    static constexpr std::int32_t ciEnemyRangedWeaponIndex = 0;
    static constexpr std::int32_t ciEnemyNearWeaponIndex = 1;
    static constexpr const char* cStrPoolObjectFatherSectionName = "ObjectPoolsSection";

    // Tags.
    static constexpr const char* cStrTag_CheckerWalkingWall = "CheckerWalkingWall";
    // Tags are matched by their text, so each string has to equal the tag in the content letter
    // for letter. Renaming the constant is harmless to that match; editing the string is not.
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
    // The spelling inside the quotes is part of the tag. Correcting it here alone would stop it
    // from matching content that carries the same spelling.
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
    // Layer names are a separate set from the tags above, even where the text is the same:
    // "Player" and "Enemy" occur in both. Use the cStrLayer_ constant for a layer so that a later
    // change to one set does not alter the other.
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
    // Left is 0 and right is 1 for this parameter and for fSlashRoll, but fRunBlend has left at
    // -1. Take the value from the group of the parameter being set.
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
    // The value is half the suffix: 0 gives 0, 1 gives 0.5 and 2 gives 1. A further attack would
    // not fit between 0 and 1 at this spacing.
    static constexpr float cfParemeterInAnimator_fNearAttackBlend_0 = 0.0f;
    static constexpr float cfParemeterInAnimator_fNearAttackBlend_1 = 0.5f;
    static constexpr float cfParemeterInAnimator_fNearAttackBlend_2 = 1.0f;
    static constexpr const char* cStrParemeterfPauseXMove = "fPauseXMove";
    static constexpr const char* cStrParemeterfUpBlendTreeForNearAttack = "fUpBlendTreeForNearAttack";
    // Despite the cStr prefix, this and the next two are numbers: the values to give the parameter
    // fUpBlendTreeForNearAttack, in steps of 0.5.
    static constexpr float cStrParemeterfUpBlendTreeForNearAttack_Normal = 0.0f;
    static constexpr float cStrParemeterfUpBlendTreeForNearAttack_BulletTime = 0.5f;
    static constexpr float cStrParemeterfUpBlendTreeForNearAttack_FeverTime = 1.0f;
    static constexpr const char* cStr_PreStartOver = "PreStartOver";
    static constexpr const char* cStr_UpdatingOver = "UpdatingOver";
    static constexpr const char* cStrENEMY_ANIMATORCONTROLLER_TYPE_ShowTime = "RC_ShowTime";
    static constexpr const char* cStrENEMY_ANIMATORCONTROLLER_TYPE_Near = "RC_Near";
    static constexpr const char* cStrENEMY_ANIMATORCONTROLLER_TYPE_Ranged = "RC_Ranged";
    static constexpr const char* cStrENEMY_ANIMATORCONTROLLER_TYPE_Angry = "RC_Angry";
    // The strings keep the E_ prefix, so the text after ENEMY_STATE_TYPE_ in the constant's name
    // is the whole parameter text.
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
    // Starts from the compile-time default, but the scene may set another number. Read this field
    // and not ciDefaultGameCurrentVerison when the running game's version is wanted.
    std::int32_t ciGameCurrentVerison =
        ciDefaultGameCurrentVerison;  // stamped into every save, compared on upgrade
    float fDistanceCheckForLRMove2OffGround = 2.0f;
    float fYOfTheBiggestOfTheWorld = 9999.0f;
    float fRendererCloseOpenDistanceFromTransformAssistantForMapUnit = 100.0f;
    // Main-character motion curves A*s^2 + B*s + C.
    float cfA_StepEmptyJump = -32.0f;
    // With A = -32 and C = 3 the curve starts at 3, peaks at 6.125 at s = 0.3125 and is back near
    // 3.1 at s = 0.62. Changing the length alone therefore moves the end point away from the
    // start. MainPlayerEmptyJumpParChanged replaces A, B, C and the length together.
    float cfB_StepEmptyJump = 20.0f;
    float cfC_StepEmptyJump = 3.0f;
    float cf_StepEmptyJumpTimeLen = 0.62f;
    float cf_EmptyJumpZSpeedAdd = 0.333f;
    float cfA_ClimbMoveJump = -50.0f;
    // The curve runs from 5 at s = 0 to a peak of 7 at s = 0.2, and stands at about 6.97 at s =
    // 0.225, so its length ends just past the peak.
    float cfB_ClimbMoveJump = 20.0f;
    float cfC_ClimbMoveJump = 5.0f;
    float cf_ClimbMoveTimeLen = 0.225f;
    float cfA_LeaveWalkInWalJump = -70.0f;
    // Starts at 10, peaks at 14.375 at s = 0.25 and is about 14.31 at s = 0.28, again just past
    // the peak.
    float cfB_LeaveWalkInWalJump = 35.0f;
    float cfC_LeaveWalkInWalJump = 10.0f;
    float cf_LeaveWalkInWalJumpTimeLen = 0.28f;
    float cf_LeaveWallJumpZSpeedAdd = 0.333f;
    float cfA_SlashRoll = 0.0f;
    // With A and C at 0 the curve is a straight line: 20 * 0.25 = 5 at the end of the slash.
    // MainPlayerSlashMoveParChanged replaces all four values, so an event with a non-zero A bends
    // it.
    float cfB_SlashRoll = 20.0f;
    float cfC_SlashRoll = 0.0f;
    float cf_SlashTimeLen = 0.25f;
    // Bullet time.
    float cfBulletTimeBaseDltBy = 0.15f;
    // The four DltBy values are equal by default but independent; changing the base leaves the
    // position, speed and animation values as they are.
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
    // Lower end of the range that fClickHoldTimeLenMax closes, so keep it the smaller of the two.
    // SetClickHoleParamter writes both, and the distance limit, in one go.
    float fClickHoldTimeLenMin = 0.015f;
    float fAbsClickDistanceMax = 4.0f;
    // Left is the negative side and right the positive one; keep left below right.
    // E_MainPlayerXJoyAddjustment and a finished load both replace the pair through
    // SetMoveXParemeter.
    float cfMoveXStartLeft = -0.05f;
    float cfMoveXStartRight = 0.05f;
    bool bJoyUseDynamicalSpeedRule = true;
    // Declared in the order B, A, C, so do not rely on position when filling these; the
    // E_JoyDynamicalSpeedDebug handler assigns them by name.
    float fJoySpeedControler_B = 24.0f;
    float fJoySpeedControler_A = 0.0f;
    float fJoySpeedControler_C = 2.0f;
    // Switch and width belong together: one event sets both, and JoystickTuningTarget::SetJoyMask
    // takes the same two values.
    bool bUseJoyControlerMask = false;
    float fUseDynamicJoyWidth = 700.0f;
    float cfSlashHoldTimeLenMax = 0.15f;
    // With the maximum of 0.15 this spans 0.035 to 0.15 seconds, about 2 to 9 frames at
    // ciFrameRate. Raising the minimum near the maximum would leave hardly any frame in between.
    float cfSlashHoldTimeLenMin = 0.035f;
    float cfSlashAbsDistancePixMin = 200.0f;
    float cfHoldSlashCountTimeSingleDrag = 0.2f;
    // Counted in pixels, like the 200 of cfSlashAbsDistancePixMin, so the same value is a larger
    // share of a narrow screen: 150 is about 14 percent of 1080 but 21 percent of 720.
    float cfSlashAbsDistancePixMinForHoldScreenCheck = 150.0f;
    float cfSlashAbsAngleForHoldSlash = 10.0f;
    // Not among the values that the handlers of this class replace, so neither a load nor a tuning
    // event handled here changes it.
    float fClickCacheValidTimeLen = 1.0f;
    // Camera, copied into a new save record.
    float fCameraHight = 4.5f;
    // As a new save record gets its own copy, a changed default reaches the records made after the
    // change, not the copies already taken.
    float fCameraDistanceFromMainRole = 8.5f;
    float fCameraLookAtHeightOfPlayerFoot = 2.6f;
    float fCameraFOV = 40.0f;
    // Enemies.
    float fMinDistanceZAwayFromMainPlayer = 40.0f;
    // Upper end of the Z distance range that starts at 40; keep it above
    // fMinDistanceZAwayFromMainPlayer or the range is empty.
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
    // The four damage bases share the value 50 but are separate fields, so each kind of damage can
    // be scaled without touching the others.
    float fEnemyGetCloseHurtBaseVal = 50.0f;
    float fEnemyNearAttackBaseVal = 50.0f;
    float fEnemyRangeAttackBaseVal = 50.0f;
    float fDeathAniParemeter_default = 0.0f;
    float fDeathAniParemeter_RANGE = 0.0f;
    // The only one of the five that is not 0 by default. Until the scene sets others, a near kill
    // alone gives a different parameter value, and range, fall and behind give the same one as the
    // default.
    float fDeathAniParemeter_NEAR = 1.0f;
    float fDeathAniParemeter_FALL = 0.0f;
    float fDeathAniParemeter_BEHIND = 0.0f;
    // UI design aspect, width and height.
    engine::Vec2 kUIWidthHeightBaseSize{9.0f, 16.0f};

    // Names the instance values open to the scene. A new tuning field has to be added here as
    // well, or it keeps its default from the class. The static constants and kInstance are left
    // out, since they belong to the class and not to one component.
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

    // The two integer constants as floats, in the form in which the screen ratio functions take a
    // size: passed to CurrentScreenWidthDivHeight it gives about 0.5625.
    static engine::Vec2 ReferenceResolution() {
        return {static_cast<float>(ciReferenceScreenWidth), static_cast<float>(ciReferenceScreenHeight)};
    }
    // Depends on kUIWidthHeightBaseSize, which the scene may change, so it needs an instance and
    // is not a constant.
    float UIWidthDivHeightBase() const;
    float UIHeightDivWidthBase() const;
    // The screen ratios of the current screen (engine::Screen), and of a screen of a given size in pixels.
    static float CurrentScreenWidthDivHeight();
    static float CurrentScreenHeightDivWidth();
    // Compares the screen with the design shape, hence not static, while the plain screen ratios
    // are. About 1 means the same shape, whatever the resolution: 720 by 1280 and 1080 by 1920
    // give the same result.
    float CurrentWHDivBaseWH() const;
    float CurrentHWDivBaseHW() const;
    // Works from the given size alone and does not ask engine::Screen, so it also serves for a
    // size other than the current one.
    static float CurrentScreenWidthDivHeight(engine::Vec2 screenPixels);
    static float CurrentScreenHeightDivWidth(engine::Vec2 screenPixels);
    float CurrentWHDivBaseWH(engine::Vec2 screenPixels) const;
    float CurrentHWDivBaseHW(engine::Vec2 screenPixels) const;

    // Left comes first, then right. The new values apply from the next read of the fields; nothing
    // is written to the save here.
    void SetMoveXParemeter(float _fMoveXStartLeft, float _fMoveXStartRight);
    void OnSetSlashParemeter(float _fSlashHoldTimeLenMax, float _fSlashHoldTimeLenMin,
                             float _fSlashAbsDistancePixMin, float _fHoldSlashCountTimeSingleDrag,
                             float _fSlashAbsDistancePixMinForHoldScreenCheck,
                             float _fSlashAbsAngleForHoldSlash);
    // The longest hold comes before the shortest, as in OnSetSlashParemeter, and the distance
    // comes last.
    void SetClickHoleParamter(float _clickHoldTimeLenMax, float _clickHoldTimeLenMin,
                              float _absClickDistanceMax);

    // Clears kInstance only if it still points to this component, which also covers an object that
    // goes without OnDestroy.
    ~PublicConst() override;

protected:
    // Takes over kInstance even if another component holds it, so the last one to wake is the one
    // that readers see.
    void Awake() override;
    // Registers the handlers of the tuning payloads.
    void Start() override;
    // Lets the event base finish first, then clears kInstance if it is still this component. An
    // override in a derived class has to call this one, or both steps are skipped.
    void OnDestroy() override;
};
