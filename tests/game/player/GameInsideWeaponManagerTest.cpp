/*
 * Drives a GameInsideWeaponManager in a headless engine and checks which weapons it offers, what
 * it records as in use and which events and log lines come out. The fixture builds the manager
 * from small hand-written tables; a test then brings weapons into use by the start event, by
 * PairWeaponSelectEvent or by writing CurrentUsingWeaponIdGroup, and reads the offer back. The
 * manager is reached through the static KInstance and the static EventManager as well as by
 * pointer, so listeners are taken back after a test. Order matters: a LogCapture or a listener has
 * to exist before the call whose output it should see.
 */
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/GameInsideWeaponManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using engine::LogLevel;
using Ids = std::vector<std::int32_t>;

// Main weapons.
constexpr std::int32_t A = 1011000;   // unlocks B, C, D and an id without a row
constexpr std::int32_t M2 = 1012000;  // unlocks D
constexpr std::int32_t M3 = 1013000;  // unlocks D, F, G: three rows weighing 0 + 1 + 0
// Assistant weapons.
constexpr std::int32_t B = 2001;  // unlocks E, clashes with C
constexpr std::int32_t C = 2002;
constexpr std::int32_t D = 2003;  // weight 0; unlocks R
constexpr std::int32_t E = 2005;
constexpr std::int32_t R = 2006;  // replaces B and clashes with it
constexpr std::int32_t X = 2007;  // replaces the main weapon A; unlocks F
constexpr std::int32_t F = 2008;
constexpr std::int32_t G = 2009;  // weight 0
// Stands in A's unlock list but has no row in the assistant table. It has to stay out of the rows
// of MakeStandard, or the offers made from A would gain a weapon.
constexpr std::int32_t kNoRow = 9999;
// In no table and in no unlock list. Its digits also stand in the log text expected further down,
// so both change together.
constexpr std::int32_t kUnknown = 4242;

// Hands out a shared row, so a test can keep the pointer and later compare identity as well as
// ids.
std::shared_ptr<CWeaponMainUnit> Main(std::int32_t id, std::int32_t weight, Ids unlocks) {
    auto unit = std::make_shared<CWeaponMainUnit>();
    unit->weaponId = id;
    unit->weaponWeights = weight;
    unit->UnlockWeapIdGroup = std::move(unlocks);
    return unit;
}

// Named fields keep the table in MakeStandard readable. Designated initializers must follow the
// declaration order, so moving a field here breaks the callers that name it out of turn.
struct PairSpec {
    std::int32_t id;
    std::int32_t weight = 1;
    Ids unlocks = {};
    Ids clashes = {};
    // The three replacement fields work together: R sets canReplace and names B, while X also sets
    // replaceMain because the weapon it names is the main weapon A.
    bool canReplace = false;
    bool replaceMain = false;
    std::int32_t replaced = 0;
};

std::shared_ptr<CWeaponPairUnit> Pair(const PairSpec& spec) {
    auto unit = std::make_shared<CWeaponPairUnit>();
    unit->weaponId = spec.id;
    unit->weaponWeights = spec.weight;
    unit->UnlockWeapIdGroup = spec.unlocks;
    unit->clashWeaponIdGroup = spec.clashes;
    unit->canReplace = spec.canReplace;
    unit->replaceMainWeapon = spec.replaceMain;
    unit->beReplaceWeaponId = spec.replaced;
    return unit;
}

// Serves main and assistant rows alike and keeps their order. Rows are dereferenced without a
// check, so the list must hold no null entry.
template <class Rows>
Ids IdsOf(const Rows& rows) {
    Ids ids;
    for (const auto& row : rows) {
        ids.push_back(row->weaponId);
    }
    return ids;
}

// The manager on an object made inactive first, so its tables are in place when it is created.
class WeaponManagerFixture : public ::testing::Test {
protected:
    void SetUp() override { rt_.Step(); }
    // The handlers refer to vectors local to a test body, and those are destroyed before TearDown
    // runs. Nothing may fire a listened event between the end of the body and this removal.
    void TearDown() override {
        for (std::uint64_t id : listeners_) {
            EventManager::Remove(id);
        }
    }

