// What hurts an obstacle and what it shows: bullets by the owner of their gun, the character's slash,
// explosions by the kind of their source, the contact check with the roles it touches (with the
// character's own handler of the contact), and the squash-and-stretch tween of a hit.
#include "core/foundation/scene/AnimationType.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/BulletsBase.h"
#include "game/player/GunBase.h"
#include "tests/game/combat/obstacles/ObstacleFixture.h"
#include "tests/game/player/CharacterRig.h"

#include <any>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace obstacle_test;
using FONT = PublicConstTypes::FONT_FLOAT_KIND;

// An obstacle of 100 HP beside a started main character whose stat sheet rolls critical or never.
class HurtScene : public ObstacleScene {
protected:
    // The order matters: the layers and the ground exist before the character is built, and one
    // step starts it so that it becomes the current one. The obstacle comes after that. The log is
    // cleared last, so tests that count messages see only their own. The character waits at z -20,
    // out of contact range.
    void SetUp() override {
        engine::GameObject* app = engine::GameObject::Create("ClientApp");
        app->SetTag("AppSection");
        app->AddComponent<ClientApp>();
        character_rig::NameLayers();
        character_rig::Ground();
        rig = character_rig::Build({0, 0, -20});
        rig.go->SetLayer(kPlayerLayer);
        rt.Step();
        ASSERT_EQ(RoleBodyShellMain::Current(), rig.body);
        // The lambda looks up the member when it runs, so a derived fixture can replace configure
        // before calling this SetUp.
        stuff = Make(
            {0, 0, 0}, [this](SceneStuffObjBase& s) { configure(s); }, true);
        Spawn(stuff, {0, 0, 0}, 100.0f, 30.0f);
        log.Clear();
    }
    // Replaces the sheet's rate with a fixed one: 101 is above any percent roll and -1 is below.
    // The flag is captured by value because the function is called long after this one has
    // returned.
    void Critical(bool always) {
        rig.sheet->CRITRate = [always] { return always ? 101.0f : -1.0f; };
    }
    // Bullet and gun are linked by id only. Without a gun the bullet gets -77, an id that leads to
    // no gun, though the gun object is still made. Both wake when this function returns, with
    // their fields already set.
    BulletsBase* Bullet(WeaponHosterType owner, bool withGun = true) {
        engine::Engine::DeferActivation defer;
        auto* gun = engine::GameObject::Create("Gun")->AddComponent<GunBase>();
        gun->kHosterType = owner;
        auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<BulletsBase>();
        bullet->POWRateDMG = 2.0f;
        bullet->SIDGun = withGun ? gun->MyLocalSID() : -77;
        return bullet;
    }
    // An empty source means an explosion of unknown origin. The targets are object ids, and an
    // obstacle is hurt only if its own is among them.
    std::shared_ptr<cBombRunningVisualObj> Bomber(std::any source, std::vector<std::int32_t> targets) {
        auto bomber = std::make_shared<cBombRunningVisualObj>();
        bomber->SrcBombBindInfo = std::move(source);
        bomber->MyTargetsSID = std::move(targets);
        return bomber;
    }

    // Lists the Player layer, which the slash needs in order to count. Tests and derived fixtures
    // put their own function here; a change made after SetUp affects only obstacles made later.
    std::function<void(SceneStuffObjBase&)> configure = [](SceneStuffObjBase& s) {
        s.kNonBulletAttackRoleLayers = {"Player"};
        s.kOnHitEffect = "Hit";
        s.kOnHitSoundEffect = "HitSound";
    };
    character_rig::Rig rig;
    SceneStuffObjBase* stuff = nullptr;
};

// ---- Bullets and the slash ----------------------------------------------------------------------------

