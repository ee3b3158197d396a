// One run of chapter 0 through the real frame loop (1/60 s frames, fake clock, a fresh data directory,
// level tables that name chapter 0), played as the finished game plays it: the tutorial gates hold
// until the story pad has told stories 101-103 (asked for as the level guide asks, ended by presses of
// its continue button), then taps on the joystick strike a three-step combo that spends SP and whose
// block clears the enemy bullets in its arc, a swipe rolls, a swipe near a "BTBullet" bullet opens
// bullet time, an enemy bullet hurts and leaves the character invincible, a fever drop's payload runs
// fever time, and gold pick-ups end in a level-up offered with three distinct skills at the level's end.
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/BulletHurtInfoFromEnemy.h"
#include "game/combat/BulletsManager.h"
#include "game/player/GunBase.h"
#include "game/player/InputCache.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/growth/MainRoleGradeUpInsideManager.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"
#include "game/player/looks/RoleEffectPlayerMain.h"
#include "meta/guide/UIStoryPad.h"
#include "tests/core/data/save/FakeUpperLinks.h"
#include "tests/game/ChapterZeroScenario.h"
#include "tests/game/player/ChapterStick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace {

using namespace EventDefine;
using STATE = PublicConst::MAIN_ROLE_ANI_STATE;
using engine::Vec3;

constexpr const char* kContinue = "UIRoot/UIStoryPad/Root/DialogButtonSure";
constexpr const char* kEnemyBullet = "EnemyBullet_Circle1";  // an enemy bullet tagged "BTBullet"
constexpr float kRunSpeed = 18.0f;
constexpr float kBulletHurt = 120.0f;

// Level tables that name chapter 0, installed before the boot so the growth has its thresholds.
struct ChapterZeroTables {
    ChapterZeroTables() {
        table.ids = [] { return std::vector<std::int32_t>{0}; };
    }
    save_file_test::FakeChapterTable table;
};

class ChapterZeroCharacter : private ChapterZeroTables, public ChapterZeroScenario {
protected:
    void SetUp() override {
        ChapterZeroScenario::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        enemyGun = engine::GameObject::Create("EnemyGun")->AddComponent<GunBase>();
        enemyGun->kHosterType = WeaponHosterType::EnemyRoleBase;
        Listen<E_Shake>([this](E_Shake e) { shakes.push_back(static_cast<int>(e.type)); });
        Listen<E_MainPlayerHPChanged>([this](E_MainPlayerHPChanged e) { hp.push_back(e.fCurrntHp); });
        Listen<E_LevelUpInStage>([this](E_LevelUpInStage) { ++levelUps; });
    }
    void TearDown() override {
        for (const std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        ChapterZeroScenario::TearDown();
    }
    template <class E, class F>
    void Listen(F f) {
        ids_.push_back(EventManager::Register<E>(f));
    }

    bool Moving() const {
        return hero->MySpeedControlerZ() && hero->MySpeedControlerZ()->ControlerActivated();
    }
    // A short press and release on the joystick's centre: its click, which the input cache keeps.
    void Tap() { ChapterStick().Tap(*rt); }
    void Swipe(float _fX) { ChapterStick().Swipe(*rt, {_fX, 0}); }
    void Hold(bool _bStop) {
        EventManager::Call(E_MainPlayerStopOrResume(_bStop));
        rt->Step();
    }
    // Asks for a story as the level guide does, holding the character, and presses the pad's continue
    // button whenever it shows until the pad has closed and the character runs again.
    void TellStory(std::int32_t _iStory) {
        EventManager::Call(E_ChangeDialogShowByIniID(_iStory));
        EventManager::Call(E_MainPlayerStopOrResume(true));
        UIStoryPad* pad = UIStoryPad::Instance();
        ASSERT_TRUE(pad && pad->SelfActived()) << _iStory;
        for (int f = 0; f < 60 * 60 && pad->SelfActived(); ++f) {
            const engine::GameObject* button = engine::GameObject::Find(kContinue);
            if (button && button->ActiveInHierarchy()) {
                ASSERT_TRUE(engine::UiSystem::Get().Click(kContinue));
                rt->Step();  // down on this frame, up (the click) on the next
            }
            rt->Step();
        }
        ASSERT_FALSE(pad->SelfActived()) << "story " << _iStory << " ends";
        ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return Moving(); })) << "the pad lets the character go";
        Hold(true);
    }
    // An enemy bullet of the shipped template with the hurt its enemy filed, flying along `dir` from
    // `from` (relative to the character, a unit above its feet).
    BulletsBase* FireEnemyBullet(const Vec3& _vFrom, const Vec3& _vDir, float _fSpeed = -1.0f) const {
        BulletsBase* bullet = BulletsManager::CreateSingleBulletsBase(
            kEnemyBullet, hero->CurrentPos() + Vec3{0, 1, 0} + _vFrom, _vDir, nullptr);
        if (bullet) {
            bullet->SIDGun = enemyGun->MyLocalSID();
            if (_fSpeed > 0.0f) {
                bullet->fFlySpeedAbs = _fSpeed;
            }
            BulletHurtInfoFromEnemy::AddBulletHurtInfoFromEnemy(
                BulletsBase::GenerateBulletRunningInfoAfterHitTarget(bullet, kBulletHurt));
        }
        return bullet;
    }
    float BodySwitch(const char* _kName) const {
        const auto& materials = hero->MyEffectPlayer()->MyAttackMaterial();
        return materials && !materials->empty() ? materials->front()->GetFloat(_kName) : -1.0f;
    }
    bool FeverLookShown() const {
        return hero->transform()->Find(RoleEffectPlayerMain::kFeverVolumeName)->gameObject()->ActiveSelf();
    }

    GunBase* enemyGun = nullptr;
    std::vector<int> shakes;
    std::vector<float> hp;
    int levelUps = 0;