    // A main table without a value and one that is empty are different inputs, hence the optional.
    // Calling this twice leaves the first manager's object in the scene; manager_ then points at
    // the newer one.
    GameInsideWeaponManager* Make(std::optional<std::vector<GameInsideWeaponManager::MainUnitPtr>> mains,
                                  std::vector<GameInsideWeaponManager::PairUnitPtr> pairs) {
        auto* object = engine::GameObject::Create("GameInsideWeaponManager");
        object->SetActive(false);
        manager_ = object->AddComponent<GameInsideWeaponManager>();
        manager_->cWeaponUnits = std::move(mains);
        manager_->cWeaponPairUnits = std::move(pairs);
        // The tables are read during this call, so errors about them are logged here and a
        // LogCapture meant to see them must be open before Make.
        object->SetActive(true);
        return manager_;
    }
    // Eight assistant rows and one null entry, which the manager has to skip. No unlock list names
    // X, so it comes into use only when a test picks it directly.
    GameInsideWeaponManager* MakeStandard() {
        return Make(std::vector{Main(A, 1, {B, C, D, kNoRow}), Main(M2, 1, {D}), Main(M3, 1, {D, F, G})},
                    {Pair({.id = B, .unlocks = {E}, .clashes = {C}}), Pair({.id = C}),
                     Pair({.id = D, .weight = 0, .unlocks = {R}}), Pair({.id = E}),
                     Pair({.id = R, .clashes = {B}, .canReplace = true, .replaced = B}),
                     Pair({.id = X, .unlocks = {F}, .canReplace = true, .replaceMain = true, .replaced = A}),
                     Pair({.id = F}), Pair({.id = G, .weight = 0}), nullptr});
    }
    // The vector is held by reference and must outlive the last event fired. Events fired before
    // this call are not seen, which lets a test leave its set-up out of the record.
    template <class T>
    void Listen(std::vector<T>& into) {
        listeners_.push_back(EventManager::Register<T>([&into](T e) { into.push_back(e); }));
    }

    engine::HeadlessRuntime rt_{0.02, 777};
    // Borrowed: the component belongs to its game object, so this pointer dangles once that object
    // is destroyed.
    GameInsideWeaponManager* manager_ = nullptr;
    std::vector<std::uint64_t> listeners_;
};

// ---- Assistant weapon offers given the weapons in use ------------------------------------------