TEST_F(HurtScene, shouldTakeTheCharactersGeneralDamageFromItsBulletsWithTheRolledCritical) {
    // Both outcomes hit the same obstacle, so its HP is read afresh in each pass. The effects are
    // not cleared between passes, which is why two are expected at the end.
    for (bool critical : {true, false}) {
        Critical(critical);
        const float hp = stuff->CurrentHP();
        bool expectedCrit = false;
        // The expected hurt comes from the same sheet, with the bullet's power rate of 2.0, and
        // the critical flag comes back through the first argument. The number shown is this hurt
        // with its fraction cut off.
        const float expected = rig.sheet->CountGENDMGValue(expectedCrit, 2.0f);
        ASSERT_EQ(expectedCrit, critical);
        shown.clear();
        stuff->OnAttacked2Do(Bullet(WeaponHosterType::RoleBodyShellMain));
        EXPECT_FLOAT_EQ(stuff->CurrentHP(), hp - expected);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kFontFloatKind,
                  critical ? FONT::FONT_FLOAT_KIND_CRIT : FONT::FONT_FLOAT_KIND_NORMAL);
        EXPECT_EQ(shown[0].damage, static_cast<int>(expected));
        EXPECT_EQ(shown[0].StuffObjBase.Get(), stuff);
    }
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].name, "Hit");
    EXPECT_EQ(sounds[0].name, "HitSound");
}

// An enemy's bullet is a known case and is ignored quietly, unlike a bullet whose owner is
// unknown, which logs a warning.
TEST_F(HurtScene, shouldNeverBeHurtByAnEnemyBullet) {
    stuff->OnAttacked2Do(Bullet(WeaponHosterType::EnemyRoleBase));
    EXPECT_FLOAT_EQ(stuff->CurrentHP(), 100.0f);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(HurtScene, shouldWarnOfABulletWhoseGunHasNoOwnerKind) {
    // Covers a gun whose owner kind is None and a bullet whose gun can't be found. The log is
    // cleared in each pass, so each case has to give its own warning.
    for (bool withGun : {true, false}) {
        log.Clear();
        stuff->OnAttacked2Do(Bullet(WeaponHosterType::None, withGun));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "子弹没有枪的载体类型"));
    }
    EXPECT_FLOAT_EQ(stuff->CurrentHP(), 100.0f);
    EXPECT_TRUE(shown.empty());
}

// The slash deals current HP plus one, here 100 + 1 = 101, so one blow is enough whatever HP is
// left.
TEST_F(HurtScene, shouldBreakInOneSlashShowingHPPlusOneOnlyWithPlayerListed) {
    stuff->OnAttacked2Do(rig.body);
    EXPECT_TRUE(stuff->Dead());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].damage, 101);
    EXPECT_EQ(shown[0].kFontFloatKind, FONT::FONT_FLOAT_KIND_NORMAL);
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(effects.size(), 1u) << "the hit look follows the killing hit";
    // The return to the pool stops a running tween, so one that is active now was started after
    // the death, not before it.
    EXPECT_TRUE(stuff->sequenceMgr().IsActive()) << "so does its tween";
    stuff->OnAttacked2Do(rig.body);
    EXPECT_EQ(shown.size(), 1u) << "a dead obstacle takes no more hits";
}

TEST_F(HurtScene, shouldIgnoreTheSlashWithoutPlayerListed) {
    // The obstacle from SetUp keeps its old list, so a second one is made with only Enemy in it.
    // The character stands on the Player layer and its slash finds no match.
    configure = [](SceneStuffObjBase& s) { s.kNonBulletAttackRoleLayers = {"Enemy"}; };
    SceneStuffObjBase* other = Make({3, 0, 0}, configure);
    other->OnAttacked2Do(rig.body);
    EXPECT_FALSE(other->Dead());
    EXPECT_TRUE(shown.empty());
}

// The null attacker comes first, while the obstacle can still be destroyed; the flag is then
// cleared and tried with a slash that would otherwise kill.
TEST_F(HurtScene, shouldTakeNoHitWhileNotDestroyableOrWithoutAnAttacker) {
    stuff->OnAttacked2Do(nullptr);
    stuff->bCouldBeDestroiedByAttack = false;
    stuff->OnAttacked2Do(rig.body);
    EXPECT_FLOAT_EQ(stuff->CurrentHP(), 100.0f);
    EXPECT_TRUE(shown.empty());
}

// ---- Explosions ---------------------------------------------------------------------------------------

struct BombCase {
    // When no hurt is expected, the font, number and error fields are not looked at. An empty
    // error text means that no error may be logged.
    const char* name;
    std::function<std::any()> source;
    int listed;                 // how often the target list names the obstacle
    std::optional<float> hurt;  // each listing's hurt; none: untouched
    FONT font;
    int number;
    const char* error;
};

