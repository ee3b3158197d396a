// The character's looks on a body built in code: what creation finds and files, the body-material
// switches, the two screen-wide looks and their tweens, the roll's trail and the guns' effect hook-up.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/GunBase.h"
#include "game/player/looks/PlayTX.h"
#include "game/player/looks/RoleEffectPlayerMain.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Looks = RoleEffectPlayerMain;

// A character's body with every piece its looks use; each piece can be left out.
struct BodyRig {
    // A name starting with "Bare" gets no particle system in Build, which is how a test asks for
    // an incomplete child.
    std::vector<std::string> hosted{"FX_Heal", "FX_Shield"};  // children of the host root
    bool withHostRoot = true;
    // The volume and clock switches below matter only while this one is true, since both pieces
    // hang under this root.
    bool withBulletTimeRoot = true;
    bool withBulletTimeVolume = true;
    bool withClock = true;
    bool withTrail = true;
    bool withFeverRoot = true;
    bool withBody = true;

    // A plain pointer to an object the engine holds. This and looks are null until Build has run.
    engine::GameObject* hero = nullptr;
    // Kept so a test can check that the material handed to the renderers was not written to. Stays
    // null when withBody is false.
    std::shared_ptr<engine::Material> shared;
    Looks* looks = nullptr;

    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        return engine::GameObject::Create(name, parent->transform());
    }
    // Play-on-awake is turned off so that a playing system proves a switch started it.
    static void Particles(engine::GameObject* g) {
        g->AddComponent<engine::ParticleSystem>()->SetPlayOnAwake(false);
    }

    // Assembles every wanted piece first and adds the looks component last, because creation
    // searches the body for them. Switches and child names must therefore be set before this call.
    Looks* Build() {
        hero = engine::GameObject::Create("Hero");
        if (withBody) {
            shared = std::make_shared<engine::Material>("MAT_MC_S01_Attack");
            Child(hero, "Model")->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterial(shared);
            // The prop uses the same material on a plain renderer, which lets a test show that
            // only the skinned body mesh is picked up.
            Child(hero, "Prop")->AddComponent<engine::Renderer>()->SetSharedMaterial(shared);
        }
        if (withHostRoot) {
            engine::GameObject* root = Child(hero, Looks::kHostRootName);
            // Starts hidden so that creation has to show it. Children under an inactive root would
            // stay invisible however they were switched.
            root->SetActive(false);
            for (const std::string& name : hosted) {
                engine::GameObject* g = Child(root, name);
                // rfind with position 0 is a prefix test: "Bare_Glow" gives 0 and is skipped,
                // "FX_Heal" gives npos and gets its particles.
                if (name.rfind("Bare", 0) != 0) {
                    Particles(g);
                }
            }
        }
        if (withBulletTimeRoot) {
            engine::GameObject* root = Child(hero, Looks::kBulletTimeVolumeName);
            if (withBulletTimeVolume) {
                // Weight 0 here and scale 0 on the ball below are the resting values from which
                // the opening tweens rise.
                root->AddComponent<engine::PostProcessVolume>()->SetWeight(0);
            }
            Child(root, Looks::kSpaceBallName)->transform()->SetLocalScale({0, 0, 0});
            if (withClock) {
                Particles(Child(root, Looks::kClockName));
            }
            // Hidden from the start, unlike the fever root further down, which is left shown so
            // that a test can see creation hide it.
            root->SetActive(false);
        }
        if (withTrail) {
            engine::GameObject* trail = Child(hero, Looks::kSlashRollTrailName);
            trail->AddComponent<engine::ParticleSystem>();  // plays on awake: creation stops it
        }
        if (withFeverRoot) {
            engine::GameObject* root = Child(hero, Looks::kFeverVolumeName);
            root->AddComponent<engine::PostProcessVolume>()->SetWeight(0);
            Child(root, Looks::kFeverSpaceBallName)->transform()->SetLocalScale({0, 0, 0});
        }
        // Creation runs inside this call: the tests read its log messages and filed effects
        // straight after Build, without stepping a frame.
        looks = hero->AddComponent<Looks>();
        return looks;
    }
    // Takes a name or a path with slashes below the hero. The result is dereferenced unchecked, so
    // ask only for pieces that were built.
    engine::GameObject* Find(const std::string& path) const {
        return hero->transform()->Find(path)->gameObject();
    }
};

class LooksTest : public ::testing::Test {
protected:
    // Each frame lasts 0.05 s, so 20 steps make one second.
    engine::HeadlessRuntime rt{0.05};
    // Captures from before Build, so messages logged while the component is created are counted
    // too.
    engine::LogCapture log{false};
    BodyRig rig;
};

// ---- Creation
// ----------------------------------------------------------------------------------------------

