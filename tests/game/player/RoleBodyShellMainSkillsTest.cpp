// The character's in-level skills through the real bus: each skill type's effect on its values (one
// table of types), the analytics report of a pick, the skill queries, the HP item heal of the drop
// skill, the restore skill's heal at the end of level sections, and the level-up a finished section
// asks the growth for.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/growth/MainRoleGradeUpInsideManager.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"
#include "tests/game/player/CharacterRig.h"
#include "tests/game/player/FakePlayerInventory.h"
#include "tests/game/player/FakePlayerTraining.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using Type = PublicConst::SKILL_ROGUE_TYPE;
using Strings = std::vector<std::string>;

// A skill table row in short form: {type, value} gives a plain row, {type, 0, {a, b}} a row of
// extra values. MakeRow turns it into the unit the manager holds.
struct RowSpec {
    Type type;
    float value = 0.0f;
    std::vector<float> extra = {};  // the row uses extra values when there are any
};

// Builds the unit for one spec. The name is made from the type's number, so the attack type comes
// out as "技能3", which the report test below compares against. The extra unit is written through
// without being created here, so a fresh CRoleSkillUnit has to hold one already.
std::shared_ptr<CRoleSkillUnit> MakeRow(const RowSpec& spec) {
    auto row = std::make_shared<CRoleSkillUnit>();
    row->TLTType = spec.type;
    row->TLTName = fmt::format("技能{}", static_cast<int>(spec.type));
    row->TLTValue = spec.value;
    // Derived from the list and not from the type, so {type, 0.3f} marks even a two-value type as
    // a plain row. The cases named "NeedsItsValues" depend on that.
    row->bUsedExtraUnit = !spec.extra.empty();
    row->TLTExtraUnit->ExtraValueList = spec.extra;
    return row;
}

// Turns the SP, melee range and drop events into short strings, in order of arrival, so a test can
// compare what was sent, how often and in which order with one vector.
class SkillsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        character_rig::NameLayers();
        character_rig::Ground();
        // {:g} drops trailing zeros, so 150.0 of 150.0 reads "sp 150/150" as the cases spell it.
        Listen<E_MainRoleSkillChoose_SPMax_Up>([](const E_MainRoleSkillChoose_SPMax_Up& e) {
            return fmt::format("sp {:g}/{:g}", e.CurrentSP, e.MaxSP);
        });
        Listen<E_AddjustMainPlayerNearAttackScallBy>([](const E_AddjustMainPlayerNearAttackScallBy& e) {
            return fmt::format("melee range {:g}{}", e.fAddjustValDlt, e.bReset ? " reset" : "");
        });
        Listen<E_EnemyDeathExDropSkillChoose>([](const E_EnemyDeathExDropSkillChoose& e) {
            return fmt::format("drop {:g} for {}", e.ItemAddPro, static_cast<int>(e.skillType));
        });
    }
    // The handlers capture this fixture while the bus is reached through static calls, so they
    // have to be removed before the fixture goes. A test that registers its own handler adds the
    // id to ids_ to have it removed here as well.
    void TearDown() override {
        for (auto id : ids_) {
            EventManager::Remove(id);
        }
    }
    template <class E, class F>
    void Listen(F describe) {
        // The event is formatted while it is being delivered, so the string holds the values of
        // that moment even if a later pick changes them.
        ids_.push_back(EventManager::Register<E>([this, describe](E e) { events.push_back(describe(e)); }));
    }
    // The skill table, then a started character at 1000 HP with attack 10 + 5 equipment + 5 training.
    character_rig::Rig Started(const std::vector<RowSpec>& rows) {
        // The manager's object is switched off before the component is added and switched on only
        // after the rows are in, so the manager becomes active with its table filled.
        auto* object = engine::GameObject::Create("MainRoleGradeUpSkillManager");
        object->SetActive(false);
        auto* skills = object->AddComponent<MainRoleGradeUpSkillManager>();
        // Gives the list a value before rows are added, so Started({}) means an empty table and
        // not an unset one.
        skills->skillUnits.emplace();
        for (const RowSpec& spec : rows) {
            skills->skillUnits->push_back(MakeRow(spec));
        }
        object->SetActive(true);
        character_rig::Rig rig = character_rig::Build();
        // Set before the first step, in which the character starts and reads its slots: 10 + 5 + 5
        // = 20 attack, the default that Values expects.
        equipped_.attack = 5;
        trained_.attack = 5;
        rt.Step();
        // Drops what the start itself sent, so a test sees only the events of its own picks.
        events.clear();
        return rig;
    }
    // Sends one event per pick, so two picks apply one after the other: the SP row announces 150
    // and then 200, not 200 once.
    static void Pick(Type type, int times) {
        for (int i = 0; i < times; ++i) {
            EventManager::Call(E_MainRoleSkillChooseEvent(type));
        }
    }

    // Declared first, so it is built before the other members and destroyed after them, the fakes
    // included.
    engine::HeadlessRuntime rt{0.02};
    Strings events;
    std::vector<std::uint64_t> ids_;
    FakePlayerInventory equipped_;  // what the character has equipped
    FakePlayerTraining trained_;    // what it has trained
};

