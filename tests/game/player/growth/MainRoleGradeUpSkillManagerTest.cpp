// The skill table and the chapter's pool: the table by type, the pool's copies, offers drawn by weight
// under a fixed seed, the tries a pick uses up, what a pick fires (with the assistant weapon choice
// every few picks) and the pool forgotten when a game scene is left.
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/GameInsideWeaponManager.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using engine::LogLevel;
using Type = PublicConst::SKILL_ROGUE_TYPE;
using Types = std::vector<Type>;
using Row = MainRoleGradeUpSkillManager::SkillUnitPtr;

// Designated initialisers let each test name just the fields it cares about. The defaults describe
// an unlocked row of weight 1 with no limit on picks and no extra values.
struct RowSpec {
    Type type;
    std::int32_t weight = 1;
    // Zero or a negative number means no limit. A positive number is how many picks the pool's
    // copy allows before it drops out.
    std::int32_t tries = 0;
    bool unlock = true;
    std::vector<float> extra = {};
};

// The row comes back under shared ownership, so a test can hand it to the manager, keep its own
// pointer and later check both identity and contents. CRoleSkillUnit must arrive with TLTExtraUnit
// already set, because it is dereferenced here without being created.
Row MakeRow(const RowSpec& spec) {
    auto row = std::make_shared<CRoleSkillUnit>();
    row->TLTType = spec.type;
    row->TLTName = fmt::format("技能{}", static_cast<int>(spec.type));
    row->TLTWeight = spec.weight;
    row->TLTTriesLimit = spec.tries;
    row->TLTUnlock = spec.unlock;
    row->TLTValue = 0.5f;
    // The flag follows the list: {0.1, 0.2} sets it, an empty list leaves it false.
    row->bUsedExtraUnit = !spec.extra.empty();
    row->TLTExtraUnit->ExtraValueList = spec.extra;
    return row;
}

// Reduces rows to their types so that order and duplicates can be compared in one expectation.
// Each row is dereferenced, so this suits the pool and the offers, not a raw table that may hold
// null entries.
Types TypesOf(const std::vector<Row>& rows) {
    Types types;
    for (const Row& row : rows) {
        types.push_back(row->TLTType);
    }
    return types;
}

// Three different events write into one list, so a test can compare their order across event types
// and not just their counts.
class SkillFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The ids are kept because TearDown needs them to remove the handlers.
        listeners_.push_back(
            EventManager::Register<E_MainRoleSkillChooseEvent>([this](E_MainRoleSkillChooseEvent e) {
                // The type is recorded as its number, so a pick of kATK appears as "chose 3".
                fired.push_back(fmt::format("chose {}", static_cast<int>(e.skillType)));
            }));
        listeners_.push_back(EventManager::Register<E_SelectPowerUp>(
            [this](E_SelectPowerUp e) { fired.push_back(fmt::format("power-up {}", e.iChoice)); }));
        listeners_.push_back(EventManager::Register<E_PairWeaponSelectEvent>(
            [this](E_PairWeaponSelectEvent) { fired.push_back("assistant choice"); }));
    }
    // The handlers capture this fixture. Left registered, they would write into a destroyed object
    // as soon as a later test fired one of these events.
    void TearDown() override {
        for (std::uint64_t id : listeners_) {
            EventManager::Remove(id);
        }
    }
    // The manager with its table in place when it is created, and the pool filled as the character's
    // start fills it.
    MainRoleGradeUpSkillManager* Make(std::optional<std::vector<Row>> rows) {
        auto* object = engine::GameObject::Create("MainRoleGradeUpSkillManager");
        // Adding the component to an inactive object holds back its start-up until the object is
        // activated below. Without this the manager would build its dictionary before skillUnits
        // is assigned and log the missing-table error.
        object->SetActive(false);
        auto* manager = object->AddComponent<MainRoleGradeUpSkillManager>();
        // The optional is passed on as it is, so a table that was never set and a table with no
        // rows stay two separate inputs.
        manager->skillUnits = std::move(rows);
        object->SetActive(true);
        // Activation builds the lookup by type, while this event fills BusingSkillUnits. A test
        // that skipped it would see an empty pool.
        EventManager::Call(E_MainPlayerEnterSceneLoaded());
        return manager;
    }

    // Declared ahead of the vectors, so it is built first and destroyed last, and still exists
    // when TearDown runs.
    engine::HeadlessRuntime rt{0.02, 2024};
    std::vector<std::string> fired;
    std::vector<std::uint64_t> listeners_;
};

