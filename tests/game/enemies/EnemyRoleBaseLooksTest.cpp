// What of the shipped ranged shooter is seen, stepped by the real frame loop: its attack warnings, its
// body and gun, its state-effect groups, the hurt flash and where its hit box sits.
#include "app/RegisterGameComponents.h"
#include "core/app/EffectUnitSpeedAnnouncer.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/player/GunBase.h"
#include "tests/game/enemies/EnemyArena.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

constexpr const char* kTemplate = "Prefabs/Enemies/Enemy_RangedShooter";
// Material property that Flash reads back: 1 while a hurt flash runs and 0 otherwise, so the flash
// is checked on the material itself and not just on the enemy's timer.
constexpr const char* kFlash = "_AttackSwitch";

// Builds the message a clip event would send, so a test can enter through the named handler
// without playing a clip. The arg kind must be set to Int along with intParameter, since it tells
// which payload the message carries.
engine::Message IntEvent(const char* _strName, int _iValue) {
    engine::Message m;
    m.name = _strName;
    m.arg = engine::Message::Arg::Int;
    m.intParameter = _iValue;
    return m;
}

using LooksStepper = enemy_arena::EnemyStepper;  // the enemies manager's part

// Each test drives one chain: Spawn puts a shooter in the stepper's list, rt_ runs frames, the
// stepper passes them on to the listed enemies, and the static helpers read the outcome. An enemy
// that is not in stepper_->enemies gets no turn from the stepper, so tests make their enemies
// through Spawn.
class EnemyLooks : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        character_rig::NameLayers();
        // Layers 10 and 14 get their names here, next to those NameLayers gives, before any enemy
        // is made from the template.
        engine::Engine::Current().Layers().SetName(10, "BulletTargets");
        engine::Engine::Current().Layers().SetName(14, "Enemy");
        character_rig::Ground();
        stepper_ = engine::GameObject::Create("Stepper")->AddComponent<LooksStepper>();
    }

    // A shooter from the shipped template in its ranged controller, stepped every frame.
    EnemyRoleBase* Spawn(const engine::Vec3& at = {0, 0, 20}) {
        engine::GameObject* t = engine::Resources::LoadTemplate(kTemplate);
        // ASSERT_NE returns void and so cannot stand in a function that returns a value. That is
        // why this check, and the one in Warning, is an EXPECT_NE.
        EXPECT_NE(t, nullptr);
        EnemyRoleBase* enemy =
            engine::Instantiate(t, at, engine::Quat{1, 0, 0, 0})->GetComponent<EnemyRoleBase>();
        // The template's own controller counts as show time, whose hide and show states suppress
        // warnings. Switching before the first step lets the tests begin with an enemy that
        // already fights.
        enemy->Change2Range();
        stepper_->enemies.emplace_back(enemy);
        return enemy;
    }

    // Past the cold second that follows the show-time switch of the enable step.
    EnemyRoleBase* SpawnPastColdTime() {
        EnemyRoleBase* enemy = Spawn();
        // 1.1 s is the refused second plus a margin of five steps of 0.02 s, so rounding in the
        // frame count cannot leave the enemy just inside it.
        rt_.RunFor(1.1);
        return enemy;
    }

    // Looks up the warning with ID 1, the one these tests work with. It returns a reference to the
    // enemy's own record, so a test may hold it across frames and still read the current state.
    static cSingleEnemyWarnningShow& Warning(EnemyRoleBase* _kEnemy) {
        cSingleEnemyWarnningShow* w = _kEnemy->FindcSingleEnemyWarnningShowByID(1);
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Looks at the first system alone. An empty list reads as not playing, so a test that draws a
    // conclusion from false has to know that the list is filled.
    static bool Playing(const cSingleEnemyWarnningShow& _kWarning) {
        return !_kWarning.kMyParticleSystem.empty() && _kWarning.kMyParticleSystem.front()->IsPlaying();
    }
    // Kept apart from Playing because the two can differ: a warning that has run its length has
    // stopped systems but a renderer that is still on.
    static bool RendererOn(const cSingleEnemyWarnningShow& _kWarning) {
        return !_kWarning.kMyParticleSystemRenderer.empty() &&
               _kWarning.kMyParticleSystemRenderer.front()->Enabled();
    }
    // Reads the first hurt material. The list must not be empty, since front() on an empty vector
    // is undefined.
    static float Flash(const EnemyRoleBase* _kEnemy) {
        return _kEnemy->kMyHurtMaterial().front()->GetFloat(kFlash);
    }
    // The index is not checked here, so it must lie inside the list; the shooter has two groups, 0
    // and 1.
    static engine::GameObject* Group(const EnemyRoleBase* _kEnemy, int _i) {
        return _kEnemy->kStateEffectSystems()[static_cast<std::size_t>(_i)].kObject.Get();
    }

    // As a member it is built before SetUp runs, so the Engine::Current() calls there already have
    // a runtime behind them.
    engine::HeadlessRuntime rt_{0.02};
    LooksStepper* stepper_ = nullptr;
};

