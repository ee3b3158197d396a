// The character's guns in chapter 0 through the real frame loop: the level-start choice hands it the
// default gun, which fires at its cadence while it runs with a target locked ahead and hits it; after
// the weapon offers change the main weapon, the assistant group hangs under the new gun within one
// follow step, and an assistant gun opened by the offers fires beside it.
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/anim/AimController.h"
#include "engine/anim/AimSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletTarget.h"
#include "game/combat/BulletsManager.h"
#include "game/player/GunBase.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"
#include "tests/game/combat/BulletTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace EventDefine;

class ChapterZeroGuns : public save_file_test::SaveDirFixture {
protected:
    static int VolleysOf(const bullettest::Heard<E_GunShoot>& heard, const GunBase* gun) {
        return static_cast<int>(std::count_if(heard.events.begin(), heard.events.end(),
                                              [gun](const E_GunShoot& e) { return e.kSrcGun.Get() == gun; }));
    }
    // A hit box on "BulletTargets" that the character runs through (a trigger, as hit boxes are).
    static engine::GameObject* TargetAt(const engine::Vec3& at) {
        engine::GameObject* go = engine::GameObject::Create("LockedTarget");
        go->SetLayer(engine::LayerMask::NameToLayer("BulletTargets"));
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({2, 2, 1});
        box->SetIsTrigger(true);
        go->AddComponent<BulletTarget>();
        return go;
    }
};

TEST_F(ChapterZeroGuns, shouldFireAtTheLockThenHangTheAssistantGunsUnderTheNewMainGun) {
    engine::LogCapture log(false);
    engine::HeadlessRuntime rt(1.0 / 60.0, 7);
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(rt));
    ASSERT_TRUE(
        StepUntil(rt, 2.0, [] { return CurrentCharacter() && CurrentCharacter()->MainPlayerReallyStarted; }));
    RoleBodyShellMain* hero = CurrentCharacter();

    // The gun as the level-start panel gives it (the level start is held); the run starts and a target
    // ahead is locked. The level has no waves: the guns are the test's subject.
    EmptyTheChapterLevels();
    EventManager::Call(E_MainPlayerStartSelectWeapon(1011000));
    GunBase* rifle = hero->CurrentUseGun();
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->iGunIniID, 1011000);
    hero->StartRun();
    engine::GameObject* target = TargetAt(rifle->transform()->Position() + engine::Vec3{0, 0, 30});
    rifle->CurrentLockTargetFromUser(target->transform());
    bullettest::Heard<E_GunShoot> volleys;
    bullettest::Heard<E_BulletHitTarget> hits;
    ASSERT_TRUE(StepUntil(rt, 1.0, [&] { return VolleysOf(volleys, rifle) > 0; })) << "fires in the run";
    EXPECT_TRUE(hero->MyAimIK()->Enabled());
    EXPECT_EQ(hero->MyAimControler()->Target(), hero->cAimIkDefaultPos.Get());
    rt.RunFor(1.0);
    EXPECT_NEAR(VolleysOf(volleys, rifle), 6, 1) << "every 0.2 s";
    EXPECT_TRUE(std::any_of(hits.events.begin(), hits.events.end(), [target](const E_BulletHitTarget& e) {
        return e.iTargetBaseObjLocalSID == target->GetInstanceID();
    })) << "its bullets reach the target";

    // The offers change the main weapon: within one follow step the group hangs under the new gun.
    EventManager::Call(E_MainPlayerChangeMainWeapon(1012000));
    GunBase* shotgun = hero->CurrentUseGun();
    ASSERT_NE(shotgun, nullptr);
    EXPECT_EQ(shotgun->iGunIniID, 1012000);
    EXPECT_FALSE(rifle->gameObject()->ActiveSelf());
    float gameTime = 0.0f;
    ASSERT_TRUE(StepUntil(rt, 0.5, [&] {
        gameTime += ClientApp::TimeDltByTimeScall();
        return hero->MyAssistantGunGroupRoot->Parent() == shotgun->transform();
    }));
    EXPECT_LE(gameTime, RoleBodyShellMain::kAssistantGroupFollowInterval + 1.0f / 60.0f);

    // An assistant gun from the offers opens and fires beside the new gun.
    EventManager::Call(E_ActivateSingleAssistantGun(2011000));
    GunBase* missiles = hero->GetPointedAssistantGunByIniID(2011000);
    ASSERT_NE(missiles, nullptr);
    EXPECT_TRUE(missiles->gameObject()->ActiveInHierarchy());
    ASSERT_TRUE(StepUntil(rt, 2.0, [&] { return VolleysOf(volleys, missiles) > 0; }))
        << "the assistant gun fires";
    EXPECT_GT(VolleysOf(volleys, shotgun), 0);
    const BulletsBase* shot = nullptr;
    for (const engine::Ref<BulletsBase>& ref : BulletsManager::MyInstance()->kMyUsingObject) {
        shot = ref && ref->SIDGun == missiles->MyLocalSID() ? ref.Get() : shot;
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_LT(engine::math::Distance(shot->MyRealStartPosFromTransform->Position(),
                                     shotgun->transform()->Position()),
              1.0f)
        << "beside the gun in hand";
    EXPECT_EQ(shotgun->MyBrotherGuns.size(), 1u) << "the gun in hand feeds it";

    rt.GetEngine().Shutdown();
    for (const engine::LogLine& l : log.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
}

}  // namespace