private:
    std::vector<std::uint64_t> ids_;
};

TEST_F(ChapterZeroCharacter, shouldPlayTheTutorialStoriesMeleeBulletTimeHurtFeverAndGrowthInOneRun) {
    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return State() == STATE::MAIN_ROLE_ANI_STATE_RUN; }));
    InputCache* taps = InputCache::kInstance;
    ASSERT_NE(taps, nullptr);

    // ---- Before the stories: no roll, no bullet time, no strike.
    for (const std::int32_t story : {101, 102, 103}) {
        ASSERT_FALSE(UIStoryPad::IfShowedStoryNumByID(story)) << "a new save";
    }
    ASSERT_NE(FireEnemyBullet({0, 0, 7}, {0, 0, -1}), nullptr);
    Swipe(400);
    EXPECT_EQ(State(), STATE::MAIN_ROLE_ANI_STATE_RUN) << "the swipe waits for story 101";
    EXPECT_FALSE(hero->InBulletTime());
    Tap();
    rt->Step(5);
    EXPECT_TRUE(shakes.empty()) << "the strike waits for story 102";
    EXPECT_EQ(State(), STATE::MAIN_ROLE_ANI_STATE_RUN);
    // Held from here on but where a move needs the run, clear of the course's terrain ahead.
    Hold(true);
    ASSERT_TRUE(StepUntil(*rt, 1.5, [taps] { return taps->AllCacheUnits().empty(); })) << "the tap runs out";
    EXPECT_TRUE(shakes.empty());
    ASSERT_FALSE(Moving());

    // ---- The story pad tells the three tutorial stories.
    for (const std::int32_t story : {UIStoryPad::ciStoryMainSlashRoll, UIStoryPad::ciStoryMainNormalAttack,
                                     UIStoryPad::ciStoryMainBulletTime}) {
        ASSERT_NO_FATAL_FAILURE(TellStory(story));
        EXPECT_TRUE(UIStoryPad::IfShowedStoryNumByID(story));
    }
    hp.clear();
    // ---- A three-step combo by taps where the character stands; its first block clears the bullets
    // ahead.
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return State() == STATE::MAIN_ROLE_ANI_STATE_IDLE; }));
    hero->MaxSp = hero->CurrentSP = 150.0f;  // room for three strikes of 50
    const float cost = hero->fSingleBlockUseSP;
    GunBase* gun = hero->CurrentUseGun();
    ASSERT_NE(gun, nullptr);
    shakes.clear();
    std::vector<float> spAtStrike;
    BulletsBase* ahead = nullptr;
    BulletsBase* aside = nullptr;
    BulletsBase* behind = nullptr;
    for (int strike = 0; strike < 3; ++strike) {
        SCOPED_TRACE(strike);
        // The next tap comes while the strike before still plays, so the combo goes on.
        Tap();
        ASSERT_TRUE(StepUntil(*rt, 1.5, [this, strike] { return static_cast<int>(shakes.size()) > strike; }));
        spAtStrike.push_back(hero->CurrentSP);
        EXPECT_NEAR(gun->TempPauseTimeLen, 0.5f, 0.1f) << "the gun in hand holds its fire";
        if (strike == 0) {
            // Slow bullets, so they are still about when the strike's block comes.
            ahead = FireEnemyBullet({0, 0, 3}, {0, 0, 1}, 1.0f);
            aside = FireEnemyBullet({3, 0, 3}, {std::sqrt(0.5f), 0, std::sqrt(0.5f)}, 1.0f);
            behind = FireEnemyBullet({0, 0, -3}, {0, 0, -1}, 1.0f);
            ASSERT_TRUE(ahead && aside && behind);
        }
        rt->Step(2);
        EXPECT_EQ(State(), STATE::MAIN_ROLE_ANI_STATE_RUNATTNEAR);
        EXPECT_FALSE(gun->gameObject()->ActiveSelf()) << "the gun goes away for the blade";
        EXPECT_TRUE(hero->kMyNearWeapons->ActiveSelf());
        rt->Step(10);
    }
    ASSERT_TRUE(StepUntil(*rt, 1.5, [this] { return State() != STATE::MAIN_ROLE_ANI_STATE_RUNATTNEAR; }));
    EXPECT_EQ(shakes, (std::vector<int>{0, 1, 2})) << "the combo's three steps";
    EXPECT_NEAR(spAtStrike[0], 150.0f - cost, 1.0f);
    EXPECT_NEAR(spAtStrike[1], spAtStrike[0] - cost, 2.0f);
    EXPECT_NEAR(spAtStrike[2], spAtStrike[1] - cost, 2.0f);
    EXPECT_TRUE(ahead->InPool && aside->InPool) << "cleared inside the block's arc";
    EXPECT_FALSE(behind->InPool) << "spared behind the character";
    rt->Step(5);
    EXPECT_TRUE(gun->gameObject()->ActiveSelf()) << "the gun is back after the strike";

    // ---- A swipe rolls the running character aside.
    Hold(false);
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return State() == STATE::MAIN_ROLE_ANI_STATE_RUN; }));
    ASSERT_TRUE(StepUntil(*rt, 1.0, [gun] { return gun->TempPauseTimeLen <= 0.0f; }))
        << "the strikes' hold ends";
    Swipe(400);
    EXPECT_EQ(State(), STATE::MAIN_ROLE_ANI_STATE_SLASHROLL);
    EXPECT_FALSE(hero->InBulletTime()) << "no bullet near";
    EXPECT_NEAR(gun->TempPauseTimeLen, 0.3f, 0.05f) << "the gun holds for the roll";
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return State() == STATE::MAIN_ROLE_ANI_STATE_RUN; }));

    // ---- A swipe near a "BTBullet" bullet opens bullet time for three seconds.
    BulletsBase* marked = FireEnemyBullet({0, 0, 7}, {0, 0, -1});
    ASSERT_NE(marked, nullptr);
    Swipe(-400);
    ASSERT_TRUE(hero->InBulletTime());
    rt->Step();
    EXPECT_FLOAT_EQ(ClientApp::CurrentTimeScall(), 0.15f);
    EXPECT_NEAR(hero->LastZSpeed, kRunSpeed * 0.1f, 1e-3f);
    const float entered = hero->fEnterBulletTime;
    ASSERT_TRUE(StepUntil(*rt, 4.0, [this] { return !hero->InBulletTime(); }));
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - entered, 3.0f, 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(ClientApp::CurrentTimeScall(), 1.0f);
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return State() == STATE::MAIN_ROLE_ANI_STATE_RUN; }));
    rt->Step(2);
    EXPECT_NEAR(hero->LastZSpeed, kRunSpeed, 1e-3f) << "the run's speed is back";

    // ---- An enemy bullet hurts the held character; invincibility and the hurt flash follow.
    Hold(true);
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return !hero->InInvincibleStatus(); })) << "the roll's is over";
    hp.clear();
    const float before = hero->fCurrentHP;
    BulletsBase* hit = FireEnemyBullet({0, -0.1f, -3}, {0, 0, 1}, 30.0f);
    ASSERT_NE(hit, nullptr);
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return !hp.empty(); })) << "the bullet hits";
    EXPECT_FLOAT_EQ(hero->fCurrentHP, before - std::max(kBulletHurt - hero->MCDEF(), 0.0f));
    EXPECT_TRUE(hero->InInvincibleStatus());
    EXPECT_FLOAT_EQ(BodySwitch("_AttackSwitch"), 1.0f) << "the hurt flash";
    ASSERT_NE(FireEnemyBullet({0, -0.1f, -2}, {0, 0, 1}, 30.0f), nullptr);
    rt->Step(10);
    EXPECT_EQ(hp.size(), 1u) << "invincible against the next";
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return !hero->InInvincibleStatus(); }));
    EXPECT_FLOAT_EQ(BodySwitch("_AttackSwitch"), 0.0f) << "the flash ends with the invincibility";

    // ---- The fever drop's payload: four seconds of game time, faster and invincible.
    Hold(false);
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return State() == STATE::MAIN_ROLE_ANI_STATE_RUN; }));
    EventManager::Call(E_Check2EnterFeverTime());
    ASSERT_TRUE(hero->InFeverTime());
    const float feverFrom = engine::Time::TimeSinceStart();
    rt->Step(3);
    EXPECT_NEAR(hero->LastZSpeed, kRunSpeed * hero->fFeverTimeSpeedAddBy, 1e-2f);
    EXPECT_TRUE(hero->InInvincibleStatus());
    EXPECT_FLOAT_EQ(BodySwitch("_FevertimeSwitch"), 1.0f) << "the fever glow";
    EXPECT_TRUE(FeverLookShown());
    Hold(true);  // the rest stands still, clear of the course's features
    ASSERT_TRUE(StepUntil(*rt, 5.0, [this] { return !hero->InFeverTime(); }));
    EXPECT_NEAR(engine::Time::TimeSinceStart() - feverFrom, hero->fFeverIniTimeLen, 0.05f);
    EXPECT_FALSE(hero->InInvincibleStatus());
    EXPECT_FLOAT_EQ(BodySwitch("_FevertimeSwitch"), 0.0f);
    EXPECT_FLOAT_EQ(hero->MySpeedControlerZ()->SpeedAddjustByFinnal(), 1.0f);
    EXPECT_TRUE(StepUntil(*rt, 1.5, [this] { return !FeverLookShown(); })) << "the fever look fades out";

    // ---- Gold from the drops, then the level's end: a level-up with three distinct skills offered.
    MainRoleGradeUpInsideManager* growth = MainRoleGradeUpInsideManager::KInstance;
    MainRoleGradeUpSkillManager* skills = MainRoleGradeUpSkillManager::kInstance;
    ASSERT_TRUE(growth && skills);
    ASSERT_GE(growth->McLvExp.size(), 2u) << "chapter 0's thresholds";
    const int levelBefore = growth->McLv;
    while (!growth->McLevelUp()) {
        EventManager::Call(E_EnemyDropItemGold(8));
        ASSERT_LT(growth->mcExp, growth->McLvExp.back() + 1.0f) << "the threshold never came";
    }
    EXPECT_EQ(growth->McLv, levelBefore + 1);
    ASSERT_TRUE(hero->OnGround());
    EventManager::Call(E_FinishSingleLevel(1));
    EXPECT_EQ(levelUps, 1) << "the level-up is asked for at the level's end";
    const std::vector<MainRoleGradeUpSkillManager::SkillUnitPtr>* offer = skills->GetCurrentPanelSkillType(3);
    ASSERT_NE(offer, nullptr);
    std::set<PublicConst::SKILL_ROGUE_TYPE> types;
    for (const auto& row : *offer) {
        types.insert(row->TLTType);
    }
    EXPECT_EQ(offer->size(), 3u);
    EXPECT_EQ(types.size(), 3u) << "three distinct skills";
}

}  // namespace