struct HostCase {
    const char* name;
    std::vector<std::string> children;
    // Compared in the order the container yields its entries. In each case below that is
    // alphabetical as well as child order, so the test does not tell the two apart.
    std::vector<std::string> filed;
    const char* error;    // logged, or null
    const char* warning;  // logged, or null
};

void PrintTo(const HostCase& c, std::ostream* os) {
    *os << c.name;
}

// In the second case the repeated FX_Heal is the third child. Filing ends there, so FX_Boost
// behind it is missing although its own name is unique. In the third case the child without
// particles is still filed, and the warning carries its index, 0.
const HostCase kHostCases[] = {
    {"distinctNames", {"FX_Heal", "FX_Shield"}, {"FX_Heal", "FX_Shield"}, nullptr, nullptr},
    {"aNameTwiceStopsTheFiling",
     {"FX_Heal", "FX_Shield", "FX_Heal", "FX_Boost"},
     {"FX_Heal", "FX_Shield"},
     "名字重复：FX_Heal",
     nullptr},
    {"aChildWithoutParticles",
     {"Bare_Glow", "FX_Heal"},
     {"Bare_Glow", "FX_Heal"},
     nullptr,
     "InitHostedEffect 0:Bare_Glow"},
};

class HostedEffects : public LooksTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(HostedEffects, shouldFileEachHostedChildOnceAndHideItUnderAShownRoot) {
    const HostCase& c = GetParam();
    rig.hosted = c.children;
    Looks* looks = rig.Build();
    std::vector<std::string> filed;
    // An entry pairs a reference to the child object with the list of its particle systems.
    for (const auto& [name, entry] : looks->HostedParticles) {
        filed.push_back(name);
        ASSERT_NE(entry.first.Get(), nullptr);
        EXPECT_FALSE(entry.first->ActiveSelf()) << name;
    }
    EXPECT_EQ(filed, c.filed);
    // Build left this root inactive, so being active now is the work of creation.
    EXPECT_TRUE(rig.Find(Looks::kHostRootName)->ActiveSelf());
    // An exact count, so a case that expects no error fails on any error at all.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.error ? 1u : 0u);
    if (c.error) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
    // Checked in one direction only: an unexpected warning in the other cases would pass
    // unnoticed.
    if (c.warning) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    }

    looks->OpenCloseHostedEffect("FX_Heal", true);
    // FX_Heal is filed in all three cases and Build gives it a particle system, so neither at()
    // nor front() can fail here.
    const Looks::HostedEntry& heal = looks->HostedParticles.at("FX_Heal");
    EXPECT_TRUE(heal.first->ActiveSelf());
    EXPECT_TRUE(heal.second.front()->IsPlaying());
    looks->OpenCloseHostedEffect("", false);
    EXPECT_FALSE(heal.first->ActiveSelf()) << "an empty key switches every hosted effect";
}

INSTANTIATE_TEST_SUITE_P(Children, HostedEffects, ::testing::ValuesIn(kHostCases),
                         [](const ::testing::TestParamInfo<HostCase>& i) {
                             return std::string(i.param.name);
                         });

struct MissingCase {
    const char* name;
    // A pointer to one of the rig's switches, so a single test body can turn off a different piece
    // per case.
    bool BodyRig::*piece;
    const char* error;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

// Leaving out the bullet-time root also removes its volume, ball and clock, yet the test expects
// one error. Creation must therefore stop searching that branch once the root is missing.
const MissingCase kMissingCases[] = {
    {"hostRoot", &BodyRig::withHostRoot, "BodyFunctionalEffectHostRoot 空"},
    {"bulletTimeRoot", &BodyRig::withBulletTimeRoot, "未找到子弹时间特效主节点"},
    {"bulletTimeVolume", &BodyRig::withBulletTimeVolume, "未找到子弹时间特效主节点脚本"},
    {"clock", &BodyRig::withClock, "未找到子弹时间空间球特效"},
    {"trail", &BodyRig::withTrail, "未找到滑铲特效节点"},
    {"feverRoot", &BodyRig::withFeverRoot, "没有找到主角身上的FEVER TIME特效节点~"},
};

class MissingPieces : public LooksTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPieces, shouldLogTheMissingPieceOnceAndLeaveItsSwitchesIdle) {
    // Has to come before Build, which reads the switches just once.
    rig.*GetParam().piece = false;
    Looks* looks = rig.Build();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().error));
    // All three switches are used in each case, so the test covers both the look with the missing
    // piece and its intact neighbours.
    looks->OpenBulletTimeEffect(true);
    looks->OpenEfeverTimeEffect(true);
    looks->OpenSLASHROLLEffect(true);
    // 30 frames are 1.5 s, longer than the one-second volume fade, so any tween that was started
    // also gets to its end.
    rt.Step(30);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "the switches say nothing more";
}

