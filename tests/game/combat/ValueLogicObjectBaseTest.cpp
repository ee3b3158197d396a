// The damage formulas of a role's stat sheet: the critical rule, rolls under a fixed seed, and the
// values the main character and an enemy get out of their slots.
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/RegisterGameLayerComponents.h"
#include "game/combat/ValueLogicObjectBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills the function slots of ValueLogicObjectBase the way an owning role would and checks the
// numbers the formulas make of them. MainRole fills what attack, critical hits, melee and defence
// need, while Enemy leaves all but GENDMG empty. Critical chances are percentages from 0 to 100
// and the critical factor is 1 + CRTDMGRate, so 0.5 means × 1.5. The runtime has to exist before a
// role is created, which is why it is a member.
class ValueLogicFixture : public ::testing::Test {
protected:
    // A main character as the character fills its sheet: GENDMG(x) = (x + 1) × attack.
    ValueLogicObjectBase* MainRole(float atk, float critRate, float critDmg, float melee = 40.0f) {
        auto* v = engine::GameObject::Create("MainRole")->AddComponent<ValueLogicObjectBase>();
        v->MCATK = [atk] { return atk; };
        v->CRITRate = [critRate] { return critRate; };
        v->CRTDMGRate = [critDmg] { return critDmg; };
        v->GENDMG = [atk](float x) { return (x + 1.0f) * atk; };
        v->MWPDMG = [melee] { return melee; };
        v->MCDEF = [] { return 0.0f; };
        return v;
    }
    // An enemy fills GENDMG only: (x + 1) × its ranged attack base value.
    ValueLogicObjectBase* Enemy(float rangedAtk) {
        auto* v = engine::GameObject::Create("Enemy")->AddComponent<ValueLogicObjectBase>();
        v->GENDMG = [rangedAtk](float x) { return (x + 1.0f) * rangedAtk; };
        return v;
    }

    engine::HeadlessRuntime rt{0.02};
};

// A roll is critical only when it lies strictly below the rate. At rate 0 even a roll of 0 misses,
// and at rate 100 a roll of exactly 100 misses too.
struct RollCase {
    const char* name;
    float roll;
    float rate;
    bool critical;
};

class CriticalRule : public ::testing::TestWithParam<RollCase> {};

TEST_P(CriticalRule, shouldHitOnlyBelowTheRate) {
    const RollCase& c = GetParam();
    EXPECT_EQ(ValueLogicObjectBase::IsCriticalRoll(c.roll, c.rate), c.critical)
        << "roll " << c.roll << " rate " << c.rate;
}