// ---- Each skill type's effect
// ------------------------------------------------------------------------------

struct Values {
    // The defaults are the values of a started character without picks. A case names only what its
    // skill changes, and {} says that nothing may change.
    float maxHP = 1000.0f;
    float hp = 1000.0f;
    float atk = 20.0f;
    float crit = 0.2f;  // the sheet's base chance, in percent
    // A fraction, unlike the chance above: a pick of 0.2 gives 0.2 + 0.2 = 0.4, while a crit pick
    // of 0.05 gives 0.2 + 5 = 5.2.
    float critDamage = 0.2f;
    float melee = 20.0f;
    float maxSP = 100.0f;
    float sp = 100.0f;
};

// One row, how often it is picked, and the complete state expected afterwards. As the event list
// defaults to empty, a case that lists none also demands that none of the three recorded events is
// sent.
struct SkillCase {
    std::string name;
    RowSpec row;
    int picks;
    // Put in place after the start, because a character starts with full HP, where a heal would
    // not show.
    float hpBefore;
    Values expect;
    Strings events = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SkillCase. A failure then shows the case's name and not its raw bytes.
void PrintTo(const SkillCase& c, std::ostream* os) {
    *os << c.name;
}

class SkillTypes : public SkillsFixture, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillTypes, shouldChangeTheCharactersValuesAsTheTypeSays) {
    const SkillCase& c = GetParam();
    character_rig::Rig rig = Started({c.row});
    // Written straight to the field, so preparing a case goes through neither the clamp nor the
    // events of an HP change.
    rig.body->fCurrentHP = c.hpBefore;
    rig.body->CurrentSP = 100.0f;
    Pick(c.row.type, c.picks);
    EXPECT_FLOAT_EQ(rig.body->fMaxHP, c.expect.maxHP);
    EXPECT_FLOAT_EQ(rig.body->fCurrentHP, c.expect.hp);
    // Through the sheet's slots, as bullets, enemies and screens read them.
    EXPECT_FLOAT_EQ(rig.sheet->MCATK(), c.expect.atk);
    EXPECT_FLOAT_EQ(rig.sheet->CRITRate(), c.expect.crit);
    EXPECT_FLOAT_EQ(rig.sheet->CRTDMGRate(), c.expect.critDamage);
    EXPECT_FLOAT_EQ(rig.sheet->MWPDMG(), c.expect.melee);
    EXPECT_FLOAT_EQ(rig.body->MaxSp, c.expect.maxSP);
    EXPECT_FLOAT_EQ(rig.body->CurrentSP, c.expect.sp);
    // Compares order and count too, so a pick that announces itself twice fails here.
    EXPECT_EQ(events, c.events);
    // The pick is counted even when the row lacks the values its type needs: "dropNeedsItsValues"
    // changes nothing, yet its count is 1.
    EXPECT_EQ(rig.body->SkillPickCount(c.row.type), c.picks);
}

