// Event payloads of the main character, its weapons and skills, and the combat objects: bullets, bombs,
// scene obstacles, drops and melee hits. Actors travel as weak handles; shared lists and records as
// shared pointers, so every handler of one firing sees the same object.
#pragma once

#include "core/data/types/DropItemBase.h"
#include "core/data/types/PublicConstTypes.h"
#include "core/data/types/cBombRunningVisualObj.h"
#include "core/events/EventActorsFwd.h"
#include "core/events/EventDefineMacros.h"
#include "core/events/IEvent.h"
#include "core/foundation/util/PublicLibTuples.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

// This class and the next serve below purely as template arguments of engine::Ref, so a
// declaration is enough. Code that calls into the actor behind a handle has to include the full
// class itself.
class GunBase;
class BaseObject;

namespace EventDefine {

// One bomb of a group: configuration id, position, source, delay in seconds.
using GroupBombUnit = PublicLib::Quadra<std::int32_t, engine::Vec3, std::any, float>;

// Main character, weapons and skills.
SB_EVENT_EMPTY(E_MainPlayerEnterSceneLoaded)
SB_EVENT(E_MainPlayerHPChanged, (float, fCurrentPer), (float, fCurrntHp), (float, fHpMax), (bool, fReplay))
SB_EVENT(E_MainPlayerDie, (bool, bMainPlayerDie))
SB_EVENT(E_MainPlayerStopOrResume, (bool, bStop))
SB_EVENT(E_ShowWeapon, (bool, bShowGun), (bool, bShowSword))
SB_EVENT(E_CloseCombatTriggered, (bool, bEnter))
SB_EVENT(E_BulletTimeTriggered, (bool, bEnter))
SB_EVENT_EMPTY(E_ForceTriggerBulletTime)
SB_EVENT_EMPTY(E_Check2EnterFeverTime)
SB_EVENT(E_MainEnterExitFeverTime, (bool, bEnter))
// Senders give the block energy first.
struct E_UIMainRoleEnergyChangeEvent final : IEvent {
    // The hand-written constructor maps its arguments to fields in another order: (12.5f, true,
    // false) stores fSingleBlockUseSP = 12.5, bUsed = true and inBulletTime = false. With the
    // plain form the same call would compile through implicit conversion and store bUsed = true
    // and an energy of 1.0.
    SB_EVENT_FIELDS(E_UIMainRoleEnergyChangeEvent, (bool, bUsed), (float, fSingleBlockUseSP),
                    (bool, inBulletTime))
    explicit E_UIMainRoleEnergyChangeEvent(float _fSingleBlockUseSP, bool _bUsed, bool _inBulletTime)
        : bUsed(_bUsed), fSingleBlockUseSP(_fSingleBlockUseSP), inBulletTime(_inBulletTime) {}
};
// The maximum comes before the current value here, while E_MainPlayerHPChanged puts the current
// value before the maximum. Both are floats, so the compiler does not notice a swap.
SB_EVENT(E_MainRoleSkillChoose_SPMax_Up, (float, MaxSP), (float, CurrentSP))
SB_EVENT(E_AddjustMainPlayerNearAttackScallBy, (float, fAddjustValDlt), (bool, bReset))
// Experience is kept 64-bit; senders hand it over as a 32-bit value.
struct E_LevelUpInStage final : IEvent {
    // The 32-bit argument is widened in the initialiser, which keeps its value and sign. The field
    // could hold more, but what can pass through this constructor ends at 2,147,483,647.
    SB_EVENT_FIELDS(E_LevelUpInStage, (std::int64_t, lExpCurrent), (std::int32_t, iCurrentLevel))
    explicit E_LevelUpInStage(std::int32_t _lExpCurrent, std::int32_t _iCurrentLevel)
        : lExpCurrent(_lExpCurrent), iCurrentLevel(_iCurrentLevel) {}
};
// A float despite its l prefix, unlike the integer lExpCurrent of E_LevelUpInStage, so fractions
// survive.
SB_EVENT(E_UIHUDNoticeExpEvent, (float, lExpPer))
SB_EVENT(E_MainRoleSkillChooseEvent, (PublicConstTypes::SKILL_ROGUE_TYPE, skillType))
SB_EVENT(E_SelectPowerUp, (std::int32_t, iChoice))
SB_EVENT(E_SelectPowerUpInCkeakStartLevel, (bool, contineSelectPower))
SB_EVENT(E_MainPlayerStartSelectWeapon, (std::int32_t, iWeaponIniID))
SB_EVENT(E_MainPlayerChangeMainWeapon, (std::int32_t, iWeaponIniID))
SB_EVENT(E_MainPlayerLevelUpWeapon, (std::int32_t, iCurrentWeaponLevel))
SB_EVENT_EMPTY(E_PairWeaponSelectEvent)
// Carries its own copy of the ids, or no list at all when none are given.
struct E_ActivateAssistantGuns final : IEvent {
    // The plain creation form would ask the sender for a ready-made shared pointer. The separate
    // constructor takes a span instead, so a vector or array can be passed directly and the
    // allocation stays in one place. The field starts as null and stays null for an empty span,
    // which makes a null test part of reading it.
    SB_EVENT_FIELDS(E_ActivateAssistantGuns,
                    (std::shared_ptr<std::vector<std::int32_t>>, kNeedActivateAssistantGunIniIDs))
    explicit E_ActivateAssistantGuns(std::span<const std::int32_t> _kNeedActivateAssistantGunIniIDs);
};
// Carries a single id by value, so there is no list to allocate and, unlike the payload above, no
// null case for the handler.
SB_EVENT(E_ActivateSingleAssistantGun, (std::int32_t, iGunID))
SB_EVENT(E_GunShoot, (engine::Ref<GunBase>, kSrcGun))
SB_EVENT(E_MainPlayerOnPickReplyItem, (MAIN_BASE_PROP, propType))
SB_EVENT(E_MainPlayerRecoverHP, (float, fPerRecover))
SB_EVENT(E_MainPlayerAddATK, (float, fPerAdd))
SB_EVENT_EMPTY(E_UIWeaponSelectEvent)

// Combat objects.
SB_EVENT(E_BulletHitTarget, (engine::Ref<BulletsBase>, kSrcBullet), (std::int32_t, iTargetBaseObjLocalSID))
SB_EVENT(E_BulletHitObstacles, (engine::Ref<BulletsBase>, kSrcBullet), (engine::RaycastHit, kTargetHit))
SB_EVENT(E_AnnounceTargetsBeBombed, (std::shared_ptr<cBombRunningVisualObj>, kBomber))
SB_EVENT(E_CreateGroupBomb, (std::shared_ptr<std::vector<GroupBombUnit>>, kAllBomb))
SB_EVENT(E_CreateSingleBomb, (std::int32_t, iIniID), (engine::Vec3, kPostion), (std::any, kSrcBombInfo),
         (float, fDelay))
SB_EVENT(E_ClearAllUsingBombing, (float, fDelay))
SB_EVENT(E_RemoveAllUsingBullets, (float, fDelay))
SB_EVENT_EMPTY(E_KillAllStuff)
SB_EVENT(E_StuffCollidRoleTargets, (engine::Ref<SceneStuffObjBase>, kSrc),
         (std::shared_ptr<std::vector<std::int32_t>>, kTargets))
SB_EVENT(E_StuffObjBeAttackedByMainSlashAttack,
         (std::shared_ptr<std::vector<engine::Ref<SceneStuffObjBase>>>, kTargets))
SB_EVENT(E_StuffObjDestroied, (engine::Ref<SceneStuffObjBase>, kSrc), (engine::Ref<BaseObject>, kAttacker))
SB_EVENT(E_StuffBaseTakeDamageDisplayEvent, (PublicConstTypes::FONT_FLOAT_KIND, kFontFloatKind),
         (std::int32_t, damage), (engine::Ref<SceneStuffObjBase>, StuffObjBase))
SB_EVENT(E_OnGroundItemWouldBePickedByMainPlayer, (std::shared_ptr<DropItemBase>, dropItem))
// Both melee payloads are created from an array of enemy ids, each id kept once.
struct E_AttackedByNearWeaponFromPlayer final : IEvent {
    // A set lets a handler look up its own id in constant time on average instead of scanning a
    // list. Its iteration order is unspecified, so nothing may rely on the order in which the
    // sender listed the targets. This payload has no damage field; it passes the slash index
    // instead.
    SB_EVENT_FIELDS(E_AttackedByNearWeaponFromPlayer,
                    (std::shared_ptr<std::unordered_set<std::int32_t>>, kTargetSID),
                    (engine::Vec3, kAttackerPosStart), (float, fPunchBackSpeed), (float, fPunchBackLen),
                    (std::int32_t, iSlashAttackIndex))
    explicit E_AttackedByNearWeaponFromPlayer(std::span<const std::int32_t> _kTargetSID,
                                              engine::Vec3 _kAttackerPosStart, float _fPunchBackSpeed,
                                              float _fPunchBackLen, std::int32_t _iSlashAttackIndex);
};
// The damage amount sits second here, ahead of the attacker's position, and there is no slash
// index, so argument lists cannot be carried over unchanged from the payload above.
struct E_AttackedByNearWeapon final : IEvent {
    // Creation with (ids, 25, position, 8, 2) stores fHurtAbs = 25, fPunchBackSpeed = 8 and
    // fPunchBackLen = 2. The last two are neighbouring floats, so exchanging them compiles and
    // changes the knock-back.
    SB_EVENT_FIELDS(E_AttackedByNearWeapon, (std::shared_ptr<std::unordered_set<std::int32_t>>, kTargetSID),
                    (float, fHurtAbs), (engine::Vec3, kAttackerPosStart), (float, fPunchBackSpeed),
                    (float, fPunchBackLen))
    explicit E_AttackedByNearWeapon(std::span<const std::int32_t> _kTargetSID, float _fHurtAbs,
                                    engine::Vec3 _kAttackerPosStart, float _fPunchBackSpeed,
                                    float _fPunchBackLen);
};
// The target is named by an integer id, so the payload keeps no object alive. The order of the
// last two arguments matters because they convert into each other: (5, true, 30.0f) would compile
// and store fHurt = 1 and bPlayOnHit = true.
SB_EVENT(E_NormalShootAttack, (std::int32_t, iColliderHSID), (float, fHurt), (bool, bPlayOnHit))

}  // namespace EventDefine
