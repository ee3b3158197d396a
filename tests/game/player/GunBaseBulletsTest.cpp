// The bullets a gun makes: taken from the bullets manager's pool by template name, placed and aimed,
// armed with the gun's callbacks, its id and its split-shot maker; what happens without a manager, a
// template or a bullet component, with a seeking bullet and with the owner's veto; and split bullets
// whose children come from the same gun while it lives.
#include "core/app/ClientApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/game/player/GunRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using guntest::GunScene;

// The values passed in differ from one another and from plain defaults where possible, so a
// swapped or dropped argument shows up in one of the checks on the bullet.
TEST_F(GunScene, shouldPlaceAimAndArmEachBulletWithTheGunsCallbacksAndId) {
    std::vector<std::string> hitEffects;
    std::vector<std::string> hitSounds;
    int searches = 0;
    GunBase* gun = MakeGun([&](GunBase& g) {
        // With automatic fire off, the bullets in shots_ are just those asked for below.
        g.bAutoShoot = false;
        g.ActionGiven2Bullets = [&](const std::string& n, const engine::Vec3&) { hitEffects.push_back(n); };
        g.ActionGiven2BulletsForHitSoundPlaying = [&](const std::string& n, const engine::Vec3&) {
            hitSounds.push_back(n);
        };
        g.FunctionSearchChainEnemy = [&](BulletsBase*, const BulletsBase::LayerSet&, float,
                                         bool) -> engine::Transform* {
            ++searches;
            return nullptr;
        };
    });
    rt_.Step();
    engine::Transform* start = gun->kBaseBulletStartPos[0].Get();
    BulletsBase* b = gun->GenerateSingleBullet(-0.5f, "ShotA", start, {1, 0, 0}, 0.75f);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(TemplateOf(b), "ShotA");
    EXPECT_EQ(b->MyLogicPos(), start->Position());
    EXPECT_EQ(b->MyRealStartPosFromTransform.Get(), start);
    EXPECT_EQ(b->FlyDir(), (engine::Vec3{1, 0, 0}));
    EXPECT_FLOAT_EQ(b->StartMoveTimeCauseOfDelayMove, 0.0f) << "a negative delay is none";
    EXPECT_FLOAT_EQ(b->fTimeScall, 0.75f);
    EXPECT_FLOAT_EQ(b->StartTime, engine::Time::RealtimeSinceStartup());
    EXPECT_EQ(b->SIDGun, gun->MyLocalSID());
    EXPECT_EQ(b->MyGunFather(), gun);
    // A bullet in flight must be findable by its id through the manager as long as it is in use.
    EXPECT_EQ(manager_->FindUsingObjectBySID(b->MyLocalSID()), b);
    EXPECT_TRUE(b->FuncGenerateAnotherBullet);
    // Asserted first because calling an empty std::function throws. The calls that follow prove
    // that the bullet's callbacks lead to the functions set on the gun.
    ASSERT_TRUE(b->ActionPlayHitEffect && b->ActionPlayHitSoundEffect && b->FunctionSearchChainEnemy);
    b->ActionPlayHitEffect("Hit", {});
    b->ActionPlayHitSoundEffect("Ping", {});
    b->FunctionSearchChainEnemy(b, b->ObstaclesLayersHSET, 5.0f, true);
    EXPECT_EQ(hitEffects, std::vector<std::string>{"Hit"});
    EXPECT_EQ(hitSounds, std::vector<std::string>{"Ping"});
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(shots_.size(), 1u) << "the owner was told";

    // Without a start node it starts where it is and has no muzzle.
    BulletsBase* free = gun->GenerateSingleBullet(0.2f, "ShotB", nullptr, {0, 0, 1}, 1.0f);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->MyRealStartPosFromTransform.Get(), nullptr);
    // A positive delay is passed on as it is, in contrast to the negative one above, which becomes
    // zero.
    EXPECT_FLOAT_EQ(free->StartMoveTimeCauseOfDelayMove, 0.2f);
}

