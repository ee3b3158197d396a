// The character's guns, built in code on the character rig with its states: guns in hand paired with
// their back copies (trimmed when they differ), the main weapon change and its error lines, opening
// assistant guns (once per id, paused with a paused current gun), the guns' crit, the IK aim that
// follows its target whenever the solver is on, and when the ranged attack lets the gun fire (after
// IDLE, after a jump, with auto-aim off).
#include "engine/anim/AimController.h"
#include "engine/anim/AimSolver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/RegisterGameLayerComponents.h"
#include "game/player/GunBase.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using STATE = PublicConst::MAIN_ROLE_ANI_STATE;
// Each test builds one character with its guns in code, steps a headless runtime in fixed frames
// and then reads the result from the character's gun lists, the aim solver and the guns' own
// flags. Build comes before the first step, because the guns are paired, hidden and paused once
// the character has woken. Changes then go in through direct calls on the character, through the
// event bus or through fades on its animator helper. The firing tests depend on the frame length,
// since they measure delays by sampling the state once per frame.
constexpr float kFrame = 0.02f;

// The pointers are plain references into the scene. guns_ and assistants_ keep the order of the
// ids given to Build, so guns_[1] is the second id in hand even after the character has dropped or
// hidden a gun.
class CharacterGuns : public ::testing::Test {
protected:
    // The rig with a hand bone holding guns of the given ids, a back bone with `backCopies` copies, an
    // assistant group of the given ids, the default aim point, and the aim solver and its controller.
    void Build(std::initializer_list<int> hand, int backCopies, std::initializer_list<int> assistants) {
        // Comes before the rig, whose controller is loaded with these scripts.
        RegisterGameLayerComponents();  // the state scripts of the character's controller
        character_rig::NameLayers();
        character_rig::Ground();
        // Held to the end of Build, so the character wakes only after the guns, back copies,
        // assistant group and aim point exist. Without it the character could gather its guns
        // before they were there.
        engine::Engine::DeferActivation defer;
        rig_ = character_rig::Build({0, 0, 0}, true, true);
        engine::Transform* role = rig_.go->transform();
        solver_ = rig_.go->AddComponent<engine::AimSolver>();
        controller_ = rig_.go->AddComponent<engine::AimController>();
        handBone_ = Node("Bip_Hand_Gun", role, {0.45f, 1.1f, 0.35f});
        for (const int id : hand) {
            guns_.push_back(Gun(handBone_, id));
        }
        // The copies are bare nodes with neither a gun component nor an id, so a gun in hand
        // cannot be matched to its copy by id.
        engine::Transform* back = Node("MC_Spine_Gun_001", role, {0, 1.3f, -0.45f});
        for (int i = 0; i < backCopies; ++i) {
            Node("Back_" + std::to_string(i), back, {});
        }
        // The group hangs below the hand bone too, beside the guns in hand, so assistant guns are
        // descendants of the same bone and only the group node sets them apart.
        engine::Transform* group = Node("MyAssistantGunGroupRoot", handBone_, {});
        for (const int id : assistants) {
            assistants_.push_back(Gun(group, id));
        }
        // Same x and y as the hand bone and far along z, so the default aim is straight ahead.
        aimPoint_ = Node("AimIkDefaultPos", role, {0.45f, 1.1f, 40});
    }