struct OfferCase {
    // Becomes part of the test's name, so it must be unique in its table and made of letters and
    // digits.
    std::string name;
    std::int32_t start;  // the start weapon, 0 for none
    Ids picks;           // assistant weapons picked after it, in order
    std::int32_t n;
    std::optional<Ids> expected;  // the offer in candidate order; none for no offer
    Ids inUse;                    // the weapons in use after the picks
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class PairOfferTest : public WeaponManagerFixture, public ::testing::WithParamInterface<OfferCase> {};

// Plays the start weapon and the picks through the manager, then compares the record first and the
// offer second, so a wrong offer can be told from a wrong record.
TEST_P(PairOfferTest, shouldOfferWhatTheWeaponsInUseUnlockAndDoNotClashWith) {
    const OfferCase& c = GetParam();
    GameInsideWeaponManager* manager = MakeStandard();
    engine::LogCapture log(false);
    if (c.start != 0) {
        EventManager::Call(E_MainPlayerStartSelectWeapon(c.start));
    }
    for (std::int32_t pick : c.picks) {
        manager->PairWeaponSelectEvent(pick);
    }
    EXPECT_EQ(manager->CurrentUsingWeaponIdGroup, c.inUse);
    const auto offer = manager->GetCurrentCanSelectPairWeapon(c.n);
    // Has to stop the test on a mismatch: the comparison below dereferences both optionals but
    // tests one of them.
    ASSERT_EQ(offer.has_value(), c.expected.has_value());
    if (offer) {
        EXPECT_EQ(IdsOf(*offer), *c.expected);
    }
}

// The expected order is fixed because these offers are not drawn: the count reaches the number of
// candidates, is zero, or leads to a refusal. A smaller positive count with enough weight would be
// drawn at random and could not be listed here. Example for picks B and D after A: the unlocks
// give B, C, D, E, R; B and D are in use, C clashes with B, so E and R remain although five were
// asked for. An offer of zero weapons is an empty list, while a refused one has no value. R is
// offered after M2 and D even though B, which it replaces, is not in use.
const std::vector<OfferCase> kOfferCases = {
    // A's unlocks that have rows, in A's order; the id without a row is left out.
    {"mainWeaponUnlocksItsList", A, {}, 3, Ids{B, C, D}, {A}},
    // B clashes with C and adds E: both left are offered without a draw, D although it weighs 0.
    {"pickedWeaponAddsItsUnlocksAndTakesItsClashesOut", A, {B}, 2, Ids{D, E}, {A, B}},
    {"weaponsInUseAreNotOfferedAgain", A, {B, D}, 5, Ids{E, R}, {A, B, D}},
    // R replaces B: B's unlock E goes with it, C is no longer clashed, and R keeps B itself out.
    {"replacementTakesTheReplacedWeaponsListsAway", A, {B, D, R}, 5, Ids{C}, {A, D, R}},
    {"replacingTheMainWeaponDropsItsUnlocks", A, {X}, 2, Ids{F}, {X}},
    {"anotherMainWeaponAnotherList", M2, {}, 2, Ids{D}, {M2}},
    {"pickOfAnIdWithoutARowIsNotRecorded", A, {kUnknown}, 3, Ids{B, C, D}, {A}},
    {"nothingInUseNothingOffered", 0, {}, 2, std::nullopt, {}},
    {"assistantWeaponUnlocksTheNextOne", M2, {D}, 2, Ids{R}, {M2, D}},
    {"negativeCountOffersNothing", A, {}, -1, std::nullopt, {A}},
    // D, F, G weigh 0 + 1 + 0: below the two offers asked for.
    {"weightsBelowTheCountOfferNothing", M3, {}, 2, std::nullopt, {M3}},
    {"weightsBelowTheCountDoNotMatterWhenAllAreOffered", M3, {}, 3, Ids{D, F, G}, {M3}},
    {"nothingAskedNothingDrawn", A, {}, 0, Ids{}, {A}},
};

INSTANTIATE_TEST_SUITE_P(GivenWeaponsInUse, PairOfferTest, ::testing::ValuesIn(kOfferCases),
                         [](const auto& info) { return info.param.name; });

// Two out of three candidates forces a real draw. The weights sum to 1 + 1 + 0 = 2, which just
// meets the count, so the offer is not refused.
TEST_F(WeaponManagerFixture, shouldDrawTwoOfThreeAssistantWeaponsByWeight) {
    GameInsideWeaponManager* manager = MakeStandard();
    EventManager::Call(E_MainPlayerStartSelectWeapon(A));
    // B, C, D weigh 1, 1, 0: every draw of two is B and C, in either order.
    for (int i = 0; i < 20; ++i) {
        const auto offer = manager->GetCurrentCanSelectPairWeapon(2);
        ASSERT_TRUE(offer);
        Ids ids = IdsOf(*offer);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (Ids{B, C}));
    }
}

// M3 unlocks D, F and G with a weight sum of 1, below the 2 asked for. The number that ends the
// message is the count asked for, not the sum.
TEST_F(WeaponManagerFixture, shouldLogWhenAssistantWeightsSumBelowTheCount) {
    GameInsideWeaponManager* manager = MakeStandard();
    EventManager::Call(E_MainPlayerStartSelectWeapon(M3));
    engine::LogCapture log(false);
    EXPECT_FALSE(manager->GetCurrentCanSelectPairWeapon(2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "副武器权重配置不合理，权重之和不能小于选项次数：2"));
}

TEST_F(WeaponManagerFixture, shouldGatherTheClashListsOfAssistantWeaponsInUseOnly) {
    GameInsideWeaponManager* manager = MakeStandard();
    EXPECT_FALSE(manager->GetClashWeaponIdGroupByWeaponId()) << "nothing in use";
    // Written directly because a pick would not record the unknown id. A is a main weapon and adds
    // nothing, B adds C, the unknown id adds nothing, R adds B, and the second B adds C again: C,
    // B, C.
    manager->CurrentUsingWeaponIdGroup = {A, B, kUnknown, R, B};
    EXPECT_EQ(manager->GetClashWeaponIdGroupByWeaponId(), (Ids{C, B, C}))
        << "repeats kept, main weapons skipped";
    EXPECT_EQ(manager->GetUnlockWeapIdGroupByWeaponId(B), (Ids{E}));
    // An id without a row gives no value, which callers can tell from a row whose unlock list is
    // empty.
    EXPECT_FALSE(manager->GetUnlockWeapIdGroupByWeaponId(kUnknown));
}

