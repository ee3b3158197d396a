// Event payloads of the application shell: start-up, save and settings, scene switching and the level
// map, music and sound, input keys and joystick, the camera, and the tuning panels.
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "core/events/EventDefineMacros.h"
#include "core/events/IEvent.h"
#include "engine/math/Math.h"

#include <any>
#include <cstdint>
#include <string>

namespace EventDefine {

// Application, save and settings.
SB_EVENT_EMPTY(E_LoadDataFinished)
SB_EVENT_EMPTY(E_SaveDataFinished)
SB_EVENT_EMPTY(E_UpdateGameFinished)
SB_EVENT(E_GamePauseResume, (bool, bPause))
SB_EVENT(E_PhoneShake, (PublicConstTypes::PHONE_SHAKE_TYPE, type))
SB_EVENT(E_DeviceMassageInfo, (std::string, DeviceMassage))
SB_EVENT(E_BaseObjectOnReturn2Pool, (std::int32_t, iSID))
SB_EVENT_EMPTY(E_OnRetrunFromCHAFinished)

// Scenes and level map.
SB_EVENT(E_BeforeCallLoadGameLevel, (std::int32_t, iTargetSceneIndex))
SB_EVENT(E_StartedLoadGameLevel, (std::int32_t, iSceneIndex))
SB_EVENT(E_LoadedGameLevelSuccessful, (std::int32_t, iSceneIndex))
SB_EVENT(E_UnLoadedGameLevelSuccessful, (std::int32_t, iSceneIndex))
SB_EVENT_EMPTY(E_OpenLevelSelectUI)
SB_EVENT(E_AnnounceLevelMapResBeforeFight, (std::string, kMapPatternPrefabName),
         (std::string, kMapBGPrefabName), (float, fDltZ))
SB_EVENT_EMPTY(E_InitedLevelMapRes)
SB_EVENT_EMPTY(E_InitedLevelMapLogicManagementInfo)
SB_EVENT_EMPTY(E_PatternCreated_1)
SB_EVENT(E_PatternInvalid, (std::int32_t, iMySID))

// Audio.
// Senders name the clip, then the stop flag, then the delay.
struct E_StartMusicPlay final : IEvent {
    // The constructor is written by hand because its argument order differs from the field order.
    // A call with ("theme", true, 1.5f) sets bStopAllFirst to true and fDelay to 1.5. The plain
    // creation form would take the delay second, and since bool and float convert into each other
    // the same call would still compile, storing a delay of 1.0 and turning 1.5 into true. Keep
    // this constructor and its callers in step when fields are added or moved.
    SB_EVENT_FIELDS(E_StartMusicPlay, (std::string, kBGM), (float, fDelay), (bool, bStopAllFirst))
    explicit E_StartMusicPlay(std::string _kBGM, bool _bStopAllFirst, float _fDelay)
        : kBGM(std::move(_kBGM)), fDelay(_fDelay), bStopAllFirst(_bStopAllFirst) {}
};
// The name is taken by value and moved into the field, so the payload owns its text and the
// sender's string may go away after creation. The constructor is explicit: a bare string does not
// turn into this payload by itself, the sender has to name the type.
SB_EVENT(E_StopMusicPlay, (std::string, kBGM))
SB_EVENT(E_ChangeMusicSpeed, (float, fNewSpeed), (bool, bOnlyChangePlaying))
SB_EVENT(E_PlaySingleSoundEffect, (std::string, kName), (engine::Vec3, kWorldDstPostion),
         (float, fPointedVolume), (float, fLength2Delete))
SB_EVENT_EMPTY(E_PlayEndMusic)

// Input keys and joystick.
SB_EVENT(E_JoyClicked, (engine::Vec2, kScreenPos))
SB_EVENT(E_JoySlashScreen, (engine::Vec2, kDltPostion))
SB_EVENT_EMPTY(E_StartKeyTriggered)
SB_EVENT_EMPTY(E_PauseKeyTriggered)

// Camera.
SB_EVENT(E_Shake, (PublicConstTypes::CAMERA_SHAKE_TYPE, type), (bool, ImmediatelyTriggered))
SB_EVENT(E_CameraAdjustment, (float, hight), (float, distance), (float, fLookAtHeightOfPlayer), (float, fov))
SB_EVENT(E_MainCamareMoveEvent, (std::int32_t, moveMode), (bool, isSmooth), (bool, enter))

// Tuning panels: each fires all of its current values on every step.
SB_EVENT(E_MainPlayerXJoyAddjustment, (float, fMoveXStartLeft), (float, fMoveXStartRight))
SB_EVENT(E_SlashScreenParemeterAddjustment, (float, fSlashHoldTimeLenMax), (float, fSlashHoldTimeLenMin),
         (float, fSlashAbsDistancePixMin), (float, fHoldSlashCountTimeSingleDrag),
         (float, fSlashAbsDistancePixMinForHoldScreenCheck), (float, fSlashAbsAngleForHoldSlash))
SB_EVENT(E_ClickHoldParamterAdjustEvent, (float, fClickHoldTimeLenMax), (float, fClickHoldTimeLenMin),
         (float, fAbsClickDistanceMax))
SB_EVENT(E_JoyDynamicalSpeedDebug, (bool, bUse), (float, fA), (float, fB), (float, fC), (bool, bUseMask),
         (float, fWidth))
SB_EVENT(E_MainRoleAimScallAdjustEvent, (bool, bRenderAimRange), (float, fRLongForAutoAim_2),
         (float, fRShortForAutoAim_2), (float, fEureAngleHalfOfXZ), (float, fEureAngleHalfOfYZ),
         (float, fZDltForAimCheckAdd2PlayerPostion))
SB_EVENT(E_MainRoleMoveSpeedAdjustEvent, (float, mySpeedControlZ), (float, mySpeedControlX))
SB_EVENT(E_MainRoleBulletParameterAdjustEvent, (float, autoShootSpeed), (float, bulletRealSpeed),
         (std::int32_t, bulletCreateNum), (float, bulletCreateInterval), (float, bulletHurtMin),
         (float, bulletHurtMax))
SB_EVENT(E_MainRoleBulletTimeColliderAdjustEvent, (float, colliderX), (float, colliderY), (float, colliderZ))

struct E_GM_MainPlayerHPEvent final : IEvent {
    // Declared before the fields because kChoice uses it as its type, which is why this payload is
    // a written-out struct around SB_EVENT_BODY instead of a single SB_EVENT line. Creation takes
    // both arguments for every choice, so a sender with no value to give passes an empty std::any.
    enum class GM_MAIN_HP_CHOICE : std::int32_t {
        // std::any remembers the exact type put into it. A stored true reads back with
        // std::any_cast<bool>, while a stored integer 1 would make the same cast throw
        // std::bad_any_cast, so the sender has to pass a real bool.
        GM_MAIN_HP_CHOICE_LOCK_HP = 0,  // kChoiceValue holds a bool: lock or unlock
        GM_MAIN_HP_CHOICE_RESET_HP = 1,
        GM_MAIN_HP_KILL = 2,
    };
    // kChoiceValue is empty when the choice needs no value.
    SB_EVENT_BODY(E_GM_MainPlayerHPEvent, (GM_MAIN_HP_CHOICE, kChoice), (std::any, kChoiceValue))
};
// This record and the ones below store their numbers exactly as passed. Fields of one type are
// told apart by position alone: MainPlayerXMapMoveChanged(1, 2, 3, 4, 5) gives X = 1, Y = 2, Z =
// 3, I = 4 and J = 5. Reordering the fields therefore changes the meaning of existing calls
// without a compile error.
SB_EVENT(E_EnemyScaleAdjustEvent, (float, scaling))
SB_EVENT(MainPlayerSlashMoveParChanged, (float, fA_SlashRoll), (float, fB_SlashRoll), (float, fC_SlashRoll),
         (float, f_SlashTimeLen))
SB_EVENT(MainPlayerEmptyJumpParChanged, (float, fA_StepEmptyJump), (float, fB_StepEmptyJump),
         (float, fC_StepEmptyJump), (float, f_StepEmptyJumpTimeLen))
SB_EVENT(MainPlayerXMapMoveChanged, (float, X), (float, Y), (float, Z), (float, I), (float, J))

}  // namespace EventDefine