// ---- Attack ranges ----------------------------------------------------------------------------------------

TEST_F(EnemyLooks, shouldReachInFrontWithItsBoxAndAllAroundWithItsCylinder) {
    EnemyRoleBase* enemy = Spawn();
    rt_.RunFor(0.5);
    ASSERT_EQ(enemy->kAttackLogicRange.size(), 2u);
    const cSingleEnemyAttackRange& box = *enemy->kAttackLogicRange[0];
    const cSingleEnemyAttackRange& around = *enemy->kAttackLogicRange[1];
    // Raised by 0.9 from the feet to the height of the body's centre, so that the checks below
    // depend on the horizontal reach and do not fail on height.
    const engine::Vec3 at = enemy->CurrentPos() + engine::Vec3{0, 0.9f, 0};
    // For an enemy at z 20 facing along -z, this gives z 18.8 ahead and z 21.2 behind. Both points
    // are equally far away, so only the direction can explain a different answer from the box.
    const engine::Vec3 ahead = at + enemy->CurrentFace2() * 1.2f;
    const engine::Vec3 behind = at - enemy->CurrentFace2() * 1.2f;
    EXPECT_TRUE(box.IfInMyRange(ahead));
    EXPECT_FALSE(box.IfInMyRange(behind)) << "the box lies in front of the enemy";
    EXPECT_TRUE(around.IfInMyRange(behind));
    // The cylinder holds a point 1.2 away but not one 1.6 away, which puts its radius between the
    // two.
    EXPECT_FALSE(around.IfInMyRange(at + engine::Vec3{1.6f, 0, 0}));
}

// ---- Warnings -----------------------------------------------------------------------------------------

TEST_F(EnemyLooks, shouldShowAWarningForItsLengthOfGameTimeThenStopItsSystems) {
    EnemyRoleBase* enemy = SpawnPastColdTime();
    cSingleEnemyWarnningShow& w = Warning(enemy);
    // Playing is also false for an empty list, so without this the "not playing" checks below
    // would prove nothing.
    ASSERT_FALSE(w.kMyParticleSystem.empty());
    EXPECT_NE(w.kMyWarnningEffectRoot->gameObject()->GetComponent<EffectUnitSpeedAnnouncer>(), nullptr)
        << "a warning with systems follows the game speed";
    EXPECT_FALSE(w.CurrentActivate()) << "off after creation";
    EXPECT_FALSE(Playing(w));

    // Goes through the message route instead of calling ShowPointedWarnningShow, which also covers
    // the handler's name and its int argument.
    engine::Messages::Send(enemy->gameObject(), IntEvent("AE_ShowEWS", 1));
    EXPECT_TRUE(w.CurrentActivate()) << "the clip event shows it";
    EXPECT_TRUE(Playing(w));
    EXPECT_TRUE(RendererOn(w));
    rt_.RunFor(0.9);
    EXPECT_TRUE(w.CurrentActivate());
    // 0.9 + 0.15 = 1.05 s since the event. The two checks stand on either side of the one-second
    // length and keep clear of the exact frame on which it ends.
    rt_.RunFor(0.15);
    EXPECT_FALSE(w.CurrentActivate()) << "gone after 1 s of game time";
    EXPECT_FALSE(Playing(w));
    EXPECT_TRUE(RendererOn(w)) << "emitted particles live out their life";
}