constexpr Type kMaxHP = Type::ROG_NRES_NOR_1VALUE_MAXHP;
constexpr Type kCurHP = Type::ROG_NRES_NOR_1VALUE_CURHP;
constexpr Type kATK = Type::ROG_NRES_NOR_1VALUE_ATK;
constexpr Type kCrit = Type::ROG_NRES_NOR_1VALUE_CRIT;
constexpr Type kCritDmg = Type::ROG_NRES_NOR_1VALUE_CRITDMG;
constexpr Type kSP = Type::ROG_NRES_NOR_1VALUE_SP;

// ---- The table and the pool
// ----------------------------------------------------------------------------------

TEST_F(SkillFixture, shouldKeepTheFirstRowOfATypeAndPoolCopiesOfTheUnlockedRows) {
    const Row first = MakeRow({.type = kATK, .extra = {0.1f, 0.2f}});
    // The table mixes a default-type row, a null entry, two rows of one type and a locked row. The
    // lookup and the pool filter these differently: the lookup keeps kATK once plus the locked
    // kCrit, the pool keeps the default row and both kATK rows.
    MainRoleGradeUpSkillManager* manager =
        Make(std::vector<Row>{MakeRow({.type = Type::ROGUE_DEFAULT}), nullptr, first, MakeRow({.type = kATK}),
                              MakeRow({.type = kCrit, .unlock = false})});
    EXPECT_EQ(MainRoleGradeUpSkillManager::kInstance, manager);
    // The two entries are kATK and kCrit. Being locked keeps a row out of the pool but not out of
    // the lookup.
    EXPECT_EQ(manager->mainRoleSkillUnitDic.size(), 2u) << "the default type has no row";
    // Compares pointers, so this fails if the second kATK row replaces the first or if the lookup
    // stores copies.
    EXPECT_EQ(manager->GetRoleSkillUnit(kATK), first);
    EXPECT_EQ(manager->GetRoleSkillUnit(Type::ROGUE_DEFAULT), nullptr);
    EXPECT_EQ(manager->GetRoleSkillUnit(kSP), nullptr);
    EXPECT_EQ(TypesOf(manager->BusingSkillUnits), (Types{Type::ROGUE_DEFAULT, kATK, kATK}))
        << "every unlocked row, in table order";
    // Index 0 is the copy of the default-type row, which makes index 1 the copy of the first kATK
    // row.
    const Row& copy = manager->BusingSkillUnits[1];
    // Separate objects matter because picks count TLTTriesLimit down on the pool's row. A shared
    // row would wear out the table as well.
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->TLTName, first->TLTName);
    EXPECT_TRUE(copy->bUsedExtraUnit);
    // An absent list and an empty one both pass, since value_or turns the first into the second.
    EXPECT_TRUE(copy->TLTExtraUnit->ExtraValueList.value_or(std::vector<float>{}).empty())
        << "the character applies the table's row; the copy has no values of its own";
    EXPECT_EQ(first->TLTExtraUnit->ExtraValueList, (std::vector<float>{0.1f, 0.2f}));
}

TEST_F(SkillFixture, shouldLogAMissingTableAndOfferNothing) {
    for (const auto& rows : {std::optional<std::vector<Row>>{}, std::optional{std::vector<Row>{}}}) {
        // A fresh capture per round, opened before Make because the error is logged during
        // creation. One capture for both rounds would let the first error satisfy the second
        // check.
        engine::LogCapture log(false);
        MainRoleGradeUpSkillManager* manager = Make(rows);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "技能管理字典初始化失败，没有技能列表"));
        EXPECT_EQ(manager->GetRoleSkillUnit(kATK), nullptr);
        EXPECT_TRUE(manager->BusingSkillUnits.empty());
        EXPECT_EQ(manager->GetCurrentPanelSkillType(3), nullptr);
        // Destroying and then stepping a frame clears the first manager away before the next round
        // creates its own.
        engine::Destroy(manager->gameObject());
        rt.Step();
    }
}

// ---- Offers
// --------------------------------------------------------------------------------------------------------

