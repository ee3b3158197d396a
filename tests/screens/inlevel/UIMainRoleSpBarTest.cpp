// The energy row under the HUD in chapter 0, through the real frame loop: built from the tuning maximum
// and the character's block size when the character enters, a real strike starts the last bar charging
// and the character's refill fills it again, two quick spends move the collected charge along, a refused
// slash shakes the charging bar once, bullet time and fever time leave the row alone, a skill that raises
// the maximum adds a bar, and fever time swaps in the draining fever bar.
#include "core/data/SaveLoadData.h"
#include "core/data/WeaponSkillRecords.h"
#include "core/data/save/CTotalStoryPadContentUnit.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/Joystick.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "screens/inlevel/UIMainRoleSpBar.h"
#include "screens/inlevel/UIMainRoleSpBarManager.h"
#include "tests/game/ChapterZeroScenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace EventDefine;

constexpr const char* kRowPath = "UIGameInside/UIMainRoleSp";

class EnergyRow : public ChapterZeroScenario {
protected:
    void SetUp() override {
        ChapterZeroScenario::SetUp();
        ASSERT_NE(hero, nullptr);
        const engine::GameObject* obj = engine::GameObject::Find(kRowPath);
        ASSERT_NE(obj, nullptr);
        row = obj->GetComponent<UIMainRoleSpBarManager>();
        ASSERT_NE(row, nullptr);
    }
    // The row rebuilt for blocks of `_fBlock` energy, as it is when the character enters.
    void RebuildWithBlocksOf(float _fBlock) {
        // The number of bars depends on the maximum energy divided by this block size, so changing
        // the block and building the row again gives a row of another length.
        hero->fSingleBlockUseSP = _fBlock;
        row->InitSpBar();
        rt->Step();
    }
    UIMainRoleSpBar* Bar(std::size_t _i) const { return row->Bars().at(_i).Get(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const engine::Ref<UIMainRoleSpBar>& bar : row->Bars()) {
            // A bar that no longer exists keeps its place in the list under a marker name, so it
            // shows up in the comparison instead of shortening the list.
            names.push_back(bar ? bar->gameObject()->Name() : "<gone>");
        }
        return names;
    }
    // At rest means that each bar shows its full picture, hides its refill picture and has EFull
    // unset, and that the row has no charging bar.
    bool EveryBarFullAtRest() const {
        for (const engine::Ref<UIMainRoleSpBar>& bar : row->Bars()) {
            if (!bar || !bar->FullShown() || bar->ReplyShown() || bar->EFull) {
                return false;
            }
        }
        return !row->ChargingBar();
    }
    // Sends only the event and leaves the character's energy as it is, so tests that depend on
    // that energy set CurrentSP themselves. `_bUsed` is true for a block that was spent and false
    // for a slash that was refused.
    static void Spend(float _fBlock, bool _bUsed, bool _bBulletTime = false) {
        EventManager::Call(E_UIMainRoleEnergyChangeEvent(_fBlock, _bUsed, _bBulletTime));
    }
    void TapTheJoystick() {
        const Joystick* joystick = UIFunctionManager::kInstance()->kMyJoyStick.Get();
        const engine::Vec2 centre =
            engine::RectTransformUtility::LocalPointToScreenPoint(joystick->background.Get(), {0, 0});
        // Queued pointer input is taken up by the following steps. The press is held for three
        // frames and released at the same point, which makes it a tap and not a drag.
        engine::UiSystem::Get().QueuePointer(engine::PointerAction::Down, centre);
        rt->Step(3);
        engine::UiSystem::Get().QueuePointer(engine::PointerAction::Up, centre);
        rt->Step();
    }

    UIMainRoleSpBarManager* row = nullptr;
};