class BombHurt : public HurtScene, public ::testing::WithParamInterface<BombCase> {};

// Builds the target list, sends one explosion and compares HP, shown numbers and hit looks. Each
// listing of the obstacle is a hit of its own until it dies.
TEST_P(BombHurt, shouldTakeTheHurtItsSourceKindGives) {
    const BombCase& c = GetParam();
    // An id that is not the obstacle's comes first, so the search has to go past it.
    std::vector<std::int32_t> targets{-3};
    for (int i = 0; i < c.listed; ++i) {
        targets.push_back(stuff->MyLocalSID());
    }
    stuff->OnBombed2SelfEvent(Bomber(c.source(), targets).get());
    if (!c.hurt) {
        EXPECT_FLOAT_EQ(stuff->CurrentHP(), 100.0f);
        EXPECT_TRUE(shown.empty());
        return;
    }
    // HP is not clamped at zero: the fixed share leaves 100 - 101 = -1. Two listings of 15 leave
    // 70 and give two hits, while a killing hit is shown once.
    const float left = 100.0f - *c.hurt * static_cast<float>(c.listed);
    EXPECT_FLOAT_EQ(stuff->CurrentHP(), left);
    const std::size_t hits = left <= 0.0f ? 1u : static_cast<std::size_t>(c.listed);
    ASSERT_EQ(shown.size(), hits) << "a dead obstacle is hurt no more";
    EXPECT_EQ(shown[0].kFontFloatKind, c.font);
    EXPECT_EQ(shown[0].damage, c.number);
    EXPECT_EQ(effects.size(), hits);
    if (*c.error) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    } else {
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

// Overwrites the kind of an enemy bomber's record, so kind and class can disagree. A record that
// claims to be a main bullet but is not of that class causes no hurt.
std::shared_ptr<cRunningTimeBombSrcInfoBase> OfKind(cRunningTimeBombSrcInfoBase::SRC_TYPE kind) {
    auto record = std::make_shared<cEnemyBombHurtRunningInfo>(5.0f);
    record->kSrcType = kind;
    return record;
}

using SRC = cRunningTimeBombSrcInfoBase::SRC_TYPE;
constexpr const char* kNoOwner = "找不到爆炸拥有者，运行场景物爆炸";
// The fixed hurt is 1.01 times the max HP of 100, rounded up to 101, so it kills from full health.
const float kFixed = std::ceil(1.01f * 100.0f);

INSTANTIATE_TEST_SUITE_P(
    Sources, BombHurt,
    ::testing::ValuesIn(std::vector<BombCase>{
        {"noSourceTakesTheFixedShare", [] { return std::any(); }, 1, kFixed, FONT::FONT_FLOAT_KIND_CRIT,
         99999, ""},
        {"obstacleSourceTakesTheFixedShare",
         [] { return std::any(std::make_shared<cRunningTimeBombSrcInfo_SceneStuff>(0.3f)); }, 1, kFixed,
         FONT::FONT_FLOAT_KIND_CRIT, 99999, ""},
        {"enemyBulletIsRated",
         [] { return std::any(std::make_shared<cRunnintTimeBombSrcInfo_EnemyBullet>(1.5f, 10.0f)); }, 1,
         15.0f, FONT::FONT_FLOAT_KIND_NORMAL, 15, ""},
        {"mainBulletIsRatedAndRoundedUp",
         [] { return std::any(std::make_shared<cRunnintTimeBombSrcInfo_MainPlayerBullet>(2.0f, 6.6f)); }, 1,
         14.0f, FONT::FONT_FLOAT_KIND_NORMAL, 14, ""},
        {"listedTwiceHurtsTwice",
         [] { return std::any(std::make_shared<cRunnintTimeBombSrcInfo_EnemyBullet>(1.5f, 10.0f)); }, 2,
         15.0f, FONT::FONT_FLOAT_KIND_NORMAL, 15, ""},
        {"invalidKindLogsThenFixed", [] { return std::any(OfKind(SRC::SRC_TYPE_INVALID)); }, 1, kFixed,
         FONT::FONT_FLOAT_KIND_CRIT, 99999, kNoOwner},
        {"enemyBomberKindLogsThenFixed", [] { return std::any(OfKind(SRC::SRC_TYPE_ENEMY)); }, 1, kFixed,
         FONT::FONT_FLOAT_KIND_CRIT, 99999, kNoOwner},
        {"recordOfAnotherClassForItsKind", [] { return std::any(OfKind(SRC::SRC_TYPE_MAIN_BULLET)); }, 1,
         std::nullopt, FONT::FONT_FLOAT_KIND_NORMAL, 0, ""},
        {"objectThatIsNoRecord", [] { return std::any(42); }, 1, std::nullopt, FONT::FONT_FLOAT_KIND_NORMAL,
         0, ""},
        {"notListed", [] { return std::any(); }, 0, std::nullopt, FONT::FONT_FLOAT_KIND_NORMAL, 0, ""},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HurtScene, shouldIgnoreExplosionsWhenRefusingThemOrBackInItsPool) {
    stuff->bAcceptBombHurt = false;
    stuff->OnBombed2SelfEvent(Bomber(std::any(), {stuff->MyLocalSID()}).get());
    stuff->OnBombed2SelfEvent(nullptr);
    EXPECT_FLOAT_EQ(stuff->CurrentHP(), 100.0f);
    // Turned on again, so that from here only the parked state can refuse the explosion.
    stuff->bAcceptBombHurt = true;
    stuff->KillMySelf(false);
    ASSERT_TRUE(stuff->InPoolAndUsePoolFlag());
    shown.clear();
    stuff->OnBombed2SelfEvent(Bomber(std::any(), {stuff->MyLocalSID()}).get());
    stuff->OnAttacked2Do(rig.body);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(Shown(stuff));
}

// ---- Contacts -----------------------------------------------------------------------------------------

// A plain managed role (neither an enemy nor the character) on a layer.
class PlainRole : public BaseObject {};

class ContactScene : public HurtScene {
protected:
    // The settings must be in place before the base SetUp, which creates the obstacle. The role
    // source can only be set afterwards, when the obstacle exists. It hands over the list itself
    // and not a copy, so roles added later by a test are seen.
    void SetUp() override {
        configure = [](SceneStuffObjBase& s) {
            s.bChargeCollidRoleLogic = true;
            s.kCollideRoleLayers = {"Player", "Enemy"};
            s.fTimeCheckCollidRolePause = 0.25f;
            s.kOnCollidEffect = "Bump";
            s.kOnCollidSoundEffect = "BumpSound";
        };
        HurtScene::SetUp();
        stuff->pFunGetAllRole = [this]() -> const std::vector<engine::Ref<BaseObject>>& { return roles; };
    }
    // Adds a role to the list that the obstacle searches. It is found by its listed position and
    // layer, without needing a collider of its own.
    PlainRole* Role(const engine::Vec3& at, int layer) {
        engine::GameObject* go = engine::GameObject::Create("Role");
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        auto* role = go->AddComponent<PlainRole>();
        roles.emplace_back(role);
        return role;
    }

    std::vector<engine::Ref<BaseObject>> roles;
};

// Reach is the sum of both radii, 0.5 + 0.5 = 1, measured in x and z only, so the first role
// counts although it is 30 units up. The other two each fail one condition: 0.9 is near enough but
// on the wrong layer, and 1.01 is just out of reach.
TEST_F(ContactScene, shouldTouchRolesOfItsLayersWithinBothRadiiOnTheGroundPlane) {
    PlainRole* near = Role({0.6f, 30.0f, 0.6f}, kEnemyLayer);  // 0.85 apart in x, z: below 0.5 + 0.5
    Role({0.9f, 0.0f, 0.0f}, kObstaclesLayer);                 // not a listed layer
    Role({0.0f, 0.0f, 1.01f}, kPlayerLayer);                   // just too far
    stuff->OnUpdateCall(0.0625f);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0], std::vector<std::int32_t>{near->MyLocalSID()});
    EXPECT_FLOAT_EQ(stuff->CurrentHP(), 100.0f) << "a plain role adds no self-hurt";
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].name, "Bump");
    EXPECT_EQ(sounds[0].name, "BumpSound");
}