TEST_F(GunScene, shouldMakeNothingOfNoNameAnUnknownNameOrAnObjectWithoutABullet) {
    engine::LogCapture log(false);
    GunBase* gun = MakeGun([this](GunBase& g) {
        g.bAutoShoot = false;
        // Template 0 has no bullet component and template 1 is good. With differentKey a volley of
        // two takes them in turn, so the failure comes first and the good shot after it.
        g.kBulletSrc = {Template("NoBullet"), Template("ShotA")};
        g.differentKey = true;
        g.iBulletsNumOnce = 2;
    });
    rt_.Step();
    // An empty name gives null without an error in the log.
    EXPECT_EQ(gun->GenerateSingleBullet(0, "", nullptr, {0, 0, 1}, 1), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(gun->GenerateSingleBullet(0, "Nope", nullptr, {0, 0, 1}, 1), nullptr);
    EXPECT_EQ(gun->DoShootABullet(0, nullptr, nullptr, {0, 0, 1}, 1), nullptr);

    // Refs are used because they turn empty once their object is destroyed, which lets the count
    // below see it go.
    std::vector<engine::Ref<engine::GameObject>> clones;
    for (engine::Transform* t :
         ClientApp::kInstance->transform()->Find("ObjectPoolsSection/BulletsBase")->Children()) {
        // Matches by the start of the name, since the pooled objects may carry more text after the
        // template's name.
        if (t->Name().rfind("NoBullet", 0) == 0) {
            clones.emplace_back(t->gameObject());
        }
    }
    ASSERT_FALSE(clones.empty());
    // The volley goes on past the object without a bullet, which goes 2 s later.
    ASSERT_TRUE(gun->ShootOnce(true, true));
    ASSERT_EQ(shots_.size(), 1u);
    EXPECT_EQ(TemplateOf(shots_[0].Get()), "ShotA");
    EXPECT_EQ(Volleys(), 1);
    const auto live = [&] {
        return std::count_if(clones.begin(), clones.end(),
                             [](const auto& r) { return static_cast<bool>(r); });
    };
    // The two runs bracket the two seconds: nothing is gone after 1.9 s, and by 2.1 s exactly one
    // object is, the one the volley took. The other pooled objects stay.
    rt_.RunFor(1.9);
    EXPECT_EQ(live(), static_cast<long>(clones.size()));
    rt_.RunFor(0.2);
    EXPECT_EQ(live(), static_cast<long>(clones.size()) - 1);
}

// The volley skips its cadence but pays for its ammunition, 1000 down to 999, and is announced
// even though no bullet could be made.
TEST_F(GunScene, shouldLogAndMakeNoBulletWithoutABulletsManagerButStillCountTheVolley) {
    GunBase* gun = MakeGun([](GunBase& g) { g.bAutoShoot = false; });
    engine::Destroy(manager_->gameObject());
    // The manager's instance is gone after this frame, which the next check confirms before the
    // gun is tried.
    rt_.Step();
    ASSERT_EQ(BulletsManager::MyInstance(), nullptr);
    engine::LogCapture log(false);
    EXPECT_EQ(gun->GenerateSingleBullet(0, "ShotA", nullptr, {0, 0, 1}, 1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "!!BulletsManager空~~"));
    EXPECT_TRUE(gun->ShootOnce(true, false));
    EXPECT_EQ(Volleys(), 1);
    EXPECT_FLOAT_EQ(gun->fUseAge, 999.0f);
    EXPECT_TRUE(shots_.empty());
}

TEST_F(GunScene, shouldAskItsSearchForTheTargetOfASeekingBulletOnly) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    // Keeps the arguments of each search, so the test can check both that it was asked and what
    // for.
    struct Asked {
        BulletsBase* bullet;
        BulletsBase::LayerSet layers;
        float range;
        bool farthest;
    };
    std::vector<Asked> asked;
    GunBase* gun = MakeGun([&](GunBase& g) {
        g.bAutoShoot = false;
        g.FunctionSearchChainEnemy = [&](BulletsBase* b, const BulletsBase::LayerSet& layers, float range,
                                         bool farthest) {
            asked.push_back({b, layers, range, farthest});
            return target->transform();
        };
    });
    rt_.Step();
    // The search would return a target for whoever asks, so a bullet without one shows that it was
    // not asked.
    BulletsBase* plain = gun->GenerateSingleBullet(0, "ShotA", nullptr, {0, 0, 1}, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(plain->LockTarget(), nullptr);

    BulletsBase* seeker = gun->GenerateSingleBullet(0, "Seeker", nullptr, {0, 0, 1}, 1);
    ASSERT_NE(seeker, nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].bullet, seeker);
    EXPECT_EQ(asked[0].layers, (BulletsBase::LayerSet{"Obstacles"}));
    EXPECT_FLOAT_EQ(asked[0].range, 33.0f);
    EXPECT_FALSE(asked[0].farthest) << "the nearest";
    EXPECT_EQ(seeker->LockTarget(), target->transform());

    // The gun's current function counts when a bullet is made. Without one the seeking bullet is
    // still fired, just with no target.
    gun->FunctionSearchChainEnemy = nullptr;
    BulletsBase* blind = gun->GenerateSingleBullet(0, "Seeker", nullptr, {0, 0, 1}, 1);
    ASSERT_NE(blind, nullptr);
    EXPECT_EQ(blind->LockTarget(), nullptr);
}

