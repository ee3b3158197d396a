// The melee in chapter 0 as it runs (1/60 s frames, fake clock, a fresh data directory): a tap on the
// real joystick strikes only once the melee story is in the save, then spends its SP, shakes the camera,
// swings the authored effect, brings the blade out and steps in; the authored block clears the enemy
// bullets inside its arc and radius, bursting each with its effect, and spares the rest.
#include "core/app/ClientApp.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/CTotalStoryPadContentUnit.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/Joystick.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/BulletsManager.h"
#include "game/player/InputCache.h"
#include "game/player/WeaponBase.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using STATE = PublicConst::MAIN_ROLE_ANI_STATE;
using engine::Vec3;

// Active children whose name starts with the template's.
int ShownClones(const engine::Transform* parent, const std::string& name) {
    int n = 0;
    for (const engine::Transform* t : parent->Children()) {
        n += t->gameObject()->ActiveInHierarchy() && t->Name().rfind(name, 0) == 0 ? 1 : 0;
    }
    return n;
}

class ChapterMelee : public save_file_test::SaveDirFixture {
protected:
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
        }
        for (std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        SaveDirFixture::TearDown();
    }
    void Boot() {
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(*rt));
        hero = CurrentCharacter();
        ASSERT_NE(hero, nullptr);
    }
    // Into the first level and running, as the start key starts it.
    void BootAndRun() {
        ASSERT_NO_FATAL_FAILURE(Boot());
        ASSERT_TRUE(StepUntilOnTheFirstCourse(*rt, 4.0));
        ASSERT_NO_FATAL_FAILURE(PressTheStartKey(*rt, *hero));
    }
    // A short press and release on the joystick's centre: the joystick's click.
    void TapTheJoystick() {
        const Joystick* joystick = UIFunctionManager::kInstance()->kMyJoyStick.Get();
        const engine::RectTransform* background = joystick->background.Get();
        const engine::Vec2 centre = engine::RectTransformUtility::LocalPointToScreenPoint(background, {0, 0});
        engine::UiSystem::Get().QueuePointer(engine::PointerAction::Down, centre);
        rt->Step(3);
        engine::UiSystem::Get().QueuePointer(engine::PointerAction::Up, centre);
        rt->Step();
    }
    STATE State() const { return hero->MyAnimatorHelperMain()->MyCurrentMRAS; }
    template <class E, class F>
    void Listen(F f) {
        ids_.push_back(EventManager::Register<E>(f));
    }

    std::unique_ptr<engine::HeadlessRuntime> rt;
    RoleBodyShellMain* hero = nullptr;

private:
    std::vector<std::uint64_t> ids_;
};