// With 1000 maximum HP, a maxHP pick of 0.1 adds 100 to the maximum and to the current HP: 500
// becomes 600. A heal of 0.3 gives 500 + 300 = 800, but 900 + 300 stops at 1000. In the trade row
// the first value cuts the maximum, 1000 × (1 - 0.3) = 700, and the second raises the attack, 20 ×
// 1.5 = 30; a cut of 1.5 would go below zero and ends at 1. Melee damage of 0.3 gives 20 × 1.3 =
// 26. In "drop 0.1 for 10", the 10 is the type's number.
const std::vector<SkillCase> kSkillCases = {
    {"maxHPGrowsAndHealsTheSame",
     {Type::ROG_NRES_NOR_1VALUE_MAXHP, 0.1f},
     1,
     500,
     {.maxHP = 1100, .hp = 600}},
    {"currentHPHealsAShareOfTheMaximum", {Type::ROG_NRES_NOR_1VALUE_CURHP, 0.3f}, 1, 500, {.hp = 800}},
    {"currentHPHealsNoFurtherThanTheMaximum", {Type::ROG_NRES_NOR_1VALUE_CURHP, 0.3f}, 1, 900, {}},
    // (10 + 5 + 5) × (1 + 0.2); the melee value follows the attack.
    {"twoAttackPicksGive24", {Type::ROG_NRES_NOR_1VALUE_ATK, 0.1f}, 2, 1000, {.atk = 24, .melee = 24}},
    // 0.05 is 5 percentage points of the chance.
    {"critAddsPercentagePoints", {Type::ROG_NRES_NOR_1VALUE_CRIT, 0.05f}, 1, 1000, {.crit = 5.2f}},
    {"critDamageAddsItsFraction", {Type::ROG_NRES_NOR_1VALUE_CRITDMG, 0.2f}, 1, 1000, {.critDamage = 0.4f}},
    {"lessMaximumCutsTheHPAboveIt",
     {Type::ROG_NRES_NOR_2VALUE_MAXHP_AKT, 0, {0.3f, 0.5f}},
     1,
     900,
     {.maxHP = 700, .hp = 700, .atk = 30, .melee = 30}},
    {"lessMaximumLeavesTheHPBelowIt",
     {Type::ROG_NRES_NOR_2VALUE_MAXHP_AKT, 0, {0.3f, 0.5f}},
     1,
     600,
     {.maxHP = 700, .hp = 600, .atk = 30, .melee = 30}},
    {"lessMaximumWithoutASecondValueAddsNoAttack",
     {Type::ROG_NRES_NOR_2VALUE_MAXHP_AKT, 0, {0.3f}},
     1,
     1000,
     {.maxHP = 700, .hp = 700}},
    {"lessMaximumNeverBelowOne",
     {Type::ROG_NRES_NOR_2VALUE_MAXHP_AKT, 0, {1.5f}},
     1,
     1000,
     {.maxHP = 1, .hp = 1}},
    {"lessMaximumNeedsItsValues", {Type::ROG_NRES_NOR_2VALUE_MAXHP_AKT, 0.3f}, 1, 1000, {}},
    {"twoSPPicksFrom100Give200Full",
     {Type::ROG_NRES_NOR_1VALUE_SP},
     2,
     1000,
     {.maxSP = 200, .sp = 200},
     {"sp 150/150", "sp 200/200"}},
    {"restoreDoesNothingAtThePick",
     {Type::ROG_LEVEL_NOR_1VALUE_RESTOREHP, 0, {3, 0.1f}},
     1,
     500,
     {.hp = 500}},
    {"meleeGrowsItsRangeAndDamage",
     {Type::ROG_NRES_MELEE_2VALUE_EXTENT_DMG, 0, {0.2f, 0.3f}},
     1,
     1000,
     {.melee = 26},
     {"melee range 0.2"}},
    {"meleeWithOneValueGrowsOnlyItsRange",
     {Type::ROG_NRES_MELEE_2VALUE_EXTENT_DMG, 0, {0.2f}},
     1,
     1000,
     {},
     {"melee range 0.2"}},
    {"dropRaisesTheLevelDropsChance",
     {Type::ROG_KILLEDACTOR_DROP_1VALUE_HPITEM, 0, {0.1f, 0.05f}},
     1,
     1000,
     {},
     {"drop 0.1 for 10"}},
    {"dropNeedsItsValues", {Type::ROG_KILLEDACTOR_DROP_1VALUE_HPITEM, 0.1f}, 1, 1000, {}},
};