    // The position is local to the parent; with a null parent the node is a root and the position
    // is a world one, as for the lock target below.
    static engine::Transform* Node(const std::string& name, engine::Transform* parent,
                                   const engine::Vec3& at) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(at);
        return go->transform();
    }

    // The id is set after the component is added, which is early enough only because Build's
    // deferral keeps the gun from waking in between. The AimTransform child is the bone the solver
    // is expected to take.
    static GunBase* Gun(engine::Transform* parent, int id) {
        engine::Transform* node = Node("Gun_" + std::to_string(id), parent, {0.1f, 0, 0});
        Node("AimTransform", node, {});
        auto* gun = node->gameObject()->AddComponent<GunBase>();
        gun->iGunIniID = id;
        return gun;
    }

    RoleBodyShellMain* Hero() const { return rig_.body; }
    GunBase* Current() const { return Hero()->CurrentUseGun(); }
    void Fade(const std::function<void(AnimatorHelperMainPlayer&)>& fade) const { fade(*rig_.states); }
    // Steps until the current gun fires (at most a second): how long after the first frame on which
    // `mark` held; a huge value when either never came.
    float FiredAfter(const std::function<bool()>& mark) {
        // Negative means the mark has not been seen yet.
        float markedAt = -1.0f;
        for (int f = 0; f < 50; ++f) {
            rt_.Step();
            const float now = engine::Time::RealtimeSinceStartup();
            // Set once: after the first hit the condition is no longer asked, so a mark that drops
            // and returns does not restart the clock. With the mark at 1.00 s and the first shot
            // at 1.30 s the result is 0.30.
            markedAt = markedAt < 0.0f && mark() ? now : markedAt;
            // Read after the mark, so both in one frame give 0. A gun already firing on entry ends
            // the loop in the first frame, so callers check that it is silent first.
            if (Current()->bAutoShoot) {
                return markedAt < 0.0f ? 1e9f : now - markedAt;
            }
        }
        return 1e9f;
    }

    // Declared first and so destroyed last, after the members that point into its scene.
    engine::HeadlessRuntime rt_{kFrame};
    character_rig::Rig rig_;
    engine::AimSolver* solver_ = nullptr;
    engine::AimController* controller_ = nullptr;
    engine::Transform* handBone_ = nullptr;
    engine::Transform* aimPoint_ = nullptr;
    std::vector<GunBase*> guns_;
    std::vector<GunBase*> assistants_;
};

TEST_F(CharacterGuns, shouldPairTheGunsInHandWithTheirBackCopiesAndShowOnlyTheCurrentOne) {
    engine::LogCapture log(false);
    // Three guns against two back copies, to force the mismatch.
    Build({1011000, 1012000, 1021000}, 2, {});
    rt_.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "主角手上的枪数量与背上的不一致"));
    ASSERT_EQ(Hero()->MyGunsInHands.size(), 2u) << "the third gun in hand is dropped";
    EXPECT_EQ(Hero()->MyGunsOnBack.size(), 2u);
    EXPECT_EQ(Current(), guns_[0]);
    EXPECT_EQ(Hero()->CurrentUseGunID(), 1011000);
    EXPECT_TRUE(guns_[0]->gameObject()->ActiveSelf());
    EXPECT_FALSE(guns_[1]->gameObject()->ActiveSelf());
    EXPECT_FALSE(Hero()->MyGunsOnBack[0]->gameObject()->ActiveSelf());
    EXPECT_EQ(solver_->Bone(), guns_[0]->transform()->Find("AimTransform"));
    // Only the two guns that were kept; the dropped third is not expected to be set up.
    for (GunBase* gun : {guns_[0], guns_[1]}) {
        EXPECT_EQ(gun->kHosterType, WeaponHosterType::RoleBodyShellMain);
        EXPECT_TRUE(gun->IAmBigBrother);
        EXPECT_EQ(gun->SIDUser, Hero()->MyLocalSID());
        EXPECT_TRUE(gun->FunctionSearchChainEnemy);
    }

    Hero()->ShowGuns(false, true);
    EXPECT_FALSE(guns_[0]->gameObject()->ActiveSelf());
    EXPECT_TRUE(Hero()->MyGunsOnBack[0]->gameObject()->ActiveSelf()) << "on the back while the hand is empty";
}

TEST_F(CharacterGuns, shouldKeepTheCurrentGunForAnUnknownMainWeaponAndStillOpenTheDefaults) {
    Build({1011000, 1012000}, 2, {2011000, 2012000});
    Hero()->bIfOpenDefaultAssistantGuns = true;
    // Names just the second of the two assistants, so opening the whole group would show up below.
    Hero()->kListAllDefaultOpenAssistantGuns = {2012000};
    rt_.Step();
    // Opened after the first step, so the errors checked come from the weapon change and not from
    // start-up.
    engine::LogCapture log(false);
    EventManager::Call(EventDefine::E_MainPlayerChangeMainWeapon(4040404));
    // The message ends in -1, not in the requested 4040404.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到目的武器:-1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到对应ID的枪"));
    EXPECT_EQ(Current(), guns_[0]);
    EXPECT_EQ(Hero()->CurrentOpenAssistantWeapons, std::vector<int>{2012000});
    EXPECT_TRUE(assistants_[1]->gameObject()->ActiveSelf());
    EXPECT_FALSE(assistants_[0]->gameObject()->ActiveSelf());

    // A known id on the same character shows that the failed change left it able to switch.
    EventManager::Call(EventDefine::E_MainPlayerChangeMainWeapon(1012000));
    EXPECT_EQ(Current(), guns_[1]);
    EXPECT_EQ(Hero()->CurrentUseGunID(), 1012000);
    EXPECT_EQ(solver_->Bone(), guns_[1]->transform()->Find("AimTransform"));
    EXPECT_FALSE(guns_[0]->gameObject()->ActiveSelf());
}