// The refused second has two starting points, the enable step and a later Change2HideShow, and
// each is tried in turn.
TEST_F(EnemyLooks, shouldRefuseAWarningWithinASecondOfTheShowTimeSwitch) {
    EnemyRoleBase* enemy = Spawn();
    rt_.Step();
    enemy->ShowPointedWarnningShow(1);
    EXPECT_FALSE(Warning(enemy).CurrentActivate()) << "just enabled";

    // Lets the second that began at the enable step run out, so that the next refusal cannot be
    // put down to it.
    rt_.RunFor(1.1);
    enemy->Change2HideShow();
    rt_.RunFor(0.5);
    enemy->ShowPointedWarnningShow(1);
    EXPECT_FALSE(Warning(enemy).CurrentActivate()) << "half a second after a show-time switch";
}

TEST_F(EnemyLooks, shouldKeepEveryWarningAndItsRenderersOffWhileHidden) {
    EnemyRoleBase* enemy = SpawnPastColdTime();
    cSingleEnemyWarnningShow& w = Warning(enemy);
    // Shown before the hide flag is set, so the loop also proves that a warning already running is
    // switched off, not merely that new ones are refused.
    enemy->ShowPointedWarnningShow(1);
    // This fixture creates no EnemiesManager to pick a new place, so the enemy stays hidden
    // through the whole loop.
    enemy->RealHideFlag(true);
    for (int i = 0; i < 10; ++i) {
        rt_.Step();
        // Asked for again between two steps in each round. The cold second is long over, so it is
        // the hiding that must win, and it must do so by the end of the next frame.
        enemy->ShowPointedWarnningShow(1);
        rt_.Step();
        EXPECT_FALSE(w.CurrentActivate());
        EXPECT_FALSE(Playing(w));
        EXPECT_FALSE(RendererOn(w));
    }
    EXPECT_FALSE(enemy->MyBodyRenderer()->Enabled()) << "a failed re-placing hides everything";
    EXPECT_FALSE(enemy->CurrentUsingGun()->gameObject()->ActiveSelf());
}

