/*
 * Checks the event payload records first at compile time and then at run time. Type lists name the
 * payloads, and static assertions over the joined list catch duplicates and types the bus would
 * not accept. The creation tests build records and compare fields, field order and list ownership.
 * The dispatch tests register handlers on the process-wide EventManager, fire payloads through it
 * and look at what the handlers recorded, which is complete once Call returns.
 */
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace {

using namespace EventDefine;

// An empty object that carries types only; passing one to a function lets the compiler deduce the
// pack from the argument.
template <class... Ts>
struct TypeList {
    static constexpr std::size_t kSize = sizeof...(Ts);
};

// Adds up the comparisons of T with the whole list, T's own place included, so a unique type gives
// 1 and a repeated one 2 or more. The sum has no value for an empty list, which would not compile.
template <class T, class... Ts>
constexpr bool kAppearsOnce = (std::is_same_v<T, Ts> + ...) == 1;

template <class... Ts>
constexpr bool AllPayloads(TypeList<Ts...>) {
    // The fold joins one check per type with &&, so a single unfit type turns the whole result
    // false. An empty list would give true.
    return (EventPayload<Ts> && ...);
}
template <class... Ts>
constexpr bool AllDistinct(TypeList<Ts...>) {
    // The inner pack expands to the full list for each type the outer fold visits. For A, B, A the
    // count for A is 2, so the result is false.
    return (kAppearsOnce<Ts, Ts...> && ...);
}

using AppPayloads = TypeList<
    // application, save and settings
    E_LoadDataFinished, E_SaveDataFinished, E_UpdateGameFinished, E_GamePauseResume, E_PhoneShake,
    E_DeviceMassageInfo, E_BaseObjectOnReturn2Pool, E_OnRetrunFromCHAFinished,
    // scenes and level map
    E_BeforeCallLoadGameLevel, E_StartedLoadGameLevel, E_LoadedGameLevelSuccessful,
    E_UnLoadedGameLevelSuccessful, E_OpenLevelSelectUI, E_AnnounceLevelMapResBeforeFight, E_InitedLevelMapRes,
    E_InitedLevelMapLogicManagementInfo, E_PatternCreated_1, E_PatternInvalid,
    // audio
    E_StartMusicPlay, E_StopMusicPlay, E_ChangeMusicSpeed, E_PlaySingleSoundEffect, E_PlayEndMusic,
    // input
    E_JoyClicked, E_JoySlashScreen, E_StartKeyTriggered, E_PauseKeyTriggered,
    // camera
    E_Shake, E_CameraAdjustment, E_MainCamareMoveEvent,
    // tuning panels
    E_MainPlayerXJoyAddjustment, E_SlashScreenParemeterAddjustment, E_ClickHoldParamterAdjustEvent,
    E_JoyDynamicalSpeedDebug, E_MainRoleAimScallAdjustEvent, E_MainRoleMoveSpeedAdjustEvent,
    E_MainRoleBulletParameterAdjustEvent, E_MainRoleBulletTimeColliderAdjustEvent, E_GM_MainPlayerHPEvent,
    E_EnemyScaleAdjustEvent, MainPlayerSlashMoveParChanged, MainPlayerEmptyJumpParChanged,
    MainPlayerXMapMoveChanged>;

using CombatPayloads = TypeList<
    // main character, weapons and skills
    E_MainPlayerEnterSceneLoaded, E_MainPlayerHPChanged, E_MainPlayerDie, E_MainPlayerStopOrResume,
    E_ShowWeapon, E_CloseCombatTriggered, E_BulletTimeTriggered, E_ForceTriggerBulletTime,
    E_Check2EnterFeverTime, E_MainEnterExitFeverTime, E_UIMainRoleEnergyChangeEvent,
    E_MainRoleSkillChoose_SPMax_Up, E_AddjustMainPlayerNearAttackScallBy, E_LevelUpInStage,
    E_UIHUDNoticeExpEvent, E_MainRoleSkillChooseEvent, E_SelectPowerUp, E_SelectPowerUpInCkeakStartLevel,
    E_MainPlayerStartSelectWeapon, E_MainPlayerChangeMainWeapon, E_MainPlayerLevelUpWeapon,
    E_PairWeaponSelectEvent, E_ActivateAssistantGuns, E_ActivateSingleAssistantGun, E_GunShoot,
    E_MainPlayerOnPickReplyItem, E_MainPlayerRecoverHP, E_MainPlayerAddATK, E_UIWeaponSelectEvent,
    // combat objects
    E_BulletHitTarget, E_BulletHitObstacles, E_AnnounceTargetsBeBombed, E_CreateGroupBomb, E_CreateSingleBomb,
    E_ClearAllUsingBombing, E_RemoveAllUsingBullets, E_KillAllStuff, E_StuffCollidRoleTargets,
    E_StuffObjBeAttackedByMainSlashAttack, E_StuffObjDestroied, E_StuffBaseTakeDamageDisplayEvent,
    E_OnGroundItemWouldBePickedByMainPlayer, E_AttackedByNearWeaponFromPlayer, E_AttackedByNearWeapon,
    E_NormalShootAttack>;

using ProgressPayloads = TypeList<
    // enemies
    E_EnemyEnter2Death, E_EnemyGetCloseHurtPlayer, E_EnemyNearAttackHurtPlayer,
    E_EnemyRoleTakeDamageDisplayEvent, E_EnemyDeathExDropSkillChoose, E_EnemyDropItemGold, E_KillAllEnemies,
    E_UIHUDMainEmeyOnDeath, E_EnemyClearComplteEvent, E_OnClearSceneEnemyGenInfoAnnounced,
    E_LockEnemyCycleEvent, E_CanncleEnemyCycleEvent, E_CanncleAllEnemyCycleEvent,
    E_CreateAGroupCollectionOfEnemies, E_EnemyAttacked2Death,
    // level flow and rewards
    E_LevelStartEvent, E_MainRoleArriveLevelFinishEvent, E_FinishSingleLevel, E_ChapterFinish,
    E_GameFinishDisplayEvent, E_UIGameFinishSettmentDisplayEvent, E_CheckpointChoice, E_ChoiceStartCheckLevel,
    E_ChoiceStartCheckLevelFinish, E_StartGameInquireFristReward, E_PlayerStartReceiveFristReward,
    E_PlayerReceiveFristRewardFinish,
    // meta progression
    E_SetSingelRedPoint2Hoster, E_AchieveRedPoint, E_AnnounceActivatedButNotAchievedRedPoint,
    E_SystemFunRedPiontActive, E_SysTemFunRedPiontClearUp, E_NewSystemFunUnLock, E_NewTrainingItemUnLock,
    E_StartGameInquireTrainingSystemNewItemCanUnLock, E_PlayerGoldsChangeEvent, E_PlayerPhy_PowerChange,
    E_AddItem, E_SellOutItem, E_CombineEquipmentByChip, E_EquipmentLevelUp, E_DismantleEquipment,
    E_EquipmentPutOnOrPutOff, E_BegginnerGuidingCanncleSelf, E_ChangeDialogShowByIniID,
    E_ChangeDialogShowFinish, E_OpenCloseStoryPad, E_ChangeStoryPadContent, E_ChangeStoryPadPicContent,
    // analytics
    E_UserEventForUploadTapTap_chapter_enter, E_UserEventForUploadTapTap_chapter_out,
    E_UserEventForUploadTapTap_level_enter, E_UserEventForUploadTapTap_level_pass,
    E_UserEventForUploadTapTap_level_levelUp, E_UserEventForUploadTapTap_level_dead,
    E_UserEventForUploadTapTap_guide_chapter_enter,
    // screens
    E_TipsBubbleShow, E_UIHUDOpenCloseLockTargetShow, E_UIOnPauseShowEvent, E_UILobbyShowEvent>;

// Joins three lists into one type, keeping their order. It is called only inside decltype, so just
// the return type matters and nothing runs.
template <class... A, class... B, class... C>
constexpr auto Concat(TypeList<A...>, TypeList<B...>, TypeList<C...>) {
    return TypeList<A..., B..., C...>{};
}
using Catalogue = decltype(Concat(AppPayloads{}, CombatPayloads{}, ProgressPayloads{}));

// Adding or removing a payload means changing its group's count here and the total below: 43 + 45
// + 60 = 148.
static_assert(AppPayloads::kSize == 43);
static_assert(CombatPayloads::kSize == 45);
static_assert(ProgressPayloads::kSize == 60);
static_assert(Catalogue::kSize == 148);
// Runs over the joined list, so a payload named in two groups is caught as well as one named twice
// in the same group.
static_assert(AllDistinct(Catalogue{}));
static_assert(AllPayloads(Catalogue{}), "every payload is final and derives IEvent");

// The field names of a record, in declared order.
template <class T>
std::vector<std::string> FieldNames(const T& record) {
    std::vector<std::string> names;
    // VisitFields calls the lambda with a name and a value per field; the value is ignored, and
    // the order of the calls becomes the order of the result.
    record.VisitFields([&](const char* name, const auto&) { names.emplace_back(name); });
    return names;
}

TEST(EventDefineCreation, shouldSetEachFieldFromItsArgumentInFieldOrder) {
    const E_SetSingelRedPoint2Hoster e(7, nullptr,
                                       SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_DOWNCENTER,
                                       engine::Vec2{1, -2}, true, RED_POINT_TYPE::RED_POINT_GREEND_UP);
    EXPECT_EQ(e.iRedPointID, 7);
    // A null parent is accepted and reads back as a handle with id 0.
    EXPECT_EQ(e.kRedPointParent.Id(), 0);
    EXPECT_EQ(e.kPosSet, SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_DOWNCENTER);
    EXPECT_EQ(e.kPosOffDlt, (engine::Vec2{1, -2}));
    EXPECT_TRUE(e.kSave);
    EXPECT_EQ(e.redPointType, RED_POINT_TYPE::RED_POINT_GREEND_UP);
    // Pins the order in which VisitFields reports the fields, which the value checks above cannot
    // show.
    EXPECT_EQ(FieldNames(e), (std::vector<std::string>{"iRedPointID", "kRedPointParent", "kPosSet",
                                                       "kPosOffDlt", "kSave", "redPointType"}));
}

TEST(EventDefineCreation, shouldKeepFieldOrderWhenCreationTakesArgumentsInAnotherOrder) {
    // The arguments are name, stop flag, delay, while the record declares the delay before the
    // flag. Bool and float convert to each other silently, so mixing them up would still compile;
    // true and 2.0 make it visible.
    const E_StartMusicPlay music("BGM_Lobby", true, 2.0f);
    EXPECT_EQ(music.kBGM, "BGM_Lobby");
    EXPECT_TRUE(music.bStopAllFirst);
    EXPECT_FLOAT_EQ(music.fDelay, 2.0f);
    EXPECT_EQ(FieldNames(music), (std::vector<std::string>{"kBGM", "fDelay", "bStopAllFirst"}));

    // Here the float comes first in the call but second in the record. The two flags get different
    // values so that swapping them would fail.
    const E_UIMainRoleEnergyChangeEvent energy(0.25f, true, false);
    EXPECT_FLOAT_EQ(energy.fSingleBlockUseSP, 0.25f);
    EXPECT_TRUE(energy.bUsed);
    EXPECT_FALSE(energy.inBulletTime);
    EXPECT_EQ(FieldNames(energy), (std::vector<std::string>{"bUsed", "fSingleBlockUseSP", "inBulletTime"}));
}

TEST(EventDefineCreation, shouldWidenExperienceTo64BitsKeepingItsValue) {
    // Fixes the field's type at compile time; the loop below then checks the values that go into
    // it.
    static_assert(std::is_same_v<decltype(E_LevelUpInStage::lExpCurrent), std::int64_t>);
    // The negative values check that the sign survives: -1 must stay -1 and not become 4294967295,
    // as it would if the upper bits were filled with zeros. The two limits cover the ends of the
    // 32-bit range.
    for (const std::int32_t exp : {-1, 0, 1, INT32_MIN, INT32_MAX}) {
        const E_LevelUpInStage e(exp, 4);
        EXPECT_EQ(e.lExpCurrent, static_cast<std::int64_t>(exp)) << exp;
        EXPECT_EQ(e.iCurrentLevel, 4);
    }
}

// Both melee payloads fill a set from the array they are given.
template <class T>
T MeleeFrom(const std::vector<std::int32_t>& ids) {
    // The two constructors take different arguments, so the branch has to be chosen at compile
    // time; with a plain if, both calls would have to compile for each T. The position, speed and
    // length are the same in both branches, which lets one test body check either payload.
    if constexpr (std::is_same_v<T, E_AttackedByNearWeaponFromPlayer>) {
        return T(ids, engine::Vec3{0, 0, 1}, 3.0f, 1.5f, 9);
    } else {
        return T(ids, 12.0f, engine::Vec3{0, 0, 1}, 3.0f, 1.5f);
    }
}

// Holds no state; it exists so that the test body below is built and run once per payload type.
template <class T>
class MeleeTargetSet : public ::testing::Test {};
using MeleePayloads = ::testing::Types<E_AttackedByNearWeaponFromPlayer, E_AttackedByNearWeapon>;
TYPED_TEST_SUITE(MeleeTargetSet, MeleePayloads);

TYPED_TEST(MeleeTargetSet, shouldKeepEachTargetIdOnce) {
    struct Case {
        std::vector<std::int32_t> ids;
        std::unordered_set<std::int32_t> expected;
    };
    // The expected sets hold each id once: 3, 5, 3 becomes 3 and 5, and 7, 7, 7 becomes 7 alone.
    // The last row is the empty array.
    const std::vector<Case> cases = {
        {{3, 5, 3}, {3, 5}},
        {{7, 7, 7}, {7}},
        {{1, 2, 3}, {1, 2, 3}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const TypeParam e = MeleeFrom<TypeParam>(c.ids);
        // Stops the body here on a null set, since the next line dereferences it.
        ASSERT_TRUE(e.kTargetSID) << "an array always gives a set, even an empty one";
        EXPECT_EQ(*e.kTargetSID, c.expected);
        EXPECT_EQ(e.kAttackerPosStart, (engine::Vec3{0, 0, 1}));
        EXPECT_FLOAT_EQ(e.fPunchBackSpeed, 3.0f);
        EXPECT_FLOAT_EQ(e.fPunchBackLen, 1.5f);
    }
}

// Covers the one value that each melee payload has and the other lacks, which the shared test body
// cannot name.
TEST(EventDefineCreation, shouldSetTheMeleeValuesBesideTheTargetSet) {
    const std::vector<std::int32_t> ids = {4};
    EXPECT_EQ(MeleeFrom<E_AttackedByNearWeaponFromPlayer>(ids).iSlashAttackIndex, 9);
    EXPECT_FLOAT_EQ(MeleeFrom<E_AttackedByNearWeapon>(ids).fHurtAbs, 12.0f);
}

TEST(EventDefineCreation, shouldCopyTheGivenListSoLaterChangesOfTheSenderDoNotReachIt) {
    std::vector<std::int32_t> source = {101, 102};

    const E_ActivateAssistantGuns guns(source);
    const E_AnnounceActivatedButNotAchievedRedPoint badges(source);
    // Changes the source both by growing it and by overwriting an element. A payload sharing the
    // vector would now read 0, 102, 103; one with its own copy still reads 101, 102.
    source.push_back(103);
    source[0] = 0;

    ASSERT_TRUE(guns.kNeedActivateAssistantGunIniIDs);
    EXPECT_EQ(*guns.kNeedActivateAssistantGunIniIDs, (std::vector<std::int32_t>{101, 102}));
    ASSERT_TRUE(badges.kAllActivatedButNotAchievedRedPoints);
    EXPECT_EQ(*badges.kAllActivatedButNotAchievedRedPoints, (std::vector<std::int32_t>{101, 102}));
}

// The two payloads differ in what a handler may assume. For the assistant guns an empty list
// arrives as a null pointer, so it has to be tested before use; the badge list is present in each
// case below and can be read directly.
TEST(EventDefineCreation, shouldTreatAbsentOrEmptyListAsEachPayloadSays) {
    const std::vector<std::int32_t> empty;

    // Assistant guns: no entries means no list at all.
    EXPECT_FALSE(E_ActivateAssistantGuns(empty).kNeedActivateAssistantGunIniIDs);
    EXPECT_FALSE(E_ActivateAssistantGuns({}).kNeedActivateAssistantGunIniIDs);

    // Badges: always a list, empty when no ids are given.
    const E_AnnounceActivatedButNotAchievedRedPoint withoutArray;
    ASSERT_TRUE(withoutArray.kAllActivatedButNotAchievedRedPoints);
    EXPECT_TRUE(withoutArray.kAllActivatedButNotAchievedRedPoints->empty());
    const E_AnnounceActivatedButNotAchievedRedPoint fromEmpty(empty);
    ASSERT_TRUE(fromEmpty.kAllActivatedButNotAchievedRedPoints);
    EXPECT_TRUE(fromEmpty.kAllActivatedButNotAchievedRedPoints->empty());
}

// Listeners registered here are removed after each case: the bus lives for the process.
class EventDefineDispatch : public ::testing::Test {
protected:
    // Runs even when a fatal assertion ends the body early. Handlers here capture the test's local
    // variables by reference, so one left registered would reach dead variables at a later firing.
    void TearDown() override { EventManager::Remove(ids_); }

    // T has to be written out when a lambda is passed, because the compiler cannot deduce it
    // through the conversion to std::function. The id is kept for TearDown, so a handler
    // registered directly with the bus would not be cleaned up.
    template <class T>
    void Listen(std::function<void(T)> f) {
        ids_.push_back(EventManager::Register<T>(std::move(f)));
    }

private:
    std::vector<std::uint64_t> ids_;
};

TEST_F(EventDefineDispatch, shouldDeliverThePayloadFieldsToTheHandler) {
    std::vector<E_AnnounceLevelMapResBeforeFight> received;
    Listen<E_AnnounceLevelMapResBeforeFight>(
        [&](E_AnnounceLevelMapResBeforeFight e) { received.push_back(e); });

    // The payload is a temporary, but the handler has stored its own copy by the time Call
    // returns, so the fields can be read afterwards.
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("Pattern_0101", "BG_01", 12.5f));

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].kMapPatternPrefabName, "Pattern_0101");
    EXPECT_EQ(received[0].kMapBGPrefabName, "BG_01");
    EXPECT_FLOAT_EQ(received[0].fDltZ, 12.5f);
}