// The first update checks at once, then a pause of 0.25 s lasts 0.25 / 0.0625 = 4 updates, giving
// ticks 1, 5 and 9. These times are exact in binary, so no rounding shifts a tick. The role's
// cool-down is as long as the pause and has run out by the next check.
TEST_F(ContactScene, shouldCheckEveryPauseAndCoolEachRoleDownAsLong) {
    Role({0, 0, 0}, kEnemyLayer);
    std::vector<int> checksWithContact;
    for (int tick = 1; tick <= 12; ++tick) {
        const std::size_t before = contacts.size();
        stuff->OnUpdateCall(0.0625f);
        if (contacts.size() > before) {
            checksWithContact.push_back(tick);
        }
    }
    EXPECT_EQ(checksWithContact, (std::vector<int>{1, 5, 9}));
}

// All three entries would be touched by place and layer, or are empty, so only their state can
// rule them out: one is being destroyed, one belongs to a pool and has not been taken out, and one
// reference is null.
TEST_F(ContactScene, shouldSkipRolesGoingAwayOrBackInTheirPool) {
    PlainRole* going = Role({0, 0, 0}, kEnemyLayer);
    going->Destroing = true;
    PlainRole* parked = Role({0, 0, 0}, kEnemyLayer);
    parked->OnFirstCreateByPoolNeed2Do([](engine::GameObject*, int) {}, 1);
    roles.emplace_back();
    stuff->OnUpdateCall(0.0625f);
    EXPECT_TRUE(contacts.empty());
    EXPECT_TRUE(effects.empty());
}