// One animator state and whether a shown warning survives a frame spent in it. The same flag is
// expected of the warning's renderer.
struct StateCase {
    PublicConst::ENEMY_STATE_TYPE state;
    bool keepsWarning;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its output.
// Without it the struct would be printed as raw bytes.
void PrintTo(const StateCase& _kCase, std::ostream* _os) {
    *_os << static_cast<int>(_kCase.state);
}

class EnemyWarningByState : public EnemyLooks, public ::testing::WithParamInterface<StateCase> {};

TEST_P(EnemyWarningByState, shouldHideWarningsWhileHidingShowingUpOrWaitingToShow) {
    EnemyRoleBase* enemy = SpawnPastColdTime();
    ASSERT_NE(enemy->MyAnimatorHelper(), nullptr);
    enemy->ShowPointedWarnningShow(1);
    // Written straight into the helper, so no transition has to lead to the state. The single step
    // that follows is all the time the enemy gets to react.
    enemy->MyAnimatorHelper()->MyCurrentS = GetParam().state;
    rt_.Step();
    EXPECT_EQ(Warning(enemy).CurrentActivate(), GetParam().keepsWarning);
    // A hidden state takes the renderer down together with the warning, unlike a warning that
    // simply runs out and leaves its particles visible.
    EXPECT_EQ(RendererOn(Warning(enemy)), GetParam().keepsWarning);
}

using STATE = PublicConst::ENEMY_STATE_TYPE;
// The attack case is the counterweight: code that hid warnings in every state would pass the first
// three rows and fail here.
INSTANTIATE_TEST_SUITE_P(Looks, EnemyWarningByState,
                         ::testing::Values(StateCase{STATE::ENEMY_STATE_TYPE_E_HIDE, false},
                                           StateCase{STATE::ENEMY_STATE_TYPE_E_SHOW, false},
                                           StateCase{STATE::ENEMY_STATE_TYPE_E_SHOW_WAIT, false},
                                           StateCase{STATE::ENEMY_STATE_TYPE_E_ATTACK, true}));

TEST_F(EnemyLooks, shouldHideAShownWarningAtAControllerSwitch) {
    EnemyRoleBase* enemy = SpawnPastColdTime();
    enemy->ShowPointedWarnningShow(1);
    ASSERT_TRUE(Warning(enemy).CurrentActivate());
    enemy->Change2Near();
    // No step lies between the switch and these checks, so Change2Near has to hide the warning
    // itself and may not leave that to the next frame.
    EXPECT_FALSE(Warning(enemy).CurrentActivate());
    EXPECT_FALSE(Playing(Warning(enemy)));
}

TEST_F(EnemyLooks, shouldLogAWarningIdItDoesNotHave) {
    EnemyRoleBase* enemy = SpawnPastColdTime();
    engine::LogCapture log(false);
    enemy->ShowPointedWarnningShow(99);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "没有找到cSingleEnemyWarnningShow ATTACK ID为99"));
}

// ---- Hurt flash -----------------------------------------------------------------------------------------

TEST_F(EnemyLooks, shouldRestartTheFlashAtEachHitAndFlashOnlyThisEnemy) {
    EnemyRoleBase* enemy = Spawn();
    // A bystander three units to the side. It is never hit, so a flash on it would mean that the
    // two enemies share a material.
    EnemyRoleBase* other = Spawn({3, 0, 20});
    rt_.Step();
    ASSERT_FALSE(enemy->kMyHurtMaterial().empty());
    EXPECT_EQ(Flash(enemy), 0.0f);
    enemy->PlayHurtFlash();
    rt_.Step();
    EXPECT_EQ(Flash(enemy), 1.0f);
    EXPECT_EQ(Flash(other), 0.0f) << "each enemy flashes its own material";
    rt_.RunFor(0.1);
    enemy->PlayHurtFlash();
    rt_.RunFor(0.26);
    EXPECT_EQ(Flash(enemy), 1.0f) << "0.36 s after the first hit, 0.26 s after the second";
    // 0.26 + 0.08 = 0.34 s after the second hit the flash is over, so its length lies between 0.26
    // and 0.34 s. At the check before, the first hit was already further back than that, so only a
    // restarted timer explains a flash still being on.
    rt_.RunFor(0.08);
    EXPECT_EQ(Flash(enemy), 0.0f);
}

TEST_F(EnemyLooks, shouldNotStartTheFlashForAHitThatLeavesLessThanOneHP) {
    EnemyRoleBase* enemy = Spawn();
    rt_.Step();
    // Half a point is above zero but below one, which separates the "less than one HP" rule from a
    // plain test for zero.
    enemy->fHPCurrent = 0.5f;
    enemy->PlayHurtFlash();
    // The timer is read directly and without a step, so the result shows what the call did and not
    // what a frame made of it.
    EXPECT_EQ(enemy->kMyTimeRemaining, 0.0f);
}

TEST_F(EnemyLooks, shouldEndTheFlashAtOnceWhenTheShaderIsSetToZeroAndAtReturn) {
    EnemyRoleBase* enemy = Spawn();
    rt_.Step();
    enemy->PlayHurtFlash();
    rt_.Step();
    // The material must read 0 right after this call, with no step in between. The return that
    // follows must leave the timer at 0, so that a reused enemy does not carry an old flash into
    // its next life.
    enemy->SetShaderEffect(0.0f);
    EXPECT_EQ(Flash(enemy), 0.0f);
    enemy->OnBeforeReturn();
    EXPECT_EQ(enemy->kMyTimeRemaining, 0.0f);
}