// ---- Tables and main weapon offers ------------------------------------------------------------

TEST_F(WeaponManagerFixture, shouldKeepTheFirstRowOfAnIdAndSkipEmptyEntries) {
    // Kept in variables because the rows share an id: only the pointer tells which of them the
    // manager stored.
    auto first = Main(A, 1, {B});
    auto firstPair = Pair({.id = B});
    GameInsideWeaponManager* manager =
        Make(std::vector{first, Main(A, 5, {}), GameInsideWeaponManager::MainUnitPtr{}},
             {nullptr, firstPair, Pair({.id = B, .weight = 9})});
    EXPECT_EQ(GameInsideWeaponManager::KInstance, manager);
    EXPECT_EQ(manager->WeaponUnitsDic.size(), 1u);
    EXPECT_EQ(manager->WeaponUnitsDic.at(A), first);
    EXPECT_EQ(manager->WeaponPairUnitDic.size(), 1u);
    EXPECT_EQ(manager->LinqWeaponPairUnitById(B), firstPair);
    engine::LogCapture log(false);
    // A failed lookup gives null and logs the id, so a caller has to check the result before using
    // it.
    EXPECT_EQ(manager->LinqWeaponPairUnitById(kUnknown), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rougle配置里没有当前id的枪：4242"));
}

TEST_F(WeaponManagerFixture, shouldOfferNoMainWeaponWithoutATable) {
    // Two passes: a table that was not set at all, then one that is set but empty. Both must give
    // the same error and the same refusal.
    for (const auto& mains : {std::optional<std::vector<GameInsideWeaponManager::MainUnitPtr>>{},
                              std::optional{std::vector<GameInsideWeaponManager::MainUnitPtr>{}}}) {
        // Opened before Make, since the error is logged while the manager is being created.
        engine::LogCapture log(false);
        GameInsideWeaponManager* manager = Make(mains, {});
        EXPECT_TRUE(log.Contains(LogLevel::Error, "玩家主武器配置初始化错误！！sdfghjk"));
        EXPECT_TRUE(manager->WeaponUnitsDic.empty());
        EXPECT_FALSE(manager->GetCurrentCanSelectWeapons(2));
        // The loop does not destroy the first manager, so it is switched off before the second
        // pass creates another in the same runtime.
        manager->gameObject()->SetActive(false);
    }
}

// Two rows for two asked, weighing 1 + 0 = 1, are still refused. Assistant offers differ: there
// the weights do not matter once the count covers every candidate, as the M3 case with three
// shows.
TEST_F(WeaponManagerFixture, shouldRefuseAMainOfferWhoseWeightsSumBelowTheCount) {
    GameInsideWeaponManager* manager = Make(std::vector{Main(A, 1, {}), Main(M2, 0, {})}, {});
    engine::LogCapture log(false);
    EXPECT_FALSE(manager->GetCurrentCanSelectWeapons(2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "主武器权重配置不合理，权重之和不能小于选项次数：2"));
}

// The sum 2 + 1 + 0 meets the count of 3, so the check on the weights lets the draw start. A
// weight of 0 cannot come up, so a loop that insisted on three rows would not end; the offer comes
// back with two.
TEST_F(WeaponManagerFixture, shouldEndTheMainDrawWithTheTwoRowsThatCanBeDrawn) {
    GameInsideWeaponManager* manager =
        Make(std::vector{Main(A, 2, {}), Main(M2, 1, {}), Main(M3, 0, {})}, {});
    const auto offer = manager->GetCurrentCanSelectWeapons(3);  // weights sum to 3, yet only two can come
    ASSERT_TRUE(offer);
    Ids ids = IdsOf(*offer);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (Ids{A, M2}));
}