TEST_F(EnergyRow, shouldBuildOneBarPerBlockNamedAfterTheTemplateAndKeepOneForAnOversizedBlock) {
    EXPECT_EQ(Names(), (std::vector<std::string>{"Sp1", "Sp1_1"})) << "100 in blocks of 50";
    EXPECT_TRUE(EveryBarFullAtRest());
    // In a full row the index equals the number of bars, one past the last. Spending a block moves
    // it down onto the bar that begins to charge.
    EXPECT_EQ(row->CurrentIndex(), 2);
    EXPECT_TRUE(row->Row()->ActiveSelf());
    EXPECT_FALSE(row->FeverBar()->ActiveSelf());

    RebuildWithBlocksOf(25.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Sp1", "Sp1_1", "Sp1_2", "Sp1_3"}));
    EXPECT_TRUE(EveryBarFullAtRest());
    // Children already queued for destruction are left out, as they can still hang under the row
    // until they are removed. The four that remain are the template and its three new clones.
    int underTheRow = 0;
    for (const engine::Transform* t : row->Row()->transform()->Children()) {
        underTheRow += t->gameObject()->IsDestroyQueued() ? 0 : 1;
    }
    EXPECT_EQ(underTheRow, 4) << "the earlier clone went";

    // 100 divided by 150 gives no whole block, and a block of 0 cannot be divided by at all. In
    // both cases the row must still keep its template bar.
    RebuildWithBlocksOf(150.0f);
    EXPECT_EQ(Names(), std::vector<std::string>{"Sp1"});
    RebuildWithBlocksOf(0.0f);
    EXPECT_EQ(Names(), std::vector<std::string>{"Sp1"}) << "a block of nothing keeps one bar";
}

TEST_F(EnergyRow, shouldChargeTheLastBarAfterARealStrikeAndFillItAsTheCharacterRefills) {
    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    // Story pad 102 is entered in the save as already shown before the tap that makes the strike.
    SaveLoadData::kInstance->MyGameSaveData()->kShowedStoryPadContents->AddSooryPad(102);
    TapTheJoystick();
    // One block of 50 leaves about 50 of 100. The limit of 60 leaves room for what is refilled
    // during the frames of the tap.
    ASSERT_LT(hero->CurrentSP, 60.0f) << "the strike spent a block";
    UIMainRoleSpBar* last = Bar(1);
    EXPECT_EQ(row->ChargingBar(), last);
    EXPECT_EQ(row->CurrentIndex(), 1);
    EXPECT_FALSE(last->FullShown());
    EXPECT_TRUE(last->ReplyShown());
    EXPECT_TRUE(Bar(0)->FullShown()) << "the first block is still there";
    hero->fRecoverSPSpeedPerSecond = 25.0f;  // the shipped refill takes most of a minute

    // Waits for a moment when the last bar is partly filled, neither empty nor full. That bar
    // stands for the energy from 50 to 100, so at 75 its fill is (75 - 50) / 50 = 0.5.
    ASSERT_TRUE(StepUntil(*rt, 3.0, [&] { return hero->CurrentSP > 60.0f && hero->CurrentSP < 95.0f; }));
    // One more frame lets the row take up the character's latest energy before the two are
    // compared.
    rt->Step();
    EXPECT_NEAR(last->Fill(), (hero->CurrentSP - 50.0f) / 50.0f, 0.05f) << "the bar follows the refill";
    EXPECT_EQ(row->ChargingBar(), last);

    ASSERT_TRUE(StepUntil(*rt, 6.0, [&] { return !row->ChargingBar(); })) << "refilled";
    EXPECT_EQ(row->CurrentIndex(), 2);
    EXPECT_TRUE(last->FullShown());
    EXPECT_FALSE(last->ReplyShown());
    EXPECT_FLOAT_EQ(last->Fill(), 1.0f);
}

TEST_F(EnergyRow, shouldMoveTheCollectedChargeToTheNextBarWhenTwoBlocksGoQuickly) {
    RebuildWithBlocksOf(25.0f);
    // Stands for 100 less one block of 25, set by hand because the event does not take the energy
    // away.
    hero->CurrentSP = 75.0f;
    Spend(25.0f, true);
    EXPECT_EQ(row->ChargingBar(), Bar(3));
    hero->CurrentSP = 80.0f;  // 5 collected in the last bar
    rt->Step();
    ASSERT_EQ(row->ChargingBar(), Bar(3));
    // The value is read back and not assumed to be exactly 5, since the character's own refill can
    // add a little during the step.
    const float collected = Bar(3)->CurrentSp;
    EXPECT_NEAR(collected, 5.0f, 0.5f);

    // The charging place moves one bar to the left and takes the collected energy with it: about 5
    // of 25, a fill near 0.2. The bar it leaves goes to zero but keeps its refill picture, as it
    // is still to be charged.
    Spend(25.0f, true);
    EXPECT_EQ(row->ChargingBar(), Bar(2));
    EXPECT_EQ(row->CurrentIndex(), 2);
    EXPECT_FLOAT_EQ(Bar(2)->CurrentSp, collected) << "the charge moved along";
    EXPECT_NEAR(Bar(2)->Fill(), collected / 25.0f, 1e-4f);
    EXPECT_TRUE(Bar(2)->ReplyShown());
    EXPECT_FALSE(Bar(2)->FullShown());
    EXPECT_FLOAT_EQ(Bar(3)->CurrentSp, 0.0f) << "and the last bar shows empty";
    EXPECT_FLOAT_EQ(Bar(3)->Fill(), 0.0f);
    EXPECT_TRUE(Bar(3)->ReplyShown());
    EXPECT_FALSE(Bar(3)->FullShown());
    EXPECT_TRUE(Bar(1)->FullShown());
}

TEST_F(EnergyRow, shouldShakeTheChargingBarOnceForRefusedSlashesAndNotAtAllWithNoneCharging) {
    Spend(50.0f, false);
    EXPECT_FALSE(row->Shaking()) << "no bar charges in a full row";

    Spend(50.0f, true);
    UIMainRoleSpBar* charging = row->ChargingBar();
    ASSERT_NE(charging, nullptr);
    // Taken before the refusal, because the shake changes the bar's scale and must bring it back
    // to this value.
    const engine::Vec3 rest = charging->transform()->LocalScale();
    Spend(50.0f, false);
    EXPECT_TRUE(row->Shaking());
    rt->RunFor(0.1);
    Spend(50.0f, false);  // while the first shake runs
    // Brings the time to 0.22 seconds after the first refusal and 0.12 after the second. A shake
    // started again by the second would still be running now.
    rt->RunFor(0.12);
    EXPECT_FALSE(row->Shaking()) << "the shake ended 0.2 s after the first refusal: no second shake";
    const engine::Vec3 after = charging->transform()->LocalScale();
    EXPECT_NEAR(after.x, rest.x, 1e-3f);
    EXPECT_NEAR(after.y, rest.y, 1e-3f);
}

TEST_F(EnergyRow, shouldIgnoreEnergyEventsInBulletTime) {
    Spend(50.0f, true, true);
    EXPECT_TRUE(EveryBarFullAtRest());
    EXPECT_EQ(row->CurrentIndex(), 2);
    // A normal spend first gives the row a charging bar. Without one a refusal would not shake
    // anything anyway, and the bullet time check below would prove nothing.
    Spend(50.0f, true);
    Spend(50.0f, false, true);
    EXPECT_FALSE(row->Shaking());
}

TEST_F(EnergyRow, shouldAddABarShownFullAtRestWhenASkillRaisesTheMaximum) {
    Spend(50.0f, true);
    ASSERT_NE(row->ChargingBar(), nullptr);
    // Raises the maximum from 100 to 150, one more block of 50, while a bar is charging. The
    // character's own energy was never spent, so the whole row must come back full.
    hero->RogueSkillTypeforMainRole(PublicConst::SKILL_ROGUE_TYPE::ROG_NRES_NOR_1VALUE_SP, CRoleSkillUnit{});
    EXPECT_FLOAT_EQ(hero->MaxSp, 150.0f);
    // The added bar gets the suffix 3, whereas building the row afresh names the third bar
    // "Sp1_2". Code that looks bars up by name must not expect the numbers to run without gaps.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Sp1", "Sp1_1", "Sp1_3"}));
    EXPECT_EQ(row->CurrentIndex(), 3);
    EXPECT_TRUE(EveryBarFullAtRest());
    rt->RunFor(0.5);
    EXPECT_TRUE(EveryBarFullAtRest()) << "a full character leaves the row at rest";
}

TEST_F(EnergyRow, shouldSwapInTheDrainingFeverBarAndBringTheRowBackUnchanged) {
    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    hero->OnCheckTriggeredEnterFeverTimeLogic();
    ASSERT_TRUE(hero->InFeverTime());
    EXPECT_TRUE(row->InFeverTime());
    EXPECT_FALSE(row->Row()->ActiveSelf());
    EXPECT_TRUE(row->FeverBar()->ActiveSelf());
    engine::Material* material = row->FeverTimeMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetFloat(UIMainRoleSpBarManager::cStrWaveScale), 0.0f);

    // Sent while the fever bar is showing. The row is hidden but must also ignore the spend, or it
    // would come back with a bar charging.
    Spend(50.0f, true);
    EXPECT_EQ(row->ChargingBar(), nullptr) << "energy events wait out the fever";
    rt->RunFor(1.0);
    const float drained = material->GetFloat(UIMainRoleSpBarManager::cStrFeverSwitch);
    // The material value rises from 0 to 1 as the fever runs out. With 9 of 10 seconds left, it is
    // 1 - 9 / 10 = 0.1.
    EXPECT_NEAR(drained, 1.0f - hero->FeverTimeLeftLen / hero->fFeverIniTimeLen, 0.03f);
    // Rules out a value that has hardly moved from 0, which the tolerance above could let through
    // if the fever were very long.
    EXPECT_GT(drained, 0.05f);
    rt->RunFor(1.0);
    EXPECT_GT(material->GetFloat(UIMainRoleSpBarManager::cStrFeverSwitch), drained) << "it drains on";

    // The limit is the full length of the fever plus a second, though two seconds have already
    // passed. The step after it gives the row a frame to notice the end and swap the bars back.
    ASSERT_TRUE(StepUntil(*rt, hero->fFeverIniTimeLen + 1.0, [&] { return !hero->InFeverTime(); }));
    rt->Step();
    EXPECT_FALSE(row->InFeverTime());
    EXPECT_TRUE(row->Row()->ActiveSelf());
    EXPECT_FALSE(row->FeverBar()->ActiveSelf());
    EXPECT_FLOAT_EQ(material->GetFloat(UIMainRoleSpBarManager::cStrWaveScale), 1.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Sp1", "Sp1_1"}));
}

}  // namespace