TEST_F(CharacterGuns, shouldOpenAnAssistantGunOnceAndPausedWhileTheCurrentGunIsPaused) {
    Build({1011000}, 1, {2011000, 2012000});
    rt_.Step();
    for (GunBase* gun : assistants_) {
        EXPECT_FALSE(gun->gameObject()->ActiveSelf()) << "closed at start";
        EXPECT_TRUE(gun->Paused());
    }
    // Paused before the opening, because the new gun takes over the current gun's pause as it
    // opens.
    Current()->Paused(true);
    engine::LogCapture log(false);
    EXPECT_TRUE(Hero()->AddNewOpenAssistantWeapon(2011000, true));
    EXPECT_TRUE(assistants_[0]->gameObject()->ActiveSelf());
    EXPECT_TRUE(assistants_[0]->Paused()) << "follows the paused current gun";
    EXPECT_EQ(assistants_[0]->kHosterType, WeaponHosterType::RoleBodyShellMain);
    EXPECT_FALSE(Hero()->AddNewOpenAssistantWeapon(2011000, true)) << "already open";
    // Has to stand before the unknown id below, which does log an error.
    EXPECT_TRUE(log.Lines().empty()) << "a second opening is quietly refused";
    EXPECT_EQ(Hero()->CurrentOpenAssistantWeapons, std::vector<int>{2011000});

    EXPECT_FALSE(Hero()->AddNewOpenAssistantWeapon(2099000, true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到需要开启ID的副武器:2099000"));
    // Resumed first, so the next assistant opens running instead of paused.
    Current()->Paused(false);
    EventManager::Call(EventDefine::E_ActivateSingleAssistantGun(2012000));
    EXPECT_FALSE(assistants_[1]->Paused());
    EXPECT_FLOAT_EQ(assistants_[1]->TempPauseTimeLen, 0.5f) << "a resumed gun waits before it fires";
    ASSERT_EQ(Current()->MyBrotherGuns.size(), 2u) << "the gun in hand feeds both";
}

TEST_F(CharacterGuns, shouldCountTheCritOfTheCurrentGunAndOfEveryOpenAssistantGun) {
    Build({1011000}, 1, {2011000, 2012000, 2013000});
    rt_.Step();
    assistants_[0]->GunRateCRIT = 0.1f;
    assistants_[1]->GunRateCRIT = 0.2f;
    assistants_[2]->GunRateCRIT = 0.4f;
    ASSERT_TRUE(Hero()->AddNewOpenAssistantWeapon(2011000, true));
    // Activated directly, without the character's list of open guns, so the sum has to go by what
    // is active.
    assistants_[1]->gameObject()->SetActive(true);  // open, though not among the needed ones
    // 0.1 + 0.2 from the two open guns; counting the closed third would give 0.7.
    EXPECT_FLOAT_EQ(Hero()->All_GunRateCRIT(), 0.3f);
    EXPECT_FLOAT_EQ(Hero()->All_GunRateCRITRate(), 0.1f) << "0.05 each";
    ASSERT_NE(rig_.sheet, nullptr);
    ASSERT_TRUE(rig_.sheet->EQURateCRIT);
    // The sheet puts 0.05 on top of the guns' sums, giving 0.35 here and 0.15 below.
    EXPECT_FLOAT_EQ(rig_.sheet->EQURateCRIT(), 0.05f + 0.3f);
    EXPECT_FLOAT_EQ(rig_.sheet->EQUAddedCRTDMGRate(), 0.05f + 0.1f);
}

TEST_F(CharacterGuns, shouldMoveTheAimTargetWhenTheLockChangesLongAfterTheSolverWasSwitchedOn) {
    Build({1011000}, 1, {});
    rt_.Step();
    Hero()->StartRun();
    rt_.RunFor(1.0);
    ASSERT_EQ(rig_.states->MyCurrentMRAS, STATE::MAIN_ROLE_ANI_STATE_RUN);
    EXPECT_TRUE(solver_->Enabled());
    EXPECT_EQ(controller_->Target(), aimPoint_) << "the default aim point in the run";
    engine::Transform* lock = Node("Lock", nullptr, {10, 1.1f, 30});
    Hero()->SetMyAimIKTarget(lock);
    // Checked with no step in between, so the call itself has to pass the target on.
    EXPECT_EQ(controller_->Target(), lock) << "a second lock a second after the solver came on";
    Hero()->SetMyAimIKTarget(nullptr);
    EXPECT_EQ(controller_->Target(), nullptr);
    EXPECT_FALSE(solver_->Enabled()) << "no target, no aim";
    rt_.Step();
    EXPECT_TRUE(solver_->Enabled()) << "the next auto-aim frame switches it on again";
    // Back to the default point, not to the lock that was cleared.
    EXPECT_EQ(controller_->Target(), aimPoint_);
}

TEST_F(CharacterGuns, shouldStartFiringThreeTenthsOfGameTimeAfterIdle) {
    Build({1011000}, 1, {});
    rt_.RunFor(0.2);
    EXPECT_FALSE(Current()->bAutoShoot) << "idle";
    Hero()->StartRun();
    const float fired =
        FiredAfter([this] { return rig_.states->MyCurrentMRAS == STATE::MAIN_ROLE_ANI_STATE_RUN; });
    // The tolerance is 0.03 s, one and a half frames, as the mark and the shot are each seen only
    // at frame ends.
    EXPECT_NEAR(fired, 0.3f, kFrame * 1.5f) << "after the run is reached; game time runs as real time here";
}

TEST_F(CharacterGuns, shouldWaitFourTenthsAfterTheFadeOutOfAJumpBeforeFiring) {
    Build({1011000}, 1, {});
    rt_.Step();
    Hero()->StartRun();
    rt_.RunFor(1.0);
    // Firing beforehand proves that the silence below comes from the jump.
    ASSERT_TRUE(Current()->bAutoShoot);
    Fade([](AnimatorHelperMainPlayer& s) { s.CrossFade2JUMP(0.1f, 0.125f); });
    rt_.RunFor(0.3);
    EXPECT_FALSE(Current()->bAutoShoot) << "not in the jump";
    Fade([](AnimatorHelperMainPlayer& s) {
        s.CrossFade2Run(PublicConst::MAIN_ROLE_RUN_KIND::MAIN_ROLE_RUN_KIND_MIDDLE, 0.0f, 0.05f);
    });
    // The mark here is the last state, where the idle test uses the current one, so the clock
    // starts when the fade is over.
    const float fired =
        FiredAfter([this] { return rig_.states->MyLastMRAS == STATE::MAIN_ROLE_ANI_STATE_RUN; });
    EXPECT_NEAR(fired, 0.4f, kFrame * 1.5f) << "after the fade into the run has ended";
}

TEST_F(CharacterGuns, shouldFireOnWithoutALockWhenAutoAimIsOff) {
    Build({1011000}, 1, {});
    Hero()->kShootType = PublicConst::MAIN_ROLE_SHOOT_TYPE::MAIN_ROLE_SHOOT_TYPE_INVALID;
    rt_.Step();
    Hero()->StartRun();
    rt_.RunFor(1.0);
    EXPECT_TRUE(Current()->bAutoShoot);
    EXPECT_EQ(Hero()->CurrentAimLock(), nullptr);
    // Turning this off silences the gun within a frame, which shows that the shots above came from
    // continuous mode.
    Hero()->bAutoContinousShootMode = false;
    rt_.Step();
    EXPECT_FALSE(Current()->bAutoShoot) << "without a lock, only continuous mode fires";
}

}  // namespace