// Without fields there is nothing to compare, so counters stand in: two firings with two handlers
// must give 2 for each handler, not 4 for one or 1 for both.
TEST_F(EventDefineDispatch, shouldRunEachHandlerOncePerFiringOfAPayloadWithoutFields) {
    int first = 0;
    int second = 0;
    Listen<E_KillAllStuff>([&](E_KillAllStuff) { ++first; });
    Listen<E_KillAllStuff>([&](E_KillAllStuff) { ++second; });

    EventManager::Call(E_KillAllStuff{});
    EventManager::Call(E_KillAllStuff{});

    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(EventDefineDispatch, shouldReachHandlersOfPayloadsThatNoComponentFires) {
    // A tuple, because the payloads are of six unrelated types and each has to be fired under its
    // own.
    const std::tuple unfired{E_OnRetrunFromCHAFinished{},
                             E_StopMusicPlay("BGM_Fight"),
                             E_ChangeMusicSpeed(-1.0f, true),
                             E_PauseKeyTriggered{},
                             MainPlayerSlashMoveParChanged(1.0f, 2.0f, 3.0f, 0.4f),
                             MainPlayerEmptyJumpParChanged(5.0f, 6.0f, 7.0f, 0.8f)};
    // The first fold below registers one handler per payload and the second fires them, both from
    // left to right. As the handlers are all in place before the first firing, a payload that
    // reached another type's handler would add an extra name, and the order of the names follows
    // the tuple.
    std::vector<std::string> reached;
    std::apply(
        [&](const auto&... payload) {
            (Listen<std::decay_t<decltype(payload)>>(
                 [&](auto e) { reached.emplace_back(decltype(e)::kRecordName); }),
             ...);
            (EventManager::Call(payload), ...);
        },
        unfired);

    EXPECT_EQ(reached,
              (std::vector<std::string>{"E_OnRetrunFromCHAFinished", "E_StopMusicPlay", "E_ChangeMusicSpeed",
                                        "E_PauseKeyTriggered", "MainPlayerSlashMoveParChanged",
                                        "MainPlayerEmptyJumpParChanged"}));
}

TEST_F(EventDefineDispatch, shouldShareListFieldsButNotPlainFieldsBetweenHandlers) {
    std::vector<std::int32_t> seenIds;
    // Starts as true so that the false expected at the end proves the second handler ran and wrote
    // it.
    bool seenAllActivated = true;
    // The payload arrives by value, but its list field is a shared pointer. The pushed 42
    // therefore reaches the one vector that sender and handlers share, while the flag changes only
    // in this handler's copy.
    Listen<E_AchieveRedPoint>([](E_AchieveRedPoint e) {
        e.kRedPointID->push_back(42);
        e.bAllActivated = true;
    });
    Listen<E_AchieveRedPoint>([&](E_AchieveRedPoint e) {
        // Runs second, so it copies the list after 42 was added and sees 7, 42, yet still reads
        // the flag as it was sent.
        seenIds = *e.kRedPointID;
        seenAllActivated = e.bAllActivated;
    });

    // The sender keeps its pointer to check afterwards that the handler's change came back to it.
    auto ids = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{7});
    EventManager::Call(E_AchieveRedPoint(ids, false));

    EXPECT_EQ(seenIds, (std::vector<std::int32_t>{7, 42}));
    EXPECT_FALSE(seenAllActivated);
    EXPECT_EQ(*ids, (std::vector<std::int32_t>{7, 42})) << "the sender's own list";
}

TEST_F(EventDefineDispatch, shouldCarryActorsAsHandlesThatReadEmptyOnceTheActorIsGone) {
    // Local to the test, and declared before the actor is created in it.
    engine::HeadlessRuntime runtime;
    engine::GameObject* enemy = engine::GameObject::Create("Enemy");
    engine::Transform* const enemyTransform = enemy->transform();
    std::vector<engine::Transform*> targets;
    Listen<E_LockEnemyCycleEvent>([&](E_LockEnemyCycleEvent e) { targets.push_back(e.kTarget.Get()); });

    // The same record is fired twice, so the different results come from the handle it holds and
    // not from a new payload.
    const E_LockEnemyCycleEvent mark(enemyTransform, engine::Vec3{0, 2, 0});
    EventManager::Call(mark);
    // The step after Destroy lets the engine finish the removal before the second firing.
    runtime.GetEngine().Destroy(enemy);
    runtime.Step();
    EventManager::Call(mark);

    // The saved pointer is only compared here, not followed, because its actor is gone by now.
    EXPECT_EQ(targets, (std::vector<engine::Transform*>{enemyTransform, nullptr}));
}

}  // namespace