// ---- Body and weapons ---------------------------------------------------------------------------------

class EnemyWeaponSwitch : public EnemyLooks, public ::testing::WithParamInterface<bool> {};

TEST_P(EnemyWeaponSwitch, shouldKeepTheGunShownOrHiddenAsItWasAcrossASwitch) {
    EnemyRoleBase* enemy = Spawn();
    rt_.Step();
    GunBase* gun = enemy->CurrentUsingGun();
    ASSERT_NE(gun, nullptr);
    // Set on the object itself and not through ShowMyWeapon or HideAllWeapon, so the switch meets
    // a visibility it did not bring about.
    gun->gameObject()->SetActive(GetParam());
    // Index 0 is the gun already in use. The switch still reports success, keeps the same gun and
    // leaves its visibility as it was.
    EXPECT_TRUE(enemy->ChangeMyCurrentUsingWeapon(0));
    EXPECT_EQ(enemy->CurrentUsingGun(), gun);
    EXPECT_EQ(gun->gameObject()->ActiveSelf(), GetParam());
}

// The generator turns the bool into a readable suffix; GoogleTest accepts letters, digits and
// underscores in these names.
INSTANTIATE_TEST_SUITE_P(Looks, EnemyWeaponSwitch, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "shown" : "hidden"; });

TEST_F(EnemyLooks, shouldShowAHiddenGunWithADelayAndRefuseASwitchWithoutAGun) {
    EnemyRoleBase* enemy = Spawn();
    rt_.Step();
    GunBase* gun = enemy->CurrentUsingGun();
    enemy->HideAllWeapon();
    EXPECT_FALSE(gun->gameObject()->ActiveSelf());
    enemy->ShowMyWeapon(0);
    EXPECT_TRUE(gun->gameObject()->ActiveSelf());
    // Showing the gun hands it the enemy's opening delay. That is separate from a pause, so
    // Paused() stays false while the delay is set.
    EXPECT_FLOAT_EQ(gun->TempPauseTimeLen, enemy->fWeaponDelayTriggeredTimeWhenSetOpen);
    EXPECT_FALSE(gun->Paused());
    enemy->ShowMyWeapon(7);
    EXPECT_EQ(enemy->iCurrentIndex, 0) << "an index outside the list does nothing";
    // Forces the current index outside the list, which leaves no current gun. The switch then
    // fails although its target, 0, is a valid index.
    enemy->iCurrentIndex = 7;
    EXPECT_FALSE(enemy->ChangeMyCurrentUsingWeapon(0)) << "no current gun";
}

TEST_F(EnemyLooks, shouldHideEverythingAndShowOnlyTheBodyAgainAtReturn) {
    EnemyRoleBase* enemy = SpawnPastColdTime();
    // A state group and a warning are switched on first, so that ShowMeOffAllThings has something
    // of each kind to take down.
    enemy->ActivateStateEffectShow(0);
    enemy->ShowPointedWarnningShow(1);
    enemy->ShowMeOffAllThings();
    EXPECT_FALSE(enemy->MyBodyRenderer()->Enabled());
    EXPECT_FALSE(enemy->CurrentUsingGun()->gameObject()->ActiveSelf());
    EXPECT_FALSE(Group(enemy, 0)->ActiveSelf());
    EXPECT_FALSE(Warning(enemy).CurrentActivate());
    EXPECT_FALSE(RendererOn(Warning(enemy)));
    // Shown again on purpose: the gun being off at the end is then the work of OnBeforeReturn and
    // not a leftover of the earlier hiding.
    enemy->ShowMyWeapon(0);
    enemy->OnBeforeReturn();
    EXPECT_TRUE(enemy->MyBodyRenderer()->Enabled());
    EXPECT_FALSE(enemy->CurrentUsingGun()->gameObject()->ActiveSelf());
}