TEST_F(ChapterMelee, shouldStrikeFromATapOnTheJoystickOnlyOnceTheMeleeStoryIsInTheSave) {
    engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(BootAndRun());
    std::vector<int> shakes;
    std::vector<bool> used;
    Listen<E_Shake>([&shakes](E_Shake e) { shakes.push_back(static_cast<int>(e.type)); });
    Listen<E_UIMainRoleEnergyChangeEvent>(
        [&used](E_UIMainRoleEnergyChangeEvent e) { used.push_back(e.bUsed); });
    EXPECT_FLOAT_EQ(hero->GetCloseHurtScallR, 0.4f) << "the capsule's radius";
    ASSERT_TRUE(hero->MyNearAttackSerachCollider);
    EXPECT_TRUE(hero->MyNearAttackSerachCollider->gameObject()->ActiveSelf());
    ASSERT_TRUE(hero->kMyNearWeapons && hero->kMyNearWeaponsOnBack);
    EXPECT_FALSE(hero->kMyNearWeapons->ActiveSelf()) << "the blade is on the back while running";
    EXPECT_TRUE(hero->kMyNearWeaponsOnBack->ActiveSelf());
    EXPECT_FLOAT_EQ(hero->CurrentSP, 100.0f);
    EXPECT_FLOAT_EQ(hero->MaxSp, 100.0f);

    // The melee story has not been shown: the tap is kept, and nothing strikes until it runs out.
    ASSERT_FALSE(SaveLoadData::IfShowedStoryNumByID(102));
    TapTheJoystick();
    EXPECT_EQ(InputCache::kInstance->AllCacheUnits().size(), 1u) << "the tap reached the cache";
    rt->RunFor(1.2);
    EXPECT_TRUE(InputCache::kInstance->AllCacheUnits().empty()) << "and ran out there";
    EXPECT_TRUE(shakes.empty());
    EXPECT_TRUE(used.empty());
    EXPECT_EQ(State(), STATE::MAIN_ROLE_ANI_STATE_RUN);

    SaveLoadData::kInstance->MyGameSaveData()->kShowedStoryPadContents->AddSooryPad(102);
    TapTheJoystick();
    EXPECT_EQ(shakes, std::vector<int>{0});
    EXPECT_EQ(used, std::vector<bool>{true});
    EXPECT_NEAR(hero->CurrentSP, 50.0f, 0.1f) << "the strike's cost, then a little refill";
    EXPECT_EQ(State(), STATE::MAIN_ROLE_ANI_STATE_RUNATTNEAR);
    EXPECT_EQ(hero->iCurrentSlashAttackIndex, 1);

    // The clip's events: the block, the step-in and the swing of the first step.
    bool blocked = false;
    bool steppedIn = false;
    int swings = 0;
    for (int f = 0; f < 60 && State() == STATE::MAIN_ROLE_ANI_STATE_RUNATTNEAR; ++f) {
        rt->Step();
        blocked = blocked || hero->CouldDestroyBulletCauseOfBlockSkill();
        steppedIn = steppedIn || hero->iSpeedChargerForSlashStepIn != 0;
        swings = std::max(swings, ShownClones(hero->transform(), "Effect_SlashSwing_1"));
        EXPECT_TRUE(hero->kMyNearWeapons->ActiveSelf()) << "the blade is out during the strike";
    }
    EXPECT_TRUE(blocked);
    EXPECT_TRUE(steppedIn);
    EXPECT_EQ(swings, 1);
    EXPECT_EQ(State(), STATE::MAIN_ROLE_ANI_STATE_RUN);
    rt->Step(5);  // the fade back to the run
    EXPECT_FALSE(hero->kMyNearWeapons->ActiveSelf());
    EXPECT_TRUE(hero->kMyNearWeaponsOnBack->ActiveSelf());
    for (const engine::LogLine& l : log.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
}

// One enemy bullet around the character, flying straight away from it.
struct Around {
    float angle;     // from the character's forward direction, degrees (positive to the right)
    float distance;  // in the ground plane
    bool cleared;
};

TEST_F(ChapterMelee, shouldClearTheEnemyBulletsInsideTheBlockArcAndSpareTheOthers) {
    engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(hero->kMySlashBlock);
    EXPECT_FLOAT_EQ(hero->kMySlashBlock->fEureAngle, 60.0f);
    auto* enemyGun = engine::GameObject::Create("EnemyGun")->AddComponent<WeaponBase>();
    enemyGun->kHosterType = WeaponHosterType::EnemyRoleBase;
    const Vec3 at = hero->MyLogicPostion();
    auto fire = [&](float angle, float distance, const char* name, int gun) {
        const float r = glm::radians(angle);
        const Vec3 dir{std::sin(r), 0.0f, std::cos(r)};
        BulletsBase* b =
            BulletsManager::CreateSingleBulletsBase(name, at + dir * distance + Vec3{0, 1, 0}, dir, nullptr);
        EXPECT_NE(b, nullptr) << name;
        if (b) {
            b->SIDGun = gun;
        }
        return b;
    };
    const std::vector<Around> around{{0, 3, true},    {50, 4, true}, {-50, 4, true},  {70, 3, false},
                                     {-70, 3, false}, {0, 8, false}, {180, 3, false}, {-30, 5.5f, true}};
    std::vector<BulletsBase*> bullets;
    for (const Around& a : around) {
        bullets.push_back(fire(a.angle, a.distance, "EnemyBullet_Circle1", enemyGun->MyLocalSID()));
    }
    BulletsBase* mine = fire(0, 2, "PlayerBullet_Default", 0);
    engine::Transform* effects = ClientApp::kInstance->kEffectSection->transform();
    ASSERT_EQ(ShownClones(effects, "Effect_BlockBulletBomb"), 0);

    engine::Message block;
    block.name = "AE_Block";
    block.arg = engine::Message::Arg::Int;
    ASSERT_TRUE(engine::Messages::Send(hero->gameObject(), block))
        << "the clip's event reaches the character";
    rt->Step();
    int cleared = 0;
    for (std::size_t i = 0; i < around.size(); ++i) {
        EXPECT_EQ(bullets[i]->InPool, around[i].cleared)
            << "angle " << around[i].angle << " distance " << around[i].distance;
        cleared += around[i].cleared ? 1 : 0;
    }
    EXPECT_FALSE(mine->InPool) << "the character's own bullet";
    EXPECT_EQ(ShownClones(effects, "Effect_BlockBulletBomb"), cleared);

    // The block goes on scanning for its half second of game time, and then no more.
    rt->RunFor(0.25);
    BulletsBase* late = fire(10, 3, "EnemyBullet_Circle1", enemyGun->MyLocalSID());
    rt->Step(5);
    EXPECT_TRUE(late->InPool) << "a bullet coming within the block";
    rt->RunFor(0.4);
    EXPECT_FALSE(hero->CouldDestroyBulletCauseOfBlockSkill());
    BulletsBase* after = fire(0, 3, "EnemyBullet_Circle1", enemyGun->MyLocalSID());
    rt->Step(5);
    EXPECT_FALSE(after->InPool) << "a bullet after the block";
    for (const engine::LogLine& l : log.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
}

}  // namespace