INSTANTIATE_TEST_SUITE_P(Rolls, CriticalRule,
                         ::testing::ValuesIn(std::vector<RollCase>{
                             {"rate0RollLow", 0.0f, 0.0f, false},
                             {"rate0RollTop", 100.0f, 0.0f, false},
                             {"rate100RollLow", 0.0f, 100.0f, true},
                             {"rate100RollJustBelowTop", 99.999f, 100.0f, true},
                             {"rate100RollTop", 100.0f, 100.0f, false},  // the draw includes 100
                             {"rate50RollBelow", 49.99f, 50.0f, true},
                             {"rate50RollAt", 50.0f, 50.0f, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValueLogicFixture, shouldRollOverTheWholeHundredUnderAFixedSeed) {
    const std::vector<float> rates{0.0f, 100.0f, 50.0f};
    std::vector<int> hits(rates.size(), 0);
    constexpr int kRolls = 2000;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        // Seeded anew for each rate, so the three rates are judged on the same sequence of draws.
        engine::Random::InitState(20240611u);
        ValueLogicObjectBase* v = MainRole(50.0f, rates[i], 0.5f);
        for (int n = 0; n < kRolls; ++n) {
            hits[i] += v->Critical() ? 1 : 0;
        }
    }
    EXPECT_EQ(hits[0], 0);
    EXPECT_EQ(hits[1], kRolls);
    // A draw over [0, 1] instead of [0, 100] would make every roll a hit here.
    EXPECT_GT(hits[2], kRolls * 4 / 10);
    EXPECT_LT(hits[2], kRolls * 6 / 10);
}

TEST_F(ValueLogicFixture, shouldCountAMainCharacterBulletAs100Or150) {
    bool critical = true;
    // With an argument of 1 the slot gives (1 + 1) × 50 = 100, and a critical hit makes it 100 ×
    // 1.5 = 150. The flag is an output, overwritten in both cases.
    EXPECT_FLOAT_EQ(MainRole(50.0f, 0.0f, 0.5f)->CountGENDMGValue(critical, 1.0f), 100.0f);
    EXPECT_FALSE(critical);
    EXPECT_FLOAT_EQ(MainRole(50.0f, 100.0f, 0.5f)->CountGENDMGValue(critical, 1.0f), 150.0f);
    EXPECT_TRUE(critical);
    EXPECT_FLOAT_EQ(MainRole(50.0f, 100.0f, 0.5f)->CRTDMG(1.0f), 150.0f);
    // Without the roll the general damage is plain, whatever the critical chance.
    EXPECT_FLOAT_EQ(MainRole(50.0f, 100.0f, 0.5f)->CountGENDMGValue(1.0f), 100.0f);
}

// An argument of 0 leaves the base value: (0 + 1) × 12. The form without a flag must not read the
// critical slots, which an enemy leaves empty, since an empty slot logs an error when it is read.
TEST_F(ValueLogicFixture, shouldCountAnEnemyAttackAsItsBaseValueFromGENDMGAlone) {
    engine::LogCapture log(false);
    EXPECT_FLOAT_EQ(Enemy(12.0f)->CountGENDMGValue(0.0f), 12.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The form without a flag does not roll: 40 × 1.5 = 60 even at a critical chance of 0. The form
// with a flag rolls, so it gives 40 or 60.
TEST_F(ValueLogicFixture, shouldCountAMeleeSlashWithTheCriticalFactorAlways) {
    ValueLogicObjectBase* never = MainRole(50.0f, 0.0f, 0.5f, 40.0f);
    EXPECT_FLOAT_EQ(never->CountMWPDMGValue(), 60.0f);
    EXPECT_FLOAT_EQ(never->CRTDMWPDMG(), 60.0f);
    bool critical = true;
    EXPECT_FLOAT_EQ(never->CountMWPDMGValue(critical), 40.0f);
    EXPECT_FALSE(critical);
    EXPECT_FLOAT_EQ(MainRole(50.0f, 100.0f, 0.5f, 40.0f)->CountMWPDMGValue(critical), 60.0f);
    EXPECT_TRUE(critical);
}

TEST_F(ValueLogicFixture, shouldTakeTheDefenceOffAnAttackersValueWithoutClamping) {
    ValueLogicObjectBase* victim = MainRole(50.0f, 0.0f, 0.5f);
    victim->MCDEF = [] { return 5.0f; };
    ValueLogicObjectBase* sureCrit = MainRole(50.0f, 100.0f, 0.5f, 40.0f);
    bool critical = false;
    // The attacker's value is counted with an argument of 0: 50 × 1.5 = 75, less the victim's
    // defence of 5.
    EXPECT_FLOAT_EQ(victim->GetENMDMG(sureCrit, critical), 75.0f - 5.0f);
    EXPECT_TRUE(critical);
    EXPECT_FLOAT_EQ(victim->GetMWPDMG(sureCrit, critical), 60.0f - 5.0f);
    EXPECT_TRUE(critical);
    victim->MCDEF = [] { return 100.0f; };
    // Defence above the damage gives a negative result, here 60 - 100 = -40. Callers have to
    // expect that.
    EXPECT_FLOAT_EQ(victim->GetMWPDMG(sureCrit, critical), 60.0f - 100.0f);
}

// A null attacker counts as 0 before defence or rolls matter. The flag starts as true each time to
// show that it is written on this path as well.
TEST_F(ValueLogicFixture, shouldGiveNothingForAMissingAttacker) {
    ValueLogicObjectBase* victim = MainRole(50.0f, 100.0f, 0.5f);
    bool critical = true;
    EXPECT_FLOAT_EQ(victim->GetENMDMG(nullptr, critical), 0.0f);
    EXPECT_FALSE(critical);
    critical = true;
    EXPECT_FLOAT_EQ(victim->GetMWPDMG(nullptr, critical), 0.0f);
    EXPECT_FALSE(critical);
}

// Reading an unfilled slot neither throws nor stops the count: the slot's name goes to the error
// log and the value counts as 0. The log therefore is where a role with a forgotten slot shows up.
TEST_F(ValueLogicFixture, shouldLogAnEmptySlotByNameAndCountItZero) {
    ValueLogicObjectBase* enemy = Enemy(12.0f);
    engine::LogCapture log(false);
    EXPECT_FLOAT_EQ(enemy->CountMWPDMGValue(), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MWPDMG"));
    bool critical = true;
    // No critical chance: never critical, and the plain general damage.
    EXPECT_FLOAT_EQ(enemy->CountGENDMGValue(critical, 0.0f), 12.0f);
    EXPECT_FALSE(critical);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CRITRate"));
}

TEST_F(ValueLogicFixture, shouldCopyItsBaseValuesButNotTheSlotsOfTheOwner) {
    // The component types are registered before Instantiate is asked to copy an object that
    // carries one.
    RegisterGameLayerComponents();
    ValueLogicObjectBase* src = MainRole(50.0f, 0.0f, 0.5f);
    src->BaseATK = 33.0f;
    src->POWRateDMG = 2.5f;
    engine::GameObject* copy = engine::Instantiate(src->gameObject());
    auto* v = copy->GetComponent<ValueLogicObjectBase>();
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->BaseATK, 33.0f);
    EXPECT_FLOAT_EQ(v->POWRateDMG, 2.5f);
    // Not set on the source by this test, so 1 is the default that the copy carries as well.
    EXPECT_FLOAT_EQ(v->BaseDEF, 1.0f);
    // The slots call into their owner: a copied role fills its own.
    EXPECT_FALSE(v->MCATK);
    EXPECT_FALSE(v->GENDMG);
}

}  // namespace