TEST_F(WeaponManagerFixture, shouldDrawMainWeaponsByWeightUnderAFixedSeed) {
    GameInsideWeaponManager* manager =
        Make(std::vector{Main(A, 6, {}), Main(M2, 3, {}), Main(M3, 1, {})}, {});
    // Asks for one weapon at a time, so each draw starts from the full table and the counts follow
    // the plain weights. A refused offer would throw at value().
    auto drawMany = [&] {
        Ids drawn;
        for (int i = 0; i < 2000; ++i) {
            drawn.push_back(manager->GetCurrentCanSelectWeapons(1).value().at(0)->weaponId);
        }
        return drawn;
    };
    engine::Random::InitState(2024);
    const Ids first = drawMany();
    std::map<std::int32_t, int> counts;
    for (std::int32_t id : first) {
        ++counts[id];
    }
    // Weights 6, 3 and 1 out of 10 over 2000 draws give 1200, 600 and 200. The margins are a
    // little over three standard deviations or more, about 22, 20 and 13 draws, and the fixed seed
    // keeps the result repeatable.
    EXPECT_NEAR(counts[A], 1200, 90);
    EXPECT_NEAR(counts[M2], 600, 70);
    EXPECT_NEAR(counts[M3], 200, 45);
    // Seeding again restarts the sequence. The whole list is compared, not just the counts, so a
    // change in the number or order of random calls shows up.
    engine::Random::InitState(2024);
    EXPECT_EQ(drawMany(), first) << "the same seed draws the same offers";
    const auto two = manager->GetCurrentCanSelectWeapons(2);
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2u);
    // Compares row pointers: a weapon drawn once must not come again within the same offer.
    EXPECT_NE(two->at(0), two->at(1));
}

// ---- The count of skill picks that opens the assistant choice ---------------------------------

class PairChoiceCountTest : public WeaponManagerFixture,
                            public ::testing::WithParamInterface<std::int32_t> {};