TEST_F(SkillFixture, shouldOfferThreeDistinctRowsByWeightTheSameUnderTheSameSeed) {
    // The weights add up to 35, and five rows can be drawn for three places, so the offers have
    // room to vary. kSP with weight 0 is there to show it never gets one.
    MainRoleGradeUpSkillManager* manager =
        Make(std::vector{MakeRow({.type = kMaxHP, .weight = 10}), MakeRow({.type = kCurHP, .weight = 8}),
                         MakeRow({.type = kATK, .weight = 10}), MakeRow({.type = kCrit, .weight = 1}),
                         MakeRow({.type = kCritDmg, .weight = 6}), MakeRow({.type = kSP, .weight = 0})});
    // Seeding after Make gives the draws a known starting point, whatever creation consumed.
    engine::Random::InitState(2024);
    std::vector<Types> offers;
    for (int i = 0; i < 30; ++i) {
        const std::vector<Row>* offer = manager->GetCurrentPanelSkillType(3);
        ASSERT_NE(offer, nullptr);
        // The result points at the manager's own member, which the next call refills. That is why
        // the types are copied out before the following round.
        EXPECT_EQ(offer, &manager->skillTypeList) << "one offer list";
        const Types types = TypesOf(*offer);
        EXPECT_EQ(std::set<Type>(types.begin(), types.end()).size(), 3u) << "distinct";
        EXPECT_EQ(std::count(types.begin(), types.end(), kSP), 0) << "weight 0 is never offered";
        offers.push_back(types);
    }
    // The replay matches only if the generator restarts at the same point and the 30 earlier
    // offers left the pool and its weights unchanged.
    engine::Random::InitState(2024);
    for (const Types& earlier : offers) {
        EXPECT_EQ(TypesOf(*manager->GetCurrentPanelSkillType(3)), earlier);
    }
}

struct OfferCase {
    std::string name;
    std::vector<std::int32_t> weights;  // of rows of types 1, 2, 3, ...
    std::int32_t n;
    std::optional<std::size_t> size;  // none: no offer
    // Null does more than skip a check: the test then requires that the weight error is not
    // logged.
    const char* error = nullptr;
};

// GoogleTest finds this through argument-dependent lookup and shows the case's name in a failure
// in place of the object's raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class SkillOffer : public SkillFixture, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SkillOffer, shouldOfferWhatThePoolAndItsWeightsAllow) {
    const OfferCase& c = GetParam();
    std::vector<Row> rows;
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
        // Numbering from 1 gives every row its own type. {3, 0, 1} becomes type 1 with weight 3,
        // type 2 with weight 0 and type 3 with weight 1.
        rows.push_back(MakeRow({.type = static_cast<Type>(i + 1), .weight = c.weights[i]}));
    }
    MainRoleGradeUpSkillManager* manager = Make(rows);
    // Opened after Make, so only messages from the offer itself count.
    engine::LogCapture log(false);
    const std::vector<Row>* offer = manager->GetCurrentPanelSkillType(c.n);
    // Stops the test on a mismatch, which makes the dereference of c.size below valid whenever
    // there is an offer.
    ASSERT_EQ(offer != nullptr, c.size.has_value());
    if (offer) {
        EXPECT_EQ(offer->size(), *c.size);
    }
    EXPECT_EQ(log.Contains(LogLevel::Error, "技能权重配置不合理"), c.error != nullptr);
    if (c.error) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
}

// The sum of weights is compared with the count first. {1, 0, 1} gives 2, below 3, and is refused
// with an error, while {1, 1, 1} gives exactly 3 and passes. {5, 5} has weight enough but too few
// rows, and gets no offer without that error. In {-4, 2, 2, 2} the negative weight counts as 0,
// leaving 6; added as it stands it would leave 2 and be refused.
const std::vector<OfferCase> kOfferCases = {
    {"threeRowsOfWeightOneAreAllOffered", {1, 1, 1}, 3, 3u},
    {"fewerRowsThanAskedOfferNothing", {5, 5}, 3, std::nullopt},
    {"nothingAskedNothingOffered", {1, 1, 1}, 0, std::nullopt},
    {"weightsBelowTheCountAreRefused",
     {1, 0, 1},
     3,
     std::nullopt,
     "技能权重配置不合理，权重之和小于技能选项次数：3"},
    // Weights enough but only two rows that can be drawn: the draw stops with those two.
    {"theDrawStopsWhenNoUndrawnRowIsLeft", {3, 0, 1}, 3, 2u},
    {"aNegativeWeightCountsNothing", {-4, 2, 2, 2}, 3, 3u},
};

// Case names become part of the test names, so they must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pools, SkillOffer, ::testing::ValuesIn(kOfferCases),
                         [](const auto& info) { return info.param.name; });

// ---- Picks
// ------------------------------------------------------------------------------------------------------------