TEST_F(ContactScene, shouldBreakOnTouchingTheCharacterWhichLosesTheContactHurtLessItsDefence) {
    rig.go->transform()->SetPosition({0.3f, 0.0f, 0.0f});
    roles.emplace_back(rig.body);
    const float hp = rig.body->fCurrentHP;
    // 30 is the collide hurt given at spawn. The reduced value is worked out before the contact,
    // as is the HP it is compared with.
    const float expected = rig.body->GetHurtSubByMCDEF(30.0f);
    stuff->OnUpdateCall(0.0625f);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0], std::vector<std::int32_t>{rig.body->MyLocalSID()});
    EXPECT_TRUE(stuff->Dead()) << "its own HP, as a share of max HP, is taken";
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_FLOAT_EQ(rig.body->fCurrentHP, hp - expected);
}

// Each character touched adds the obstacle's current HP to a sum, which is then taken as a share
// of max HP. With 0.01 HP and two characters the share is 0.02, so 0.01 * 0.02 = 0.0002 is lost
// and 0.0098 stays. With ordinary HP the obstacle would die and the count of additions could not
// be seen.
TEST_F(ContactScene, shouldAddItsHPOncePerCharacterOrEnemyTouched) {
    character_rig::Rig second = character_rig::Build({0.2f, 0, 0});
    second.go->SetLayer(kPlayerLayer);
    // Starts the second character before it is touched. The first is moved into reach only after
    // this step.
    rt.Step();
    rig.go->transform()->SetPosition({-0.2f, 0.0f, 0.0f});
    roles = {engine::Ref<BaseObject>(rig.body), engine::Ref<BaseObject>(second.body)};
    stuff->fIniHP = 0.01f;
    stuff->CurrentHP(0.01f);
    stuff->OnUpdateCall(0.0625f);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].size(), 2u);
    EXPECT_NEAR(stuff->CurrentHP(), 0.01f - 0.01f * 0.02f, 1e-7f);
}

// Posts the contact event directly, without a contact check. The first names a different id; the
// second names the character but has no source obstacle, so there is no hurt to take from it.
TEST_F(ContactScene, shouldNotHurtACharacterTheTargetsDoNotName) {
    const float hp = rig.body->fCurrentHP;
    auto others =
        std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{rig.body->MyLocalSID() + 1});
    EventManager::Call(EventDefine::E_StuffCollidRoleTargets(engine::Ref<SceneStuffObjBase>(stuff), others));
    EventManager::Call(EventDefine::E_StuffCollidRoleTargets(
        engine::Ref<SceneStuffObjBase>(),
        std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{rig.body->MyLocalSID()})));
    EXPECT_FLOAT_EQ(rig.body->fCurrentHP, hp);
}

