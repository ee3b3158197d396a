// The enemy's world HP bar through the real frame loop: made once at the first enable and hung above the
// body, hidden until the first damage, held back while the enemy hides or shows itself, following the
// HP, gone at death and with the enemy into its pool, fresh again when the pool hands the enemy out.
#include "core/data/LevelRecords.h"
#include "core/foundation/pools/SimpleGameObjPool.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Selectable.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/hpbars/UIEnemyHpBar.h"
#include "tests/game/enemies/EnemyArena.h"

#include <gtest/gtest.h>

namespace {

using enemy_arena::EnemyArena;
using STATE = PublicConst::ENEMY_STATE_TYPE;

// Checks an enemy's HP bar by changing the enemy's HP, state or life and stepping frames, then
// looking at two separate switches: the bar object and the slider inside it. The slider stays off
// until damage shows, while the bar object goes off with the enemy's death or return to the pool.
// Hpmax is the HP that counts as a full bar; it is taken anew for each life, and the slider's
// value is the current HP divided by it. Most tests start from Fighter, which gives an enemy whose
// state no longer holds the slider back.
bool SliderShown(const UIEnemyHpBar& _kBar) {
    return _kBar.HPSlider && _kBar.HPSlider->gameObject()->ActiveSelf();
}

class EnemyHpBar : public EnemyArena {
protected:
    // A fighting enemy out of its show states and past the hide-show cool-down.
    EnemyRoleBase* Fighter(const engine::Vec3& at = {0, 0, 20}) {
        EnemyRoleBase* enemy = Spawn(at);
        // The state is set by hand, because the bar reads it to decide whether the slider may
        // show.
        enemy->MyAnimatorHelper()->MyCurrentS = STATE::ENEMY_STATE_TYPE_E_IDLE;
        rt_.RunFor(1.1);
        return enemy;
    }
};

// Follows one enemy from full HP through damage and movement back to full HP.
TEST_F(EnemyHpBar, shouldHangOneBarAboveTheBodyHiddenUntilTheFirstDamage) {
    Hero();
    EnemyRoleBase* enemy = Fighter();
    UIEnemyHpBar* bar = enemy->EnemyHPBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gameObject()->Name(), "EnemyHpCanvas");
    EXPECT_EQ(bar->transform()->Parent(), enemy->transform());
    // The height comes from the collider, so the expected place, 0.1 above it, fits a body of
    // whatever size.
    const float height = enemy->MyCollider()->GetBounds().Size().y;
    EXPECT_NEAR(bar->transform()->LocalPosition().y, height + 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(bar->Hpmax, enemy->fHPCurrent);
    EXPECT_TRUE(bar->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(SliderShown(*bar)) << "undamaged: no slider";

    enemy->fHPCurrent = bar->Hpmax * 0.5f;
    rt_.Step();
    EXPECT_TRUE(SliderShown(*bar)) << "shown in the same frame as the first damage";
    // The slider appears in the frame of the damage, but its value gets 0.4 s to reach the half.
    rt_.RunFor(0.4);
    EXPECT_NEAR(bar->HPSlider->Value(), 0.5f, 1e-3f) << "the slider follows the HP";

    enemy->transform()->SetPosition({3, 0, 25});
    rt_.Step();
    EXPECT_NEAR(bar->transform()->Position().x, 3.0f, 1e-4f) << "the bar goes with the enemy";

    // Once shown, the slider does not depend on HP being missing; only a new start of the bar
    // hides it again.
    enemy->fHPCurrent = bar->Hpmax;
    rt_.RunFor(0.3);
    EXPECT_TRUE(SliderShown(*bar)) << "healed back to full, the slider stays";
}

TEST_F(EnemyHpBar, shouldHoldTheSliderBackWhileTheEnemyHidesOrShowsItself) {
    Hero();
    EnemyRoleBase* enemy = Fighter();
    UIEnemyHpBar* bar = enemy->EnemyHPBar();
    ASSERT_NE(bar, nullptr);
    AnimatorHelperEnemyRoleBase* helper = enemy->MyAnimatorHelper();
    for (const STATE s : {STATE::ENEMY_STATE_TYPE_E_HIDE, STATE::ENEMY_STATE_TYPE_E_SHOW,
                          STATE::ENEMY_STATE_TYPE_E_SHOW_WAIT}) {
        helper->MyCurrentS = s;
        // One lost HP would be enough to show the slider, so in this loop the state alone holds it
        // back.
        enemy->fHPCurrent = bar->Hpmax - 1.0f;
        rt_.Step();
        EXPECT_FALSE(SliderShown(*bar)) << static_cast<int>(s);
    }
    helper->MyCurrentS = STATE::ENEMY_STATE_TYPE_E_IDLE;
    // The state is idle again, so from here only the fresh time stamp can keep the slider hidden.
    // It is in real time since startup, the clock the cool-down is set on here.
    enemy->LastTimeChange2HideShow = engine::Time::RealtimeSinceStartup();
    rt_.Step();
    EXPECT_FALSE(SliderShown(*bar)) << "within the cool-down after a switch to hide and show";
    // The damage from the loop is still there, so the slider appears without a new hit once the
    // cool-down is over.
    rt_.RunFor(1.1);
    EXPECT_TRUE(SliderShown(*bar));
}

TEST_F(EnemyHpBar, shouldHideTheBarAtOnceWhenTheEnemyDies) {
    Hero();
    EnemyRoleBase* enemy = Fighter();
    UIEnemyHpBar* bar = enemy->EnemyHPBar();
    ASSERT_NE(bar, nullptr);
    // Damage first, with time to show, so that the death is met by a bar in use.
    enemy->fHPCurrent = 1.0f;
    rt_.RunFor(0.2);
    enemy->fHPCurrent = 0.0f;
    rt_.Step();
    // Looks at the bar object's own switch, not at the slider, after a single frame.
    EXPECT_FALSE(bar->gameObject()->ActiveSelf()) << "whatever the refresh period";
}

TEST_F(EnemyHpBar, shouldGoIntoThePoolWithItsEnemyAndComeBackFresh) {
    Hero({0, 0, 100});
    SimpleGameObjPool* pool = Pool();
    ASSERT_NE(pool, nullptr);
    // Takes an enemy out of the pool and starts a life with the given HP. The HP is set before the
    // object is activated, so the bar finds the new value when it starts again.
    auto take = [&](float hp) {
        engine::GameObject* go = pool->PopCacheGameObjByStrKey("Enemy_RangedShooter");
        EnemyRoleBase* enemy = go->GetComponent<EnemyRoleBase>();
        EnemyGrowthUpUnit unit;
        unit.fEnemyGrowth_Hp = hp;
        enemy->OnInitOnBorn(&unit);
        go->transform()->SetParent(nullptr);
        go->transform()->SetPosition({0, 0, 130});
        go->SetActive(true);
        Fight(enemy);
        enemy->MyAnimatorHelper()->MyCurrentS = STATE::ENEMY_STATE_TYPE_E_IDLE;
        // Replaces the stepper's list instead of adding to it, so the same enemy is not listed
        // twice in its second life.
        stepper_->enemies = {engine::Ref<EnemyRoleBase>(enemy)};
        return enemy;
    };
    EnemyRoleBase* enemy = take(500);
    UIEnemyHpBar* bar = enemy->EnemyHPBar();
    ASSERT_NE(bar, nullptr);
    rt_.RunFor(1.1);
    enemy->fHPCurrent = 200.0f;
    rt_.RunFor(0.3);
    ASSERT_TRUE(SliderShown(*bar));
    enemy->KillSelf(PublicConst::ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_BEHIND);
    // Leaves time for the dead enemy to get back into the pool, which the next line requires.
    rt_.RunFor(2.0);
    ASSERT_TRUE(enemy->InPool);
    EXPECT_FALSE(bar->gameObject()->ActiveInHierarchy()) << "in the pool with its enemy";
    EXPECT_FALSE(SliderShown(*bar)) << "its slider switched off at the return";
    // Called by hand to check the bar's own answer to a pooled enemy, apart from its parent being
    // inactive.
    bar->OnUpdate();
    EXPECT_FALSE(bar->gameObject()->ActiveSelf()) << "a bar whose enemy rests in its pool hides";

    // A different HP from the first life's 500, so a full bar left over from before would be
    // noticed.
    EnemyRoleBase* again = take(800);
    // The pool must return the same object, or the comparison of the bars below would say nothing.
    ASSERT_EQ(again, enemy);
    EXPECT_EQ(again->EnemyHPBar(), bar) << "one bar for every life";
    EXPECT_TRUE(bar->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(SliderShown(*bar));
    EXPECT_FLOAT_EQ(bar->Hpmax, 800.0f) << "the new life's HP is the full bar";
    EXPECT_FLOAT_EQ(bar->HPSlider->Value(), 1.0f);
    // Counts the bars below the enemy, so a second one added at the rebirth would be found even if
    // the enemy still pointed to the first.
    EXPECT_EQ(again->gameObject()->GetComponentsInChildren<UIEnemyHpBar>(true).size(), 1u);
}

// The bar takes whatever HP the enemy has at that moment as full, here 12, so 12 of 12 counts as
// undamaged and the slider stays hidden.
TEST_F(EnemyHpBar, shouldTakeTheHpOfAnEnemyAttachedWhileDamagedAsItsFullBar) {
    Hero();
    EnemyRoleBase* enemy = Fighter();
    UIEnemyHpBar* bar = enemy->EnemyHPBar();
    ASSERT_NE(bar, nullptr);
    enemy->fHPCurrent = 12.0f;
    bar->OnReborn2ReInitHPBar();
    EXPECT_FLOAT_EQ(bar->Hpmax, 12.0f);
    EXPECT_FALSE(SliderShown(*bar));
    rt_.RunFor(0.3);
    EXPECT_FALSE(SliderShown(*bar)) << "at its full bar again";
}

}  // namespace