// ---- State effects --------------------------------------------------------------------------------------

TEST_F(EnemyLooks, shouldSwitchTheLastGroupOffWhenAnotherGroupComesOn) {
    EnemyRoleBase* enemy = Spawn();
    rt_.Step();
    ASSERT_EQ(enemy->kStateEffectSystems().size(), 2u);
    EXPECT_FALSE(Group(enemy, 0)->ActiveSelf()) << "all off after creation";
    EXPECT_FALSE(Group(enemy, 1)->ActiveSelf());
    enemy->ActivateStateEffectShow(0);
    EXPECT_TRUE(Group(enemy, 0)->ActiveSelf());
    EXPECT_TRUE(enemy->kStateEffectSystems()[0].kSystems.front()->IsPlaying());
    // At most one group is on at a time. Nobody switches group 0 off by hand; turning on group 1
    // does it, and iLastActivateStateEffectShow then holds 1.
    enemy->ActivateStateEffectShow(1);
    EXPECT_FALSE(Group(enemy, 0)->ActiveSelf());
    EXPECT_TRUE(Group(enemy, 1)->ActiveSelf());
    EXPECT_EQ(enemy->iLastActivateStateEffectShow, 1);
    enemy->InactivateStateEffectShow(1);
    EXPECT_FALSE(Group(enemy, 1)->ActiveSelf());

    engine::LogCapture log(false);
    // 2 is one past the end of the two groups, and -1 below lies before the start. Both ends of
    // the range are reported as errors and not used as an index.
    enemy->ActivateStateEffectShow(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "期望播放的特效并不存在，请检查敌人预制:2"));
    enemy->InactivateStateEffectShow(-1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "InactivateStateEffectShow error:-1"));
}

// ---- Hit box
// ------------------------------------------------------------------------------------------------

TEST_F(EnemyLooks, shouldMoveTheHitBoxByClipEventsAndBringItHomeAtReturn) {
    EnemyRoleBase* enemy = Spawn();
    rt_.Step();
    engine::Transform* hitBox = enemy->BulletTargetTrans();
    engine::Transform* anchor = enemy->transform()->Find("BulletTargetLowAnchor");
    ASSERT_NE(anchor, nullptr);
    // Index 0 is the low anchor. The hit box becomes its child at local zero, so it sits exactly
    // on the anchor and moves with it.
    engine::Messages::Send(enemy->gameObject(), IntEvent("AE_EChangeBTT", 0));
    EXPECT_EQ(hitBox->Parent(), anchor);
    EXPECT_EQ(hitBox->LocalPosition(), engine::math::kZero);
    // The reset takes no argument, so just the name is filled in. It restores the parent and also
    // the local position the hit box was born with.
    engine::Message reset;
    reset.name = "AE_EResetBTT";
    engine::Messages::Send(enemy->gameObject(), reset);
    EXPECT_EQ(hitBox->Parent(), enemy->transform());
    EXPECT_EQ(hitBox->LocalPosition(), enemy->MyBulletTargetBornLocalPosition());

    engine::LogCapture log(false);
    // No anchor has index 3. The error is logged and the hit box stays where it was, under the
    // enemy.
    enemy->ChangeMyBulletTargetParent(3);
    EXPECT_EQ(hitBox->Parent(), enemy->transform());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ChangeMyBulletTargetParent error :"));

    // Moved away once more, so that OnBeforeReturn has a displaced hit box to bring back.
    enemy->ChangeMyBulletTargetParent(0);
    enemy->OnBeforeReturn();
    EXPECT_EQ(hitBox->Parent(), enemy->transform());
    EXPECT_NEAR(hitBox->LocalPosition().y, 0.9f, 1e-5f);
}

}  // namespace