INSTANTIATE_TEST_SUITE_P(Pieces, MissingPieces, ::testing::ValuesIn(kMissingCases),
                         [](const ::testing::TestParamInfo<MissingCase>& i) {
                             return std::string(i.param.name);
                         });

// ---- Body materials
// ------------------------------------------------------------------------------------------

struct NameCase {
    const char* material;
    bool matches;
};

// The function under test is static, so no engine runtime or body is needed.
class MaterialNames : public ::testing::TestWithParam<NameCase> {};

// Instance marks and blanks are dropped before the whole names are compared. "MAT_MC _S01_Attack"
// therefore matches, while "MAT_MC_S01_Attack2 (Instance)" does not, and neither does the shorter
// "MAT_MC_S01": a common beginning is not enough.
TEST_P(MaterialNames, shouldMatchTheNameWithoutInstanceMarksAndBlanks) {
    EXPECT_EQ(Looks::MaterialNameMatches(GetParam().material, "MAT_MC_S01_Attack"), GetParam().matches)
        << GetParam().material;
}

INSTANTIATE_TEST_SUITE_P(Names, MaterialNames,
                         ::testing::Values(NameCase{"MAT_MC_S01_Attack", true},
                                           NameCase{"MAT_MC_S01_Attack (Instance)", true},
                                           NameCase{"MAT_MC_S01_Attack (Instance) (Instance)", true},
                                           NameCase{"MAT_MC _S01_Attack", true},
                                           NameCase{"MAT_MC_S01_Attack2 (Instance)", false},
                                           NameCase{"MAT_MC_S01", false}, NameCase{"", false}));