// ---- Hit tween ----------------------------------------------------------------------------------------

struct TweenCase {
    // The step is also the runtime's step, so one call to Step plays exactly one tween.
    const char* name;
    AnimationType::eType kind;
    int n;
    float t;
    int tweens;
    float step;  // each tween's length
};

class HitTween : public ObstacleScene, public ::testing::WithParamInterface<TweenCase> {
protected:
    // The runtime is built in the base constructor, so the step has to be passed on here; SetUp
    // would be too late.
    HitTween() : ObstacleScene(GetParam().step) {}
};

TEST_P(HitTween, shouldCycleTheBodyThroughBothSizes) {
    const TweenCase& c = GetParam();
    SceneStuffObjBase* stuff = Make({0, 0, 0}, [&](SceneStuffObjBase& s) {
        s.animationType.kType = c.kind;
        s.DrawingAndCompressedNum = c.n;
        s.DrawingAndCompressedTime = c.t;
    });
    engine::Transform* body = stuff->MyChild();
    ASSERT_NE(body, nullptr);
    stuff->OnAttacked2ActMyStyle();
    const bool scale = c.kind == AnimationType::eType::Scale;
    const engine::Vec3 rest = scale ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 0};
    // One cycle is four tweens: compressed, rest, stretched, rest. For a local move the same two
    // sizes serve as positions, and rest is the origin instead of unit scale.
    const std::vector<engine::Vec3> cycle{stuff->CompressedSize, rest, stuff->DrawingSize, rest};
    for (int i = 0; i < c.tweens; ++i) {
        rt.Step();
        const engine::Vec3 now = scale ? body->LocalScale() : body->LocalPosition();
        EXPECT_LT(glm::length(now - cycle[static_cast<std::size_t>(i % 4)]), 1e-4f) << "tween " << i;
    }
    rt.Step();
    EXPECT_FALSE(stuff->sequenceMgr().IsActive()) << "no tween after the last";
}

// Cycles fit time * number, rounded up to whole ones: 0.5 * 4 = 2 cycles make 8 tweens, and 0.5 *
// 5 = 2.5 becomes 3 cycles, or 12 tweens. Each tween lasts 1 / (4 * number) seconds, so 0.0625 and
// 0.05.
INSTANTIATE_TEST_SUITE_P(Kinds, HitTween,
                         ::testing::ValuesIn(std::vector<TweenCase>{
                             {"defaultsPlayTwelveOfAFifth", AnimationType::eType::Scale, 5, 0.5f, 12, 0.05f},
                             {"twoCyclesWhenTTimesNIsTwo", AnimationType::eType::Scale, 4, 0.5f, 8, 0.0625f},
                             {"localMoveGoesThroughOffsets", AnimationType::eType::LocalMove, 4, 0.5f, 8,
                              0.0625f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

class HitTweenScene : public ObstacleScene {};

// Each pass switches off one thing only: first an unsupported kind with the tween allowed, then a
// supported kind with the tween turned off. The scale is checked after each step, so a brief
// change would be caught too.
TEST_F(HitTweenScene, shouldPlayNoTweenForOtherKindsOrWhenSwitchedOff) {
    for (bool switchedOff : {false, true}) {
        SceneStuffObjBase* stuff = Make({0, 0, 0}, [&](SceneStuffObjBase& s) {
            s.animationType.kType = switchedOff ? AnimationType::eType::Scale : AnimationType::eType::Rotate;
            s.bPlayHitTween = !switchedOff;
        });
        stuff->OnAttacked2ActMyStyle();
        for (int i = 0; i < 5; ++i) {
            rt.Step();
            EXPECT_EQ(stuff->MyChild()->LocalScale(), engine::Vec3(1, 1, 1));
        }
    }
}

// The error is repeated for each hit and not latched. Since the log is not cleared after creation,
// a count of two also shows that making an obstacle without a body logs no error by itself.
TEST_F(HitTweenScene, shouldLogAMissingBodyOnEveryHit) {
    SceneStuffObjBase* stuff = Make({0, 0, 0}, {}, false, true, false);
    stuff->OnAttacked2ActMyStyle();
    stuff->OnAttacked2ActMyStyle();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到杂物实体"));
}

}  // namespace
