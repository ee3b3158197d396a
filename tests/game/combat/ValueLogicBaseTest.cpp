// The scene's rounding form of a role's general damage.
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/ValueLogicBase.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

namespace {

// Checks that ValueLogicBase takes a value from a role's sheet, applies the critical factor and
// rounds the result up to a whole number. Sheet fills the slots with fixed functions, so a case
// needs only an attack and a critical chance. The melee test uses a built character instead, whose
// providers are replaced after its first frames.
class ValueLogicBaseTest : public ::testing::Test {
protected:
    ValueLogicObjectBase* Sheet(float atk, float critRate) {
        auto* v = engine::GameObject::Create("Role")->AddComponent<ValueLogicObjectBase>();
        v->CRITRate = [critRate] { return critRate; };
        v->CRTDMGRate = [] { return 0.5f; };
        v->GENDMG = [atk](float x) { return (x + 1.0f) * atk; };
        return v;
    }

    engine::HeadlessRuntime rt{0.02};
    ValueLogicBase* logic = engine::GameObject::Create("ValueLogic")->AddComponent<ValueLogicBase>();
};

TEST_F(ValueLogicBaseTest, shouldRoundTheRolledGeneralDamageUp) {
    bool critical = true;
    // (1 + 1) × 50.3 = 100.6, which rounds up to 101; with the critical factor of 1.5 it is 150.9
    // and gives 151.
    EXPECT_FLOAT_EQ(logic->GENDMG(1.0f, Sheet(50.3f, 0.0f), critical), 101.0f);  // 100.6
    EXPECT_FALSE(critical);
    EXPECT_FLOAT_EQ(logic->GENDMG(1.0f, Sheet(50.3f, 100.0f), critical), 151.0f);  // 150.9
    EXPECT_TRUE(critical);
    // Up, not away from zero: no absolute value is taken here.
    EXPECT_FLOAT_EQ(logic->GENDMG(0.0f, Sheet(-2.5f, 0.0f), critical), -2.0f);
}

TEST_F(ValueLogicBaseTest, shouldGiveNothingWithoutASheetOrForTheMainCharacterForm) {
    bool critical = true;
    // The casts pick the overload, since a bare nullptr would fit both. The flag is set to true
    // before each call to show that it is cleared even when there is nothing to count.
    EXPECT_FLOAT_EQ(logic->GENDMG(1.0f, static_cast<const ValueLogicObjectBase*>(nullptr), critical), 0.0f);
    EXPECT_FALSE(critical);
    critical = true;
    EXPECT_FLOAT_EQ(logic->GENDMG(1.0f, static_cast<const RoleBodyShellMain*>(nullptr), critical), 0.0f);
    EXPECT_FALSE(critical);
}

TEST_F(ValueLogicBaseTest, shouldGiveTheCharactersMeleeValueWithItsCriticalFactorRoundedUp) {
    character_rig::Rig rig = character_rig::Build();
    rt.Step(2);  // the character has bound its providers; the test sets the two the value reads
    rig.sheet->MWPDMG = [] { return 40.2f; };
    rig.sheet->CRTDMGRate = [] { return 0.5f; };
    // 40.2 × 1.5 = 60.3, rounded up to 61. No roll is involved here: the factor is applied in any
    // case.
    EXPECT_FLOAT_EQ(logic->MWPDMG(rig.body), 61.0f);  // 60.3
    rig.sheet->MWPDMG = [] { return -40.0f; };
    EXPECT_FLOAT_EQ(logic->MWPDMG(rig.body), 60.0f) << "taken as a positive value";
    EXPECT_FLOAT_EQ(logic->MWPDMG(nullptr), 0.0f);
    character_rig::Rig bare = character_rig::Build({5.0f, 0.0f, 0.0f}, false);
    rt.Step();
    EXPECT_FLOAT_EQ(logic->MWPDMG(bare.body), 0.0f) << "a character without its sheet";
}

TEST_F(ValueLogicBaseTest, shouldClearItsInstanceWhenItGoes) {
    EXPECT_EQ(ValueLogicBase::Instance, logic);
    engine::Destroy(logic->gameObject());
    rt.Step();
    EXPECT_EQ(ValueLogicBase::Instance, nullptr);
}

}  // namespace