TEST_F(LooksTest, shouldWriteTheHurtAndFeverSwitchesIntoTheBodysOwnMaterialOnly) {
    Looks* looks = rig.Build();
    looks->OpenHurtEffect();
    looks->OpenFeverTimeEffect();
    // The list is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(looks->MyAttackMaterial().has_value());
    ASSERT_EQ(looks->MyAttackMaterial()->size(), 1u) << "the body mesh's, not the prop's";
    const std::shared_ptr<engine::Material> body = looks->MyAttackMaterial()->front();
    // The suffix marks the renderer's own copy of the material. Name matching has to ignore it, or
    // the body's material would no longer be recognised after it has been copied.
    EXPECT_EQ(body->Name(), "MAT_MC_S01_Attack (Instance)");
    EXPECT_FLOAT_EQ(body->GetFloat("_AttackSwitch"), 1.0f);
    EXPECT_FLOAT_EQ(body->GetFloat("_FevertimeSwitch"), 1.0f);
    // A write to the shared material would show on every renderer that uses it, the prop included.
    EXPECT_FALSE(rig.shared->HasProperty("_AttackSwitch")) << "the shared material is not touched";
    looks->CloseHurtEffect();
    looks->CloseFeverTimeEffect();
    EXPECT_FLOAT_EQ(body->GetFloat("_AttackSwitch"), 0.0f);
    EXPECT_FLOAT_EQ(body->GetFloat("_FevertimeSwitch"), 0.0f);
    looks->SetAttackMaterialParemeterFValue("", 5.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The two failures differ only in the end of their messages. Neither text contains the other, so
// one capture can serve both halves.
TEST_F(LooksTest, shouldTellABodyWithoutMeshesFromOneWithoutTheMaterial) {
    rig.withBody = false;
    rig.Build()->OpenHurtEffect();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到受伤效果的MATERIAL~!"));

    BodyRig other;
    // Changed after Build and still effective, so the name is read when a switch is used and not
    // fixed at creation.
    other.Build()->kMyAttackMatName = "MAT_Other";
    other.looks->OpenHurtEffect();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到受伤效果的MATERIAL~11!"));
}

// ---- The screen-wide looks
// -------------------------------------------------------------------------------------

TEST_F(LooksTest, shouldSwellTheBallAndFadeTheBulletTimeVolumeInAndOut) {
    Looks* looks = rig.Build();
    engine::GameObject* root = rig.Find(Looks::kBulletTimeVolumeName);
    auto* volume = root->GetComponent<engine::PostProcessVolume>();
    // The ball is addressed through its root, as a path from the hero.
    engine::Transform* ball =
        rig.Find(std::string(Looks::kBulletTimeVolumeName) + "/" + Looks::kSpaceBallName)->transform();

    looks->OpenBulletTimeEffect(true);
    EXPECT_TRUE(root->ActiveSelf());
    rt.Step(5);  // 0.25 s
    EXPECT_GT(volume->Weight(), 0.0f);
    EXPECT_LT(volume->Weight(), 1.0f);
    // Ten frames in all, 0.5 s: the ball has reached its full size while the volume is still
    // fading.
    rt.Step(5);
    EXPECT_EQ(ball->LocalScale(), engine::Vec3(60, 60, 60)) << "half a second";
    // Twenty frames in all, one second, which completes the volume's longer fade.
    rt.Step(10);
    EXPECT_FLOAT_EQ(volume->Weight(), 1.0f) << "one second";

    looks->OpenBulletTimeEffect(false);
    rt.Step(5);
    EXPECT_TRUE(root->ActiveSelf()) << "shown while the ball shrinks";
    EXPECT_LT(volume->Weight(), 1.0f);
    // Eleven frames after closing, 0.55 s, one frame beyond the ball's half second. The root may
    // be hidden only once the ball has shrunk, or the closing tween would not be seen.
    rt.Step(6);
    EXPECT_EQ(ball->LocalScale(), engine::Vec3(0, 0, 0));
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(LooksTest, shouldRunTheFeverLookOnceForTwoRequestsAndLeaveTheBulletTimeClockShown) {
    Looks* looks = rig.Build();
    engine::GameObject* fever = rig.Find(Looks::kFeverVolumeName);
    auto* weight = fever->GetComponent<engine::PostProcessVolume>();
    engine::Transform* ball =
        rig.Find(std::string(Looks::kFeverVolumeName) + "/" + Looks::kFeverSpaceBallName)->transform();
    engine::GameObject* clock = rig.Find(std::string(Looks::kBulletTimeVolumeName) + "/" + Looks::kClockName);
    EXPECT_FALSE(fever->ActiveSelf()) << "hidden when created";

    // Both looks are opened together so that closing the fever look can be checked for side
    // effects on the other.
    looks->OpenBulletTimeEffect(true);
    looks->OpenEfeverTimeEffect(true);
    rt.Step(20);
    EXPECT_TRUE(fever->ActiveSelf());
    EXPECT_FLOAT_EQ(weight->Weight(), 1.0f);
    // A marker that is neither end of the tween. Had the second request started one, the scale
    // would have moved away from 7 within the next second.
    ball->SetLocalScale({7, 7, 7});
    looks->OpenEfeverTimeEffect(true);
    rt.Step(20);
    EXPECT_EQ(ball->LocalScale(), engine::Vec3(7, 7, 7)) << "the second request runs no tween";

    looks->OpenEfeverTimeEffect(false);
    rt.Step(20);
    EXPECT_FALSE(fever->ActiveSelf());
    EXPECT_FLOAT_EQ(weight->Weight(), 0.0f);
    // Reads the clock's own flag, which hiding its root leaves alone.
    EXPECT_TRUE(clock->ActiveSelf()) << "the clock belongs to the bullet-time look";
    looks->OpenBulletTimeEffect(false);
    rt.Step(20);
    looks->OpenBulletTimeEffect(true);
    // Needs both the clock's own flag and a visible root. If closing the fever look had switched
    // the clock off, showing the root again would not bring it back.
    EXPECT_TRUE(clock->ActiveInHierarchy()) << "a later bullet time shows its clock";
}

TEST_F(LooksTest, shouldPlayTheTrailOnlyWhileAsked) {
    Looks* looks = rig.Build();
    auto* trail = rig.Find(Looks::kSlashRollTrailName)->GetComponent<engine::ParticleSystem>();
    // Build leaves this system set to play on awake, so finding it stopped proves that creation
    // stepped in.
    EXPECT_FALSE(trail->IsPlaying()) << "stopped when created";
    looks->OpenSLASHROLLEffect(true);
    EXPECT_TRUE(trail->IsPlaying());
    looks->OpenSLASHROLLEffect(false);
    EXPECT_FALSE(trail->IsPlaying());
}

// ---- Guns
// --------------------------------------------------------------------------------------------------------

TEST_F(LooksTest, shouldPointAFiringGunsEffectsAtTheSpawner) {
    // The PlayTX component must exist before the shot is announced. No body is built, so the
    // hook-up does not depend on the looks component.
    engine::GameObject::Create("Effects")->AddComponent<PlayTX>();
    auto* gun = engine::GameObject::Create("Gun")->AddComponent<GunBase>();
    // Both callbacks are cleared first, so finding them set afterwards can only be the result of
    // the event.
    gun->ActionPlayMuzzel = nullptr;
    gun->ActionGiven2Bullets = nullptr;
    EventManager::Call(EventDefine::E_GunShoot(engine::Ref<GunBase>(gun)));
    EXPECT_TRUE(gun->ActionPlayMuzzel);
    EXPECT_TRUE(gun->ActionGiven2Bullets);
}

}  // namespace