// Runs three full rounds, so the count must start afresh after a choice opens. With a threshold of
// 2 there are six picks and the choice opens at picks 2, 4 and 6.
TEST_P(PairChoiceCountTest, shouldOpenTheAssistantChoiceEveryNthSkillPick) {
    const std::int32_t every = GetParam();
    GameInsideWeaponManager* manager = MakeStandard();
    manager->playerCanSelectPairWeaponCount = every;
    std::vector<E_PairWeaponSelectEvent> opened;
    Listen(opened);
    std::vector<int> openedAt;
    for (int pick = 1; pick <= 3 * every; ++pick) {
        // The skill pick's own order: the pick is announced, then the choice opens when it may.
        EventManager::Call(
            E_MainRoleSkillChooseEvent(PublicConst::SKILL_ROGUE_TYPE::ROG_NRES_NOR_1VALUE_ATK));
        if (manager->CanSelectPairWeapon) {
            openedAt.push_back(pick);
            // Opening the choice fires the event counted in opened and resets flag and count.
            // Without this call the picks that follow would not be counted.
            manager->StartSelectPairWeapon();
            EXPECT_FALSE(manager->CanSelectPairWeapon);
            EXPECT_EQ(manager->SkillLevelUpCount, 0);
        }
    }
    EXPECT_EQ(openedAt, (std::vector<int>{every, 2 * every, 3 * every}));
    EXPECT_EQ(opened.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Counts, PairChoiceCountTest, ::testing::Values(1, 2, 3));

// The threshold is left as created. The third pick raises the flag, and since nobody opens the
// choice, picks four and five leave the count at 3.
TEST_F(WeaponManagerFixture, shouldNotCountPicksWhileTheChoiceWaitsToOpen) {
    GameInsideWeaponManager* manager = MakeStandard();
    for (int i = 0; i < 5; ++i) {
        EventManager::Call(E_MainRoleSkillChooseEvent(PublicConst::SKILL_ROGUE_TYPE::ROGUE_DEFAULT));
    }
    EXPECT_TRUE(manager->CanSelectPairWeapon);
    EXPECT_EQ(manager->SkillLevelUpCount, 3);
}

// ---- What a pick fires ------------------------------------------------------------------------

struct PickCase {
    std::string name;
    std::int32_t pick;
    Ids activated;  // E_ActivateSingleAssistantGun ids
    Ids changed;    // E_MainPlayerChangeMainWeapon ids
};

void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

class PickPayloadTest : public WeaponManagerFixture, public ::testing::WithParamInterface<PickCase> {};

// Checks that a pick leads to the event its kind calls for: an assistant weapon is activated,
// while one that replaces the main weapon reports a change instead.
TEST_P(PickPayloadTest, shouldFireTheEventThatEquipsThePick) {
    const PickCase& c = GetParam();
    GameInsideWeaponManager* manager = MakeStandard();
    EventManager::Call(E_MainPlayerStartSelectWeapon(A));
    std::vector<E_ActivateSingleAssistantGun> activated;
    std::vector<E_MainPlayerChangeMainWeapon> changed;
    // Registered after the start weapon is taken, so what is recorded comes from the pick alone.
    Listen(activated);
    Listen(changed);
    engine::LogCapture log(false);
    manager->PairWeaponSelectEvent(c.pick);
    Ids activatedIds;
    for (const auto& e : activated) {
        activatedIds.push_back(e.iGunID);
    }
    Ids changedIds;
    for (const auto& e : changed) {
        changedIds.push_back(e.iWeaponIniID);
    }
    EXPECT_EQ(activatedIds, c.activated);
    EXPECT_EQ(changedIds, c.changed);
}

// Only A is in use before each pick. R therefore arrives without the B it replaces and is still
// activated, and X fires the main weapon change but no activation.
const std::vector<PickCase> kPickCases = {
    {"assistantWeaponIsActivated", B, {B}, {}},
    {"replacingAnAssistantWeaponStillActivates", R, {R}, {}},
    {"replacingTheMainWeaponChangesIt", X, {}, {X}},
    {"unknownIdFiresNothing", kUnknown, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Picks, PickPayloadTest, ::testing::ValuesIn(kPickCases),
                         [](const auto& info) { return info.param.name; });

// OnMainRolePairWeaponChoose updates the record and leaves out the event that
// PairWeaponSelectEvent fires. From A, B, D, B the pick R removes the first B and is appended,
// which gives A, D, B, R.
TEST_F(WeaponManagerFixture, shouldRecordAPickWithoutFiringWhenOnlyRecorded) {
    GameInsideWeaponManager* manager = MakeStandard();
    std::vector<E_ActivateSingleAssistantGun> activated;
    Listen(activated);
    manager->CurrentUsingWeaponIdGroup = {A, B, D, B};
    manager->OnMainRolePairWeaponChoose(R);
    EXPECT_EQ(manager->CurrentUsingWeaponIdGroup, (Ids{A, D, B, R})) << "the first B goes";
    EXPECT_TRUE(activated.empty());
}

// ---- Leaving the chapter ----------------------------------------------------------------------

TEST_F(WeaponManagerFixture, shouldClearTheChapterStateWhenAGameSceneIsLeftOnly) {
    GameInsideWeaponManager* manager = MakeStandard();
    auto* scenes = engine::GameObject::Create("Scenes")->AddComponent<GameSceneManager>();
    // Sets three pieces of chapter state to values that differ from their cleared ones, so a reset
    // that forgets one is noticed.
    auto fill = [&] {
        manager->CurrentUsingWeaponIdGroup = {A, B};
        manager->SkillLevelUpCount = 2;
        manager->CanSelectPairWeapon = true;
    };
    fill();
    // The scene being left decides, not the one in the event: going from the lobby into the game
    // keeps the state, and the way back clears it.
    scenes->CurrentSceneIndex = GameSceneManager::MiddleSceneIndex;
    EventManager::Call(E_BeforeCallLoadGameLevel(GameSceneManager::FirstSwitchSceneGameCoreSceneIndex));
    EXPECT_EQ(manager->CurrentUsingWeaponIdGroup, (Ids{A, B})) << "left a lobby";
    scenes->CurrentSceneIndex = GameSceneManager::FirstSwitchSceneGameCoreSceneIndex;
    EventManager::Call(E_BeforeCallLoadGameLevel(GameSceneManager::MiddleSceneIndex));
    EXPECT_TRUE(manager->CurrentUsingWeaponIdGroup.empty());
    EXPECT_EQ(manager->SkillLevelUpCount, 0);
    EXPECT_FALSE(manager->CanSelectPairWeapon);
    // Nine entries went into the assistant table and one of them was null.
    EXPECT_EQ(manager->WeaponPairUnitDic.size(), 8u) << "the tables stay";
}

TEST_F(WeaponManagerFixture, shouldLetGoOfItsHandlersAndInstanceWhenItGoes) {
    GameInsideWeaponManager* manager = MakeStandard();
    engine::Destroy(manager->gameObject());
    // A frame has to pass for the destruction to be carried out. After it manager must not be
    // used, so the check goes through the static instance.
    rt_.Step();
    EXPECT_EQ(GameInsideWeaponManager::KInstance, nullptr);
    EventManager::Call(E_MainPlayerStartSelectWeapon(A));  // no handler left to reach freed memory
}

}  // namespace