// A veto comes after the bullet was made, so it has to be taken back rather than not created. It
// does not end the volley: the owner is asked about both bullets, and the volley still counts.
TEST_F(GunScene, shouldTakeBackEveryBulletItsOwnerVetoes) {
    std::vector<engine::Ref<BulletsBase>> vetoed;
    GunBase* gun = MakeGun([&](GunBase& g) {
        g.bAutoShoot = false;
        g.iBulletsNumOnce = 2;
        g.Func2TellUserTriggeredSingleBullet = [&](BulletsBase* b) {
            vetoed.emplace_back(b);
            return false;
        };
    });
    rt_.Step();
    ASSERT_TRUE(gun->ShootOnce(true, true));
    EXPECT_EQ(Volleys(), 1);
    ASSERT_EQ(vetoed.size(), 2u);
    // The bullets are checked after a frame has run, when they must be back in the pool and off
    // the list of used objects.
    rt_.Step();
    for (const auto& b : vetoed) {
        EXPECT_TRUE(b->InPool);
        EXPECT_EQ(manager_->FindUsingObjectBySID(b->MyLocalSID()), nullptr) << "no longer listed";
    }
    // The caller gets null for a vetoed bullet and so cannot hold on to one that went back to the
    // pool.
    EXPECT_EQ(gun->GenerateSingleBullet(0, "ShotA", nullptr, {0, 0, 1}, 1), nullptr);
}

// ---- Split bullets --------------------------------------------------------------------------------

struct SplitCase {
    const char* name;
    bool gunGoes;  // the gun is destroyed before its bullet splits
    int children;  // expected

    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class GunSplits : public GunScene, public ::testing::WithParamInterface<SplitCase> {};

// A bullet may outlive its gun. The splitting bullet must reach its end in both cases, but
// children come only while the gun still exists to make them.
TEST_P(GunSplits, shouldSplitThroughTheSameGunWhileItLives) {
    GunBase* gun = MakeGun([this](GunBase& g) {
        g.bAutoShoot = false;
        g.kBulletSrc = {Template("Splitter")};
    });
    rt_.Step();
    // Read now, because in one of the cases the gun is destroyed before the children are compared
    // with it.
    const int gunId = gun->MyLocalSID();
    ASSERT_TRUE(gun->ShootOnce(true, true));
    ASSERT_EQ(shots_.size(), 1u);
    BulletsBase* parent = shots_[0].Get();
    if (GetParam().gunGoes) {
        engine::Destroy(gun->gameObject());
    }
    // Long enough for the bullet to end its life and for the split to have happened.
    rt_.Step(10);
    ASSERT_TRUE(parent->InPool) << "its life is over";
    int children = 0;
    for (const engine::Ref<BulletsBase>& ref : manager_->kMyUsingObject) {
        const BulletsBase* b = ref.Get();
        // The list can hold empty refs, bullets already back in the pool and other templates; none
        // of those counts as a child.
        if (!b || b->InPool || TemplateOf(b) != "Child") {
            continue;
        }
        ++children;
        EXPECT_EQ(b->SIDGun, gunId);
        EXPECT_TRUE(b->FuncGenerateAnotherBullet) << "children may split again";
        EXPECT_FLOAT_EQ(b->StartMoveTimeCauseOfDelayMove, 0.1f);
        EXPECT_FLOAT_EQ(b->fTimeScall, 1.0f);
    }
    EXPECT_EQ(children, GetParam().children);
    if (!GetParam().gunGoes) {
        // One parent and three children: a split bullet goes through the owner's callback just
        // like a directly fired one.
        EXPECT_EQ(shots_.size(), 4u) << "the owner was told of each child";
    }
}

const SplitCase kSplitCases[] = {
    {"gunLives", false, 3},
    {"gunGone", true, 0},
};

// The name is a C string here, while the generator has to return a std::string.
INSTANTIATE_TEST_SUITE_P(Cases, GunSplits, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