// GoogleTest accepts only unique names of letters, digits and underscores here, which is why the
// case names are written as single words.
INSTANTIATE_TEST_SUITE_P(Types, SkillTypes, ::testing::ValuesIn(kSkillCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(SkillsFixture, shouldIgnoreATypeWithoutARowAndReportEveryPickWithTheValuesBeforeIt) {
    std::vector<E_UserEventForUploadTapTap_level_levelUp> reports;
    // Registered directly and not through Listen, because the test needs the report's fields and
    // not a string.
    ids_.push_back(EventManager::Register<E_UserEventForUploadTapTap_level_levelUp>(
        [&reports](E_UserEventForUploadTapTap_level_levelUp e) { reports.push_back(e); }));
    character_rig::Rig rig = Started({{Type::ROG_NRES_NOR_1VALUE_ATK, 0.5f}});
    // The table holds only the attack row, so this pick finds nothing to apply.
    Pick(Type::ROG_NRES_NOR_1VALUE_CRIT, 1);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(rig.body->BUsingSkillTypeDic.empty()) << "no row, no count";

    // The fraction shows how the report gets its whole number: 999.7 is cut to 999, where rounding
    // would give 1000.
    rig.body->fCurrentHP = 999.7f;
    Pick(Type::ROG_NRES_NOR_1VALUE_ATK, 1);
    ASSERT_EQ(reports.size(), 1u);
    const auto& report = reports[0];
    EXPECT_EQ(report.iCurrentLevel, -1) << "no wave spawner";
    EXPECT_EQ(report.iCurrentChapterIndex, -1) << "no level tables";
    EXPECT_EQ(report.iCurrentHp, 999);
    EXPECT_EQ(report.iSkillType, "技能3");
    ASSERT_TRUE(report.PublicAttribute);
    EXPECT_EQ(report.PublicAttribute->ATK, 20) << "the attack before the pick applies";
    EXPECT_EQ(report.PublicAttribute->DEF, 2);
    EXPECT_EQ(report.PublicAttribute->MaxHP, 1000);
    // The pick has applied by now, 20 × (1 + 0.5) = 30, while the report still carries 20. It is
    // therefore filled before the values change. The next line adds the share asked for: 30 × (1 +
    // 0.5) = 45.
    EXPECT_FLOAT_EQ(rig.sheet->MCATK(), 30.0f);
    EXPECT_FLOAT_EQ(rig.sheet->GENDMG(0.5f), 45.0f);
}

TEST_F(SkillsFixture, shouldAnswerTheSkillQueriesOverThePicks) {
    character_rig::Rig rig = Started({{Type::ROG_NRES_NOR_1VALUE_ATK, 0.1f},
                                      {Type::ROG_NRES_NOR_1VALUE_CRIT, 0.05f},
                                      {Type::ROG_NRES_NOR_1VALUE_CRITDMG, 0.2f},
                                      {Type::ROG_NRES_NOR_2VALUE_MAXHP_AKT, 0, {0.1f, 0.25f}},
                                      {Type::ROG_NRES_MELEE_2VALUE_EXTENT_DMG, 0, {0.2f}}});
    RoleBodyShellMain& body = *rig.body;
    // The rows are in the table already, so a 0 here shows that the queries go by picks and not by
    // rows.
    EXPECT_FLOAT_EQ(body.GetCRITAddition(Type::ROG_NRES_NOR_1VALUE_CRIT), 0.0f) << "never picked";
    EXPECT_FLOAT_EQ(body.GetHurtByAdd2EnemyFromSkill_Par(Type::ROG_NRES_NOR_1VALUE_ATK), 0.0f);
    for (Type type :
         {Type::ROG_NRES_NOR_1VALUE_ATK, Type::ROG_NRES_NOR_1VALUE_CRIT, Type::ROG_NRES_NOR_1VALUE_CRITDMG,
          Type::ROG_NRES_NOR_2VALUE_MAXHP_AKT, Type::ROG_NRES_MELEE_2VALUE_EXTENT_DMG}) {
        // Two picks of each type, so the sums below are twice the row's value: 0.05 becomes 0.1
        // for the crit query.
        Pick(type, 2);
    }
    EXPECT_FLOAT_EQ(body.GetCRITAddition(Type::ROG_NRES_NOR_1VALUE_CRIT), 0.1f);
    EXPECT_FLOAT_EQ(body.GetCRITAddition(Type::ROG_NRES_NOR_2VALUE_MAXHP_AKT), 0.0f)
        << "a row of extra values";
    EXPECT_FLOAT_EQ(body.GetHurtByAdd2EnemyFromSkill_Par(Type::ROG_NRES_NOR_1VALUE_ATK), 0.2f);
    // A row of extra values counts with its second one, the attack share: 0.25 × 2 = 0.5. The
    // first, 0.1, is the cut of the maximum and has no part in it.
    EXPECT_FLOAT_EQ(body.GetHurtByAdd2EnemyFromSkill_Par(Type::ROG_NRES_NOR_2VALUE_MAXHP_AKT), 0.5f);
    EXPECT_FLOAT_EQ(body.GetHurtByAdd2EnemyFromSkill_Par(Type::ROG_NRES_MELEE_2VALUE_EXTENT_DMG), 0.0f)
        << "one extra value";
    EXPECT_FLOAT_EQ(body.GetHurtByAdd2EnemyFromSkill_Par(Type::ROG_NRES_NOR_1VALUE_CRIT), 0.0f);
    EXPECT_FLOAT_EQ(body.GetHurtByAdd2EnemyFromSkill_Val(), 0.2f + 0.5f);
    // The melee damage share is the second extra value, and this row has only the range.
    EXPECT_FLOAT_EQ(body.GetNearHurtByAdd2EnemyFromSkill(), 0.0f);
    // In percentage points, 0.05 × 2 × 100 = 10, where GetCRITAddition above gives the same picks
    // as 0.1. The crit damage on the next line stays a fraction.
    EXPECT_FLOAT_EQ(body.GetRoguoCRITRate(), 10.0f);
    EXPECT_FLOAT_EQ(body.GetRoguoCRITDMGRate(), 0.4f);
    EXPECT_EQ(body.WeaponShootLevel, 1);
}

// ---- HP items
// ---------------------------------------------------------------------------------------------------

TEST_F(SkillsFixture, shouldHealOnAnHPItemOnlyWithTheDropSkillByItsPicks) {
    // The first extra value is the drop chance and the second the share of the maximum healed per
    // pick.
    character_rig::Rig rig = Started({{Type::ROG_KILLEDACTOR_DROP_1VALUE_HPITEM, 0, {0.1f, 0.05f}}});
    rig.body->fCurrentHP = 500.0f;
    EventManager::Call(E_MainPlayerOnPickReplyItem(MAIN_BASE_PROP::HPHEALTH));
    EXPECT_FLOAT_EQ(rig.body->fCurrentHP, 500.0f) << "not picked yet";
    Pick(Type::ROG_KILLEDACTOR_DROP_1VALUE_HPITEM, 2);
    // Sent after the picks, so it is the kind of item that prevents the heal here and not a
    // missing skill.
    EventManager::Call(E_MainPlayerOnPickReplyItem(MAIN_BASE_PROP::GOLD));
    EventManager::Call(E_MainPlayerOnPickReplyItem(MAIN_BASE_PROP::SPHEALTH));
    EXPECT_FLOAT_EQ(rig.body->fCurrentHP, 500.0f) << "only HP items heal";
    EventManager::Call(E_MainPlayerOnPickReplyItem(MAIN_BASE_PROP::HPHEALTH));
    EXPECT_FLOAT_EQ(rig.body->fCurrentHP, 600.0f) << "0.05 × 1000 × 2";
}

// ---- The restore skill at the end of level sections
// ----------------------------------------------------------

struct RestoreCase {
    std::string name;
    // The first value sets after how many sections the heal comes, the second is the share of the
    // maximum HP it gives.
    std::vector<float> extra;
    int picks;
    std::vector<std::int32_t> healed;  // the sections of 0..6 after which HP came back
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

class RestoreSkill : public SkillsFixture, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreSkill, shouldHealAfterTheSectionsItsFirstValueCounts) {
    const RestoreCase& c = GetParam();
    character_rig::Rig rig = Started({{Type::ROG_LEVEL_NOR_1VALUE_RESTOREHP, 0, c.extra}});
    Pick(Type::ROG_LEVEL_NOR_1VALUE_RESTOREHP, c.picks);
    std::vector<std::int32_t> healed;
    for (std::int32_t section = 0; section <= 6; ++section) {
        // Set back before each section, so that every heal is seen on its own and the maximum
        // never cuts one short.
        rig.body->fCurrentHP = 100.0f;
        EventManager::Call(E_FinishSingleLevel(section));
        if (rig.body->fCurrentHP > 100.0f) {
            healed.push_back(section);
            // For two picks of 0.1 this is 100 + 1000 × 0.1 × 2 = 300. The second value is read
            // only after a heal, because the one-value case has none.
            EXPECT_FLOAT_EQ(rig.body->fCurrentHP,
                            100.0f + 1000.0f * c.extra[1] * static_cast<float>(c.picks));
        }
        // Stops the test at once, since a section that ends while the pause is still on is not
        // handled and the later results would mean nothing.
        ASSERT_FALSE(rig.body->bEnteredFinsiedLevelSoPause) << "no pending level-up: the pause ends";
    }
    EXPECT_EQ(healed, c.healed);
}

// The first value is cut to a whole number and its sign dropped, and a section heals when its
// index divides by the result: 3 gives 0, 3 and 6, and 2.7 counts as 2 and gives 0, 2, 4 and 6.
// Section 0 divides by everything, so it heals even with a count of 0, which matches no other
// section.
const std::vector<RestoreCase> kRestoreCases = {
    {"everyThirdSectionTwoPicksHealTwentyPercent", {3, 0.1f}, 2, {0, 3, 6}},
    {"minusOneHealsEverySection", {-1, 0.1f}, 1, {0, 1, 2, 3, 4, 5, 6}},
    {"aNegativeCountCountsItsSize", {-3, 0.1f}, 1, {0, 3, 6}},
    {"zeroHealsOnlyTheFirstSection", {0, 0.1f}, 1, {0}},
    {"theCountIsTruncated", {2.7f, 0.1f}, 1, {0, 2, 4, 6}},
    {"notPickedNoHeal", {3, 0.1f}, 0, {}},
    {"oneValueIsNoHeal", {3}, 1, {}},
};

INSTANTIATE_TEST_SUITE_P(Counts, RestoreSkill, ::testing::ValuesIn(kRestoreCases),
                         [](const auto& info) { return info.param.name; });

// ---- A finished section asks for the pending level-up
// --------------------------------------------------------

TEST_F(SkillsFixture, shouldStopAndAskForThePendingLevelUpWhenASectionEndsOnTheGroundOrOnLanding) {
    // With this manager present a finished section can find a pending level-up. The restore cases
    // above run without it, so their pause ends at once.
    auto* growth = engine::GameObject::Create("MainRoleGradeUpInsideManager")
                       ->AddComponent<MainRoleGradeUpInsideManager>();
    std::vector<E_LevelUpInStage> asked;
    ids_.push_back(
        EventManager::Register<E_LevelUpInStage>([&asked](E_LevelUpInStage e) { asked.push_back(e); }));
    character_rig::Rig rig = Started({});
    // The forward controller has to be running, or the checks that it stops and runs on would
    // prove nothing.
    rig.body->StartRun();
    growth->McLvExp = {0, 2, 4};
    // Under the table {0, 2, 4} the two drops are enough for a pending level-up, which the
    // assertion makes sure of before the landing part relies on it.
    EventManager::Call(E_EnemyDropItemGold(10));
    EventManager::Call(E_EnemyDropItemGold(10));
    ASSERT_TRUE(growth->McLevelUp());

    // Off the ground the finished section is only put off: no request goes out and the character
    // keeps running until it lands.
    rig.body->SetOnGround(false);
    EventManager::Call(E_FinishSingleLevel(0));
    EXPECT_TRUE(asked.empty()) << "in the air";
    EXPECT_TRUE(rig.z->ControlerActivated());
    rig.body->SetOnGround(true);
    rt.Step();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].iCurrentLevel, 2);
    EXPECT_EQ(asked[0].lExpCurrent, 2);
    EXPECT_FALSE(rig.z->ControlerActivated()) << "stopped for the choice";
    EXPECT_TRUE(rig.body->bEnteredFinsiedLevelSoPause);

    // The choice uses up the pending level-up, ends the section's pause and starts the forward
    // controller again.
    EventManager::Call(E_SelectPowerUp(0));
    EXPECT_FALSE(growth->McLevelUp());
    EXPECT_FALSE(rig.body->bEnteredFinsiedLevelSoPause);
    EXPECT_TRUE(rig.z->ControlerActivated()) << "runs on";
}

}  // namespace
