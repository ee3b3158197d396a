// Event payloads of the enemies, the flow of levels and chapters with their rewards, the lobby's meta
// progression (badges, unlocks, stamina, gold, items, the guide and its dialogs), analytics and a few
// screens. Actors travel as weak handles; shared lists and records as shared pointers.
#pragma once

#include "core/data/types/PublicAttributeForUploadTapTap.h"
#include "core/data/types/PublicConstTypes.h"
#include "core/data/types/RedPointType.h"
#include "core/events/EventActorsFwd.h"
#include "core/events/EventDefineMacros.h"
#include "core/events/IEvent.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The tip panel's kinds; the panel defines the values.
enum class TIPS_BUBBLE_TYPE : std::int32_t;
namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace EventDefine {

// Where on its rectangle a badge sits.
enum class SetSingelRedPoint2Hoster_POS : std::int32_t {
    SetSingelRedPoint2Hoster_POS_UPLEFT = 0,
    SetSingelRedPoint2Hoster_POS_MIDDLELEFT = 1,
    SetSingelRedPoint2Hoster_POS_DOWNLEFT = 2,
    SetSingelRedPoint2Hoster_POS_UPRIGHT = 3,
    SetSingelRedPoint2Hoster_POS_MIDDLERIGHT = 4,
    SetSingelRedPoint2Hoster_POS_DOWNRIGHT = 5,
    SetSingelRedPoint2Hoster_POS_UPCENTER = 6,
    SetSingelRedPoint2Hoster_POS_CENTER = 7,
    SetSingelRedPoint2Hoster_POS_DOWNCENTER = 8,
};

// Badge ids of the badge test script.
enum class RED_POINT_ID : std::int32_t {
    RED_POINT_ID_START = -1,
    RED_POINT_ID_999TEST = 999,
    RED_POINT_ID_END = 1000,
};

// Enemies.
SB_EVENT(E_EnemyEnter2Death, (engine::Ref<EnemyRoleBase>, kThisEnemy))
SB_EVENT(E_EnemyGetCloseHurtPlayer, (engine::Ref<EnemyRoleBase>, kThisEnemy))
SB_EVENT(E_EnemyNearAttackHurtPlayer, (engine::Ref<EnemyRoleBase>, kThisEnemy), (std::int32_t, iAttackIDUse))
SB_EVENT(E_EnemyRoleTakeDamageDisplayEvent, (PublicConstTypes::FONT_FLOAT_KIND, kFontFloatKind),
         (std::int32_t, damage), (engine::Ref<EnemyRoleBase>, enemy))
SB_EVENT(E_EnemyDeathExDropSkillChoose, (float, ItemAddPro), (PublicConstTypes::SKILL_ROGUE_TYPE, skillType))
SB_EVENT(E_EnemyDropItemGold, (std::int32_t, goldNum))
SB_EVENT_EMPTY(E_KillAllEnemies)
SB_EVENT_EMPTY(E_UIHUDMainEmeyOnDeath)
SB_EVENT(E_EnemyClearComplteEvent, (std::int32_t, currentLevelIndex))
SB_EVENT_EMPTY(E_OnClearSceneEnemyGenInfoAnnounced)
SB_EVENT(E_LockEnemyCycleEvent, (engine::Ref<engine::Transform>, kTarget), (engine::Vec3, kTargetDltPostion))
SB_EVENT(E_CanncleEnemyCycleEvent, (std::int32_t, iSID))
SB_EVENT_EMPTY(E_CanncleAllEnemyCycleEvent)
SB_EVENT(E_CreateAGroupCollectionOfEnemies, (std::int32_t, createNum))
SB_EVENT_EMPTY(E_EnemyAttacked2Death)

// Level flow and rewards.
SB_EVENT(E_LevelStartEvent, (std::int32_t, currentLevel))
SB_EVENT_EMPTY(E_MainRoleArriveLevelFinishEvent)
SB_EVENT(E_FinishSingleLevel, (std::int32_t, CurrentLevelInex))
SB_EVENT_EMPTY(E_ChapterFinish)
// True when the chapter was won; false when the character died or the player left the level.
SB_EVENT(E_GameFinishDisplayEvent, (bool, isSucorFail))
SB_EVENT_EMPTY(E_UIGameFinishSettmentDisplayEvent)
SB_EVENT(E_CheckpointChoice, (std::int32_t, checkpoint))
SB_EVENT(E_ChoiceStartCheckLevel, (std::int32_t, currentLevelIndex), (std::int32_t, currentMainRoleLV))
SB_EVENT_EMPTY(E_ChoiceStartCheckLevelFinish)
SB_EVENT_EMPTY(E_StartGameInquireFristReward)
SB_EVENT(E_PlayerStartReceiveFristReward, (std::shared_ptr<std::vector<std::int32_t>>, chapterIdList))
SB_EVENT(E_PlayerReceiveFristRewardFinish, (bool, ReceiveFinish))

// Meta progression.
SB_EVENT(E_SetSingelRedPoint2Hoster, (std::int32_t, iRedPointID),
         (engine::Ref<engine::RectTransform>, kRedPointParent), (SetSingelRedPoint2Hoster_POS, kPosSet),
         (engine::Vec2, kPosOffDlt), (bool, kSave), (RED_POINT_TYPE, redPointType))
SB_EVENT(E_AchieveRedPoint, (std::shared_ptr<std::vector<std::int32_t>>, kRedPointID), (bool, bAllActivated))
// Carries its own copy of the ids; an empty list, never none, when no ids are given.
struct E_AnnounceActivatedButNotAchievedRedPoint final : IEvent {
    SB_EVENT_FIELDS(E_AnnounceActivatedButNotAchievedRedPoint,
                    (std::shared_ptr<std::vector<std::int32_t>>, kAllActivatedButNotAchievedRedPoints))
    explicit E_AnnounceActivatedButNotAchievedRedPoint(
        std::span<const std::int32_t> _kAllActivatedButNotAchievedRedPoints = {});
};
SB_EVENT(E_SystemFunRedPiontActive, (PublicConstTypes::SYSTEM_FUN_TYPE, systemType))
SB_EVENT(E_SysTemFunRedPiontClearUp, (PublicConstTypes::SYSTEM_FUN_TYPE, systemType))
SB_EVENT(E_NewSystemFunUnLock,
         (std::shared_ptr<std::vector<PublicConstTypes::SYSTEM_FUN_TYPE>>, systemTypeList))
SB_EVENT_EMPTY(E_NewTrainingItemUnLock)
SB_EVENT_EMPTY(E_StartGameInquireTrainingSystemNewItemCanUnLock)
SB_EVENT(E_PlayerGoldsChangeEvent, (std::int32_t, changeNum))
// AddOrCut: true when stamina was gained, false when it was spent.
SB_EVENT(E_PlayerPhy_PowerChange, (bool, AddOrCut), (std::int32_t, PowerNum))
SB_EVENT(E_AddItem, (std::int32_t, iIniID), (std::int32_t, iNum))
SB_EVENT(E_SellOutItem, (std::int32_t, iIniID), (std::int32_t, iNum))
SB_EVENT(E_CombineEquipmentByChip, (std::shared_ptr<cEquipmentRunningTimeInfo>, kDstEquipment),
         (std::int32_t, iCastEquipmentChip))
SB_EVENT(E_EquipmentLevelUp, (std::shared_ptr<cEquipmentRunningTimeInfo>, kDstEquipment),
         (std::int32_t, iCastGoldCoid), (std::int32_t, iCastEquipmentChip))
// kMoneyChip: x gold, y fragments returned.
SB_EVENT(E_DismantleEquipment, (std::int32_t, iEquIniID), (std::int32_t, iDstChipID),
         (glm::ivec2, kMoneyChip))
SB_EVENT_EMPTY(E_EquipmentPutOnOrPutOff)
SB_EVENT_EMPTY(E_BegginnerGuidingCanncleSelf)
SB_EVENT(E_ChangeDialogShowByIniID, (std::int32_t, iIniID))
SB_EVENT_EMPTY(E_ChangeDialogShowFinish)
SB_EVENT(E_OpenCloseStoryPad, (bool, bOpen), (std::string, kTxt), (std::string, kNPCName),
         (std::string, kNPCIcon), (std::string, kShowPic))
SB_EVENT(E_ChangeStoryPadContent, (std::string, kTxt))
SB_EVENT(E_ChangeStoryPadPicContent, (std::string, kTxt))

// Analytics: each record becomes one event of the game store's service.
SB_EVENT(E_UserEventForUploadTapTap_chapter_enter, (std::int32_t, iTotalTimesNow), (std::int32_t, i01),
         (std::int32_t, i02), (std::int32_t, i03), (std::int32_t, i04), (std::int32_t, i05),
         (std::shared_ptr<PublicAttributeForUploadTapTap>, PublicAttribute))
SB_EVENT(E_UserEventForUploadTapTap_chapter_out, (std::int32_t, iCoinInThisChapter),
         (std::int32_t, iBlindBoxInThisChapter), (std::int32_t, iCurrentHP),
         (std::shared_ptr<PublicAttributeForUploadTapTap>, PublicAttribute))
SB_EVENT(E_UserEventForUploadTapTap_level_enter, (std::int32_t, iCurrentLevel),
         (std::int32_t, iCurrentChapterIndex), (std::int32_t, iCurrentHp),
         (std::shared_ptr<PublicAttributeForUploadTapTap>, PublicAttribute))
SB_EVENT(E_UserEventForUploadTapTap_level_pass, (std::int32_t, iCurrentLevel),
         (std::int32_t, iCurrentChapterIndex), (std::int32_t, iCurrentHp), (std::int32_t, iKilledCount),
         (std::shared_ptr<PublicAttributeForUploadTapTap>, PublicAttribute))
SB_EVENT(E_UserEventForUploadTapTap_level_levelUp, (std::int32_t, iCurrentLevel),
         (std::int32_t, iCurrentChapterIndex), (std::int32_t, iCurrentHp), (std::string, iSkillType),
         (std::shared_ptr<PublicAttributeForUploadTapTap>, PublicAttribute))
SB_EVENT(E_UserEventForUploadTapTap_level_dead, (std::int32_t, iCurrentChapterIndex),
         (std::int32_t, iCurrentLevel), (std::int32_t, iCoinInThisChapter),
         (std::shared_ptr<PublicAttributeForUploadTapTap>, PublicAttribute))
SB_EVENT(E_UserEventForUploadTapTap_guide_chapter_enter, (std::int32_t, iCurrentLevel))

// Screens.
SB_EVENT(E_TipsBubbleShow, (TIPS_BUBBLE_TYPE, tipType), (std::string, tipsDetail))
SB_EVENT(E_UIHUDOpenCloseLockTargetShow, (bool, bOpen))
SB_EVENT(E_UIOnPauseShowEvent, (bool, bOpen))
SB_EVENT(E_UILobbyShowEvent, (bool, bOpen))

}  // namespace EventDefine