TEST_F(SkillFixture, shouldUseUpALimitedRowsTriesAndNeverAnUnlimitedOnes) {
    MainRoleGradeUpSkillManager* manager =
        Make(std::vector{MakeRow({.type = kATK, .tries = 2}), MakeRow({.type = kCrit, .tries = 0}),
                         MakeRow({.type = kSP, .tries = -1})});
    // Looks the row up again before each pick, as an earlier pick may have removed it. Returning a
    // shared pointer by value keeps the row alive while StartSkillUP takes it out of the pool.
    auto inPool = [manager](Type type) -> Row {
        for (const Row& row : manager->BusingSkillUnits) {
            if (row->TLTType == type) {
                return row;
            }
        }
        return nullptr;
    };
    // kATK starts with 2 tries: the first pick leaves 1, the second leaves none and removes the
    // row, and the third round finds nothing to pick.
    for (int pick = 0; pick < 3; ++pick) {
        for (Type type : {kATK, kCrit, kSP}) {
            if (Row row = inPool(type)) {
                manager->StartSkillUP(row);
            }
        }
    }
    EXPECT_EQ(TypesOf(manager->BusingSkillUnits), (Types{kCrit, kSP})) << "out after its second pick";
    // An unlimited row must stay at exactly 0 and not slip below. A limited row has to leave the
    // pool when it runs out, because a remaining 0 would read as unlimited.
    EXPECT_EQ(manager->BusingSkillUnits[0]->TLTTriesLimit, 0);
    EXPECT_EQ(manager->BusingSkillUnits[1]->TLTTriesLimit, -1);
    EXPECT_EQ(manager->GetRoleSkillUnit(kATK)->TLTTriesLimit, 2) << "the table's row is never counted";
    engine::LogCapture log(false);
    manager->StartSkillUP(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "技能选择为空"));
}

TEST_F(SkillFixture, shouldOpenTheAssistantWeaponChoiceOnEveryThirdPickInsteadOfGoingOn) {
    // The row has no limit, so front() stays valid for all four picks.
    MainRoleGradeUpSkillManager* manager = Make(std::vector{MakeRow({.type = kATK})});
    auto* weapons =
        engine::GameObject::Create("GameInsideWeaponManager")->AddComponent<GameInsideWeaponManager>();
    // The expected sequence below holds only for a threshold of 3, so a different default stops
    // the test here.
    ASSERT_EQ(weapons->playerCanSelectPairWeaponCount, 3);
    for (int pick = 0; pick < 4; ++pick) {
        manager->StartSkillUP(manager->BusingSkillUnits.front());
    }
    // The 3 in "chose 3" is the number of kATK, not a count of picks. The third pick fires the
    // assistant choice where the others fire the power-up, and the fourth shows that normal order
    // returns.
    EXPECT_EQ(fired, (std::vector<std::string>{"chose 3", "power-up 0", "chose 3", "power-up 0", "chose 3",
                                               "assistant choice", "chose 3", "power-up 0"}));
    // The counter runs 1, 2, starts over at the third pick, and the fourth brings it back to 1.
    EXPECT_EQ(weapons->SkillLevelUpCount, 1);
}

TEST_F(SkillFixture, shouldForgetThePoolWhenAGameSceneIsLeftAndRefillItWhenTheCharacterStarts) {
    auto* scenes = engine::GameObject::Create("Scenes")->AddComponent<GameSceneManager>();
    // With a single try, one pick is enough to empty the pool, so the refill that follows is plain
    // to see.
    MainRoleGradeUpSkillManager* manager = Make(std::vector{MakeRow({.type = kATK, .tries = 1})});
    manager->StartSkillUP(manager->BusingSkillUnits.front());
    EXPECT_TRUE(manager->BusingSkillUnits.empty());
    EventManager::Call(E_MainPlayerEnterSceneLoaded());
    EXPECT_EQ(TypesOf(manager->BusingSkillUnits), Types{kATK}) << "a new character, a new pool";
    // The scene index is set before each load event because the outcome depends on which scene is
    // being left. From the start scene the pool survives; from the game core scene it is cleared.
    scenes->CurrentSceneIndex = GameSceneManager::StartSceneIndex;
    EventManager::Call(E_BeforeCallLoadGameLevel(3));
    EXPECT_EQ(manager->BusingSkillUnits.size(), 1u) << "a lobby being left";
    scenes->CurrentSceneIndex = GameSceneManager::FirstSwitchSceneGameCoreSceneIndex;
    EventManager::Call(E_BeforeCallLoadGameLevel(1));
    EXPECT_TRUE(manager->BusingSkillUnits.empty());
    EXPECT_EQ(manager->GetRoleSkillUnit(kATK)->TLTTriesLimit, 1) << "the table stays";
}

}  // namespace
