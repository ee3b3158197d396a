// The gun in the frame loop: its cadence, volleys and ammunition, what it refuses, the start and
// aiming points that give its bullets their place and direction, its choice of templates, the
// cool-downs of its muzzle flash and shot sound, the holds it obeys, its owner's lock, and the
// big-brother refill of its brothers.
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/player/NearWeaponBase.h"
#include "tests/game/player/GunRig.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using guntest::GunScene;

// ---- Volleys and ammunition ----------------------------------------------------------------------

struct VolleyCase {
    const char* name;
    float cadence;    // fSpeedOfShoot
    int perVolley;    // iBulletsNumOnce
    float interval;   // fEveryBulletDelayGenFlyTime
    float ammo;       // fUseAge
    float cost;       // fUseAgeCastEveryTime
    float timeScale;  // fTimeScale
    int frames;       // of 1/32 s
    // A frame of 1/32 s is exact in binary, so summed frame times carry no rounding error and the
    // frame on which a timer runs out can be stated exactly.
    int volleys;      // expected
    float ammoLeft;   // expected

    friend void PrintTo(const VolleyCase& c, std::ostream* os) { *os << c.name; }
};

// A volley needs more ammunition than it costs. Three units at cost 1 go 3, 2, 1 and stop; one
// unit at cost 1 does not fire at all; at cost 0.4 one unit goes 1.0, 0.6, 0.2 and stops after
// two. The cost is taken per volley, not per bullet: two volleys of four at cost 2 leave 996. At
// 0.25 s the shots fall on frames 1, 9, 17 and 25; half the time scale leaves frames 1 and 17.
const VolleyCase kVolleyCases[] = {
    // The first counted frame fires (999 s waited), then every 8 frames of 1/32 s.
    {"cadence", 0.25f, 1, 0.0f, 1000.0f, 1.0f, 1.0f, 32, 4, 996.0f},
    {"fourPerVolleyStaggered", 0.5f, 4, 0.1f, 1000.0f, 2.0f, 1.0f, 32, 2, 996.0f},
    {"noCadence", 0.0f, 1, 0.0f, 1000.0f, 1.0f, 1.0f, 32, 32, 968.0f},
    {"halfTimeScaleHalvesTheRate", 0.25f, 1, 0.0f, 1000.0f, 1.0f, 0.5f, 32, 2, 998.0f},
    {"lastUnitKept", 0.0f, 1, 0.0f, 3.0f, 1.0f, 1.0f, 32, 2, 1.0f},
    {"oneUnitNeverFires", 0.0f, 1, 0.0f, 1.0f, 1.0f, 1.0f, 32, 0, 1.0f},
    {"fractionalCost", 0.0f, 1, 0.0f, 1.0f, 0.4f, 1.0f, 32, 2, 0.2f},
    {"emptyVolleyStillCounts", 0.25f, 0, 0.0f, 1000.0f, 1.0f, 1.0f, 32, 4, 996.0f},
};

class GunVolleys : public GunScene, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(GunVolleys, shouldFireAtItsCadenceAnnounceEachVolleyAfterItsBulletsAndKeepItsLastUnit) {
    const VolleyCase& c = GetParam();
    GunBase* gun = MakeGun([&](GunBase& g) {
        g.fSpeedOfShoot = c.cadence;
        g.iBulletsNumOnce = c.perVolley;
        g.fEveryBulletDelayGenFlyTime = c.interval;
        g.fUseAge = c.ammo;
        g.fUseAgeCastEveryTime = c.cost;
        g.fTimeScale = c.timeScale;
    });
    // Holds how many bullets existed when each volley was announced. For volleys of four the
    // entries must read 4, 8 and so on; an announcement made before the bullets would read 0, 4.
    std::vector<std::size_t> madeWhenHeard;
    const std::uint64_t id = EventManager::Register<EventDefine::E_GunShoot>([&](EventDefine::E_GunShoot e) {
        EXPECT_EQ(e.kSrcGun.Get(), gun);
        madeWhenHeard.push_back(shots_.size());
    });
    rt_.Step(c.frames);
    // Removed before the assertions, since a failing ASSERT leaves the function at once and the
    // handler refers to locals of this test.
    EventManager::Remove(id);

    EXPECT_EQ(Volleys(), c.volleys);
    EXPECT_EQ(gun->TotalShootTimes, c.volleys);
    // Compared with a margin because a cost such as 0.4 has no exact float value.
    EXPECT_NEAR(gun->fUseAge, c.ammoLeft, 1e-4);
    ASSERT_EQ(shots_.size(), static_cast<std::size_t>(c.volleys * c.perVolley));
    for (std::size_t v = 0; v < madeWhenHeard.size(); ++v) {
        EXPECT_EQ(madeWhenHeard[v], (v + 1) * static_cast<std::size_t>(c.perVolley)) << "volley " << v;
    }
    for (std::size_t i = 0; i < shots_.size(); ++i) {
        // The delay follows the bullet's place in its volley: with four bullets 0.1 s apart,
        // bullet 6 is the third of the second volley and waits 0.2 s. With zero bullets per volley
        // the list is empty, so the loop does not run and the modulo by zero is not reached.
        EXPECT_NEAR(shots_[i]->StartMoveTimeCauseOfDelayMove,
                    static_cast<float>(i % static_cast<std::size_t>(c.perVolley)) * c.interval, 1e-5)
            << "bullet " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GunVolleys, ::testing::ValuesIn(kVolleyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first argument of ShootOnce skips the cadence and the second skips the ammunition. One unit
// is refused at first, then spent down to 0, the next try is stopped by the cadence, and skipping
// both takes it to -1. The two refusals are not announced, so two volleys are heard.
TEST_F(GunScene, shouldSkipCadenceOrAmmunitionOnlyWhenAskedAndThenSpendBelowZero) {
    GunBase* gun = MakeGun([](GunBase& g) {
        g.bAutoShoot = false;
        g.fUseAge = 1.0f;
    });
    rt_.Step();
    EXPECT_FALSE(gun->ShootOnce(false, false)) << "the last unit";
    EXPECT_TRUE(gun->ShootOnce(false, true));
    EXPECT_FLOAT_EQ(gun->fUseAge, 0.0f);
    EXPECT_FALSE(gun->ShootOnce(false, true)) << "cadence";
    EXPECT_TRUE(gun->ShootOnce(true, true));
    EXPECT_FLOAT_EQ(gun->fUseAge, -1.0f);
    EXPECT_EQ(Volleys(), 2);
}

// ---- Refusals ----------------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    // Applied to the finished gun, before its first frame, so a consistent gun is made first and
    // then spoiled in one respect.
    std::function<void(GunBase&)> breakIt;

    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

// The first case empties both point lists, so their sizes agree but there is nothing to start
// from; the second leaves a start point without its aiming point. Index 1 is out of range because
// the gun has a single template.
const RefusalCase kRefusalCases[] = {
    {"noStartPoints",
     [](GunBase& g) {
         g.kBaseBulletStartPos.clear();
         g.kDstDirCaculatePos.clear();
     }},
    {"anAimingPointMissing", [](GunBase& g) { g.kDstDirCaculatePos.clear(); }},
    {"noTemplateIndex", [](GunBase& g) { g.iUseBulletSrcIndex = -1; }},
    {"indexPastTheTemplates", [](GunBase& g) { g.iUseBulletSrcIndex = 1; }},
    {"noTemplates", [](GunBase& g) { g.kBulletSrc.clear(); }},
};

class GunRefusals : public GunScene, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal must leave no trace: no announcement, no ammunition spent, no count raised and no
// cadence restarted, so the gun can fire at once when it is put right.
TEST_P(GunRefusals, shouldRefuseAnInconsistentGunAndChangeNothing) {
    GunBase* gun = MakeGun([](GunBase& g) { g.bAutoShoot = false; });
    GetParam().breakIt(*gun);
    rt_.Step();
    // Taken after the frame, because a gun that does not fire automatically still counts its
    // waiting time.
    const float waited = gun->fLastTimeShootWaited;
    // Cadence and ammunition are both skipped, so neither can be the reason for the refusal.
    EXPECT_FALSE(gun->ShootOnce(true, true));
    EXPECT_EQ(Volleys(), 0);
    EXPECT_EQ(gun->TotalShootTimes, 0);
    EXPECT_FLOAT_EQ(gun->fUseAge, 1000.0f);
    EXPECT_FLOAT_EQ(gun->fLastTimeShootWaited, waited);
    EXPECT_EQ(gun->iUseCounter, 0);
    EXPECT_TRUE(shots_.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GunRefusals, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Start and aiming points --------------------------------------------------------------------

TEST_F(GunScene, shouldStartEachBulletAtItsPointAimedAtItsPairAndGoRoundThePoints) {
    engine::Transform* starts[3]{};
    GunBase* gun = MakeGun([&](GunBase& g) {
        g.bAutoShoot = false;
        // Five bullets over three points, so the volley passes the end of the list and begins
        // again with the first point.
        g.iBulletsNumOnce = 5;
        starts[0] = Point(&g, "S0", {-1, 0, 0});
        starts[1] = Point(&g, "S1", {0, 0, 0});
        starts[2] = Point(&g, "S2", {1, 0, 0});
        g.kBaseBulletStartPos = {starts[0], starts[1], starts[2]};
        g.kDstDirCaculatePos = {Point(&g, "A0", {-2, 0, 1}), Point(&g, "A1", {0, 3, 3}),
                                Point(&g, "A2", {3, 0, 0})};
    });
    rt_.Step();
    ASSERT_TRUE(gun->ShootOnce(true, true));
    ASSERT_EQ(shots_.size(), 5u);
    // Half the square root of two, the length of each part of a unit vector at 45 degrees.
    const float h = 0.70710677f;
    // Flattened: the middle pair points up and ahead, so it flies straight ahead.
    const engine::Vec3 dirs[3]{{-h, 0, h}, {0, 0, 1}, {1, 0, 0}};
    const int expected[5]{0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) {
        const BulletsBase* b = shots_[static_cast<std::size_t>(i)].Get();
        const int k = expected[i];
        EXPECT_EQ(b->MyRealStartPosFromTransform.Get(), starts[k]) << i;
        // Compared by distance, since positions and directions pass through float arithmetic.
        EXPECT_NEAR(engine::math::Distance(b->MyLogicPos(), starts[k]->Position()), 0.0f, 1e-5) << i;
        EXPECT_NEAR(engine::math::Distance(b->FlyDir(), dirs[k]), 0.0f, 1e-5) << i;
    }

    // With height allowed the middle pair keeps its upward part. The second volley begins at the
    // third point because five bullets have gone before: 5 modulo 3 is 2, so bullet 7 uses the
    // middle pair.
    gun->bForbidenShootBulletYDir = false;
    ASSERT_TRUE(gun->ShootOnce(true, true));
    ASSERT_EQ(shots_.size(), 10u);
    EXPECT_EQ(shots_[5]->MyRealStartPosFromTransform.Get(), starts[2]) << "the next volley goes on round";
    EXPECT_EQ(shots_[6]->MyRealStartPosFromTransform.Get(), starts[0]);
    EXPECT_NEAR(engine::math::Distance(shots_[7]->FlyDir(), {0, h, h}), 0.0f, 1e-5) << "not flattened";
    // The counter runs on over both volleys and counts bullets; it is not wrapped at the number of
    // points.
    EXPECT_EQ(gun->iUseCounter, 10);
}

// ---- Templates within a volley ----------------------------------------------------------------

struct TemplateCase {
    const char* name;
    // Taken together these choose the rule. Without differentKey the first index is used
    // throughout, whatever randomKey says.
    bool differentKey, randomKey, probabilityRandomKey;
    float probability;
    int firstIndex;
    std::vector<std::string> expected;  // the four bullets of a volley; empty: drawn at random

    friend void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }
};

// In order means one template further per bullet, holding at the last: from index 1 of three that
// is B, C, C, C. With the probability key set but not the random one, the first template stays for
// the whole volley. With both set, the probability decides whether a draw takes place at all.
const TemplateCase kTemplateCases[] = {
    {"one", false, false, false, 0, 1, {"ShotB", "ShotB", "ShotB", "ShotB"}},
    {"inOrderFromTheMiddleWithoutWrapping", true, false, false, 0, 1, {"ShotB", "ShotC", "ShotC", "ShotC"}},
    {"inOrderFromTheFirst", true, false, false, 0, 0, {"ShotA", "ShotB", "ShotC", "ShotC"}},
    {"randomNeedsDifferent", false, true, false, 0, 1, {"ShotB", "ShotB", "ShotB", "ShotB"}},
    {"probabilityWithoutRandomStays", true, false, true, 100, 1, {"ShotB", "ShotB", "ShotB", "ShotB"}},
    {"zeroProbabilityNeverDraws", true, true, true, 0, 1, {"ShotB", "ShotB", "ShotB", "ShotB"}},
    {"random", true, true, false, 0, 1, {}},
    {"aboveCertainProbabilityAlwaysDraws", true, true, true, 101, 1, {}},
};

class GunTemplates : public GunScene, public ::testing::WithParamInterface<TemplateCase> {};

// Fires several volleys and reads the template of each bullet. Fixed choices are compared bullet
// by bullet, random ones only by the set of templates that turned up.
TEST_P(GunTemplates, shouldChooseTheTemplatesOfAVolleyByItsKeys) {
    const TemplateCase& c = GetParam();
    GunBase* gun = MakeGun([&](GunBase& g) {
        g.bAutoShoot = false;
        g.kBulletSrc = {Template("ShotA"), Template("ShotB"), Template("ShotC")};
        g.iUseBulletSrcIndex = c.firstIndex;
        g.iBulletsNumOnce = 4;
        g.differentKey = c.differentKey;
        g.randomKey = c.randomKey;
        g.probabilityRandomKey = c.probabilityRandomKey;
        g.probability = c.probability;
    });
    rt_.Step();
    // Two volleys suffice to show that a fixed sequence starts again. Ten volleys give forty
    // bullets, so a random choice among three templates is very unlikely to leave one out.
    const int volleys = c.expected.empty() ? 10 : 2;
    for (int v = 0; v < volleys; ++v) {
        ASSERT_TRUE(gun->ShootOnce(true, true));
    }
    ASSERT_EQ(shots_.size(), static_cast<std::size_t>(4 * volleys));
    std::set<std::string> seen;
    for (std::size_t i = 0; i < shots_.size(); ++i) {
        const std::string t = TemplateOf(shots_[i].Get());
        seen.insert(t);
        if (!c.expected.empty()) {
            EXPECT_EQ(t, c.expected[i % 4]) << "bullet " << i << ": every volley starts again";
        }
    }
    if (c.expected.empty()) {
        EXPECT_EQ(seen, (std::set<std::string>{"ShotA", "ShotB", "ShotC"})) << "drawn from all three";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GunTemplates, ::testing::ValuesIn(kTemplateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Muzzle flash and shot sound ----------------------------------------------------------------

TEST_F(GunScene, shouldFlashAndSoundOnlyOnceTheirCoolDownsHaveRunOut) {
    // Stores the number of volleys announced so far. The announcement comes after the effects, so
    // that number is the index of the volley being fired, counted from 0.
    struct Heard {
        int volley;
        std::string name;
    };
    std::vector<Heard> flashes;
    std::vector<Heard> sounds;
    GunBase* gun = MakeGun([&](GunBase& g) {
        g.fSpeedOfShoot = 0.125f;  // volleys 4 frames apart
        // Two bullets in a volley must still give one flash and one sound at most.
        g.iBulletsNumOnce = 2;
        g.kEffectMuzzel = "Flash";
        g.fDelayDeleteMuzzelTime = 0.7f;
        g.kShootSoundEffect = "Bang";
        // The muzzle is copied into the callback so that the parent handed over can be compared
        // with the node the gun had when it was set up.
        g.ActionPlayMuzzel = [&, muzzle = g.kBulletMuzzelPos](const std::string& n, engine::Transform* parent,
                                                              float life) {
            EXPECT_EQ(parent, muzzle.Get());
            EXPECT_FLOAT_EQ(life, 0.7f);
            flashes.push_back({Volleys(), n});
        };
        g.ActionPlayShootSound = [&](const std::string& n, const engine::Vec3& pos) {
            EXPECT_EQ(pos, (engine::Vec3{0, 1, 0})) << "at the gun";
            sounds.push_back({Volleys(), n});
        };
    });
    rt_.Step();
    EXPECT_TRUE(gun->InShootSoundCold());
    // The first frame fired volley 0; twelve more bring volleys 1 to 3 at four frames apart.
    rt_.Step(12);
    ASSERT_EQ(Volleys(), 4);
    // Flash cool-down 0.3 s: after 1/8, 2/8 and 3/8 s only the last has run out; sound 0.2 s.
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_EQ(flashes[0].volley, 0);
    EXPECT_EQ(flashes[1].volley, 3);
    EXPECT_EQ(flashes[0].name, "Flash");
    // The sound plays with volley 0, is still cooling down 0.125 s later, and plays again with
    // volley 2 after 0.25 s. Volley 3 comes 0.125 s after that and stays silent.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].volley, 0);
    EXPECT_EQ(sounds[1].volley, 2);
    EXPECT_EQ(sounds[0].name, "Bang");
}

TEST_F(GunScene, shouldFlashNeitherWithoutAnEffectNameNorWithoutAMuzzleNode) {
    int flashes = 0;
    const auto count = [&](const std::string&, engine::Transform*, float) { ++flashes; };
    // The first gun has a muzzle node but no effect name, the second a name but no node. Both must
    // fire, which the volley count confirms, so the missing flash is not due to a silent gun.
    MakeGun([&](GunBase& g) { g.ActionPlayMuzzel = count; });
    MakeGun([&](GunBase& g) {
        g.ActionPlayMuzzel = count;
        g.kEffectMuzzel = "Flash";
        g.kBulletMuzzelPos.Reset();
    });
    rt_.Step(2);
    EXPECT_EQ(Volleys(), 2);
    EXPECT_EQ(flashes, 0);
}

// ---- Holds ---------------------------------------------------------------------------------------

struct HoldCase {
    const char* name;
    std::function<void(GunBase&)> hold;
    int frames;
    int volleys;
    // False where the gun must be frozen altogether. With automatic fire off the gun holds its
    // shot while its timers go on.
    bool counted;  // its timers moved

    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

// The hold and the first shot share a frame: 0.5 s lasts sixteen frames, fifteen leave the gun
// silent, and the sixteenth ends the hold and fires. At a time scale of 2 the hold is used up in
// eight.
const HoldCase kHoldCases[] = {
    // 0.5 s of frame time: counted down by 1/32 s a frame, over at the 16th.
    {"tempHoldStillOn", [](GunBase& g) { g.TempPauseTimeLen = 0.5f; }, 15, 0, false},
    {"tempHoldOver", [](GunBase& g) { g.TempPauseTimeLen = 0.5f; }, 16, 1, true},
    {"tempHoldTwiceAsFast",
     [](GunBase& g) {
         g.TempPauseTimeLen = 0.5f;
         g.fTimeScale = 2.0f;
     },
     8, 1, true},
    {"paused", [](GunBase& g) { g.Paused(true); }, 40, 0, false},
    {"disabled", [](GunBase& g) { g.Disabled = true; }, 40, 0, false},
    {"notAutoShooting", [](GunBase& g) { g.bAutoShoot = false; }, 40, 0, true},
    {"inactive", [](GunBase& g) { g.gameObject()->SetActive(false); }, 40, 0, false},
};

class GunHolds : public GunScene, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(GunHolds, shouldNeitherCountNorFireWhileHeld) {
    const HoldCase& c = GetParam();
    GunBase* gun = MakeGun();
    // Set before the first frame. Since a new gun has waited long enough to fire at once, a hold
    // that failed would show as a shot on frame 1.
    c.hold(*gun);
    rt_.Step(c.frames);
    EXPECT_EQ(Volleys(), c.volleys);
    if (!c.counted) {
        // Both are the values a new gun starts with, so one counted frame would already change
        // them.
        EXPECT_FLOAT_EQ(gun->fLastTimeShootWaited, 999.0f) << "no timer counted";
        EXPECT_FLOAT_EQ(gun->fShootSoundColdTime, -1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GunHolds, ::testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunScene, shouldIdleAfterTheOwnersNewLockWithoutCountingAnything) {
    GunBase* gun = MakeGun([](GunBase& g) {
        // The lock is measured in real time, while the hold is counted in frame time. Giving the
        // gun both shows that the lock comes first.
        g.sLastAimLockTime = engine::Time::RealtimeSinceStartup();
        g.TempPauseTimeLen = 0.05f;
    });
    // Real time moves 1/32 s a frame: 0.15 s pass within the 5th frame.
    rt_.Step(4);
    EXPECT_EQ(Volleys(), 0);
    EXPECT_FLOAT_EQ(gun->TempPauseTimeLen, 0.05f) << "not even the hold counted down";
    // The lock ends within frame 5, which takes the hold from 0.05 to about 0.019 s; frame 6 uses
    // up the rest and fires.
    rt_.Step(2);
    EXPECT_EQ(Volleys(), 1);

    // A new lock later on idles it again, its cadence included.
    rt_.Step(8);
    ASSERT_EQ(Volleys(), 2);
    gun->sLastAimLockTime = engine::Time::RealtimeSinceStartup();
    const float waited = gun->fLastTimeShootWaited;
    // Four frames are 0.125 s, still inside the 0.15 s of the new lock, so the waiting time must
    // not have moved.
    rt_.Step(4);
    EXPECT_FLOAT_EQ(gun->fLastTimeShootWaited, waited);
}

// ---- The owner's lock ---------------------------------------------------------------------------

TEST_F(GunScene, shouldDropALockThatDiesOrGoesBackToItsPoolWhileFiring) {
    // The gun fires throughout, because the lock has to be dropped while it is working and without
    // stopping it.
    GunBase* gun = MakeGun();
    engine::GameObject* first = engine::GameObject::Create("Enemy");
    engine::GameObject* pooled = engine::GameObject::Create("PooledEnemy");
    // The same name serves as setter with an argument and as getter without one.
    gun->CurrentLockTargetFromUser(first->transform());
    rt_.Step(5);
    EXPECT_EQ(gun->CurrentLockTargetFromUser(), first->transform());
    const int before = Volleys();

    engine::Destroy(first);
    // Read before another frame has run: the getter may not hand out a target whose destruction
    // has been requested.
    EXPECT_EQ(gun->CurrentLockTargetFromUser(), nullptr) << "gone from the call on";
    rt_.Step(5);
    EXPECT_EQ(gun->CurrentLockTargetFromUser(), nullptr);
    EXPECT_GT(Volleys(), before) << "it goes on firing";

    gun->CurrentLockTargetFromUser(pooled->transform());
    rt_.Step();
    pooled->SetActive(false);
    // The gun needs this frame to see the target inactive. If the object were switched on again
    // before it, there would be nothing to notice.
    rt_.Step();
    pooled->SetActive(true);
    EXPECT_EQ(gun->CurrentLockTargetFromUser(), nullptr) << "dropped, not held until it comes back";
}

// ---- Big brother ---------------------------------------------------------------------------------

struct RefillCase {
    const char* name;
    bool bigBrother;
    // Number of volleys between two refills, as long as the amount to add is positive.
    int every;
    float add;
    int volleys;
    float gain;  // of each listed brother

    friend void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }
};

// The gain is the number of refills times the amount. Every third over seven volleys refills after
// 3 and 6, so 2 times 3 gives 6; every second over five refills after 2 and 4, so 10. An amount of
// -1 ignores the interval and takes one unit after each of the four volleys.
const RefillCase kRefillCases[] = {
    {"afterTheThirdOnce", true, 3, 3.0f, 3, 3.0f},
    {"everyThird", true, 3, 3.0f, 7, 6.0f},
    {"everySecond", true, 2, 5.0f, 5, 10.0f},
    {"everyVolley", true, 1, 2.0f, 4, 8.0f},
    {"aNonPositiveAmountActsOnEveryVolley", true, 3, -1.0f, 4, -4.0f},
    {"zeroCountNeverRefills", true, 0, 3.0f, 4, 0.0f},
    {"notABigBrother", false, 3, 3.0f, 7, 0.0f},
};

class GunRefills : public GunScene, public ::testing::WithParamInterface<RefillCase> {};

// Three brothers are handed over, and only the living one with a listed id may gain ammunition.
// They do not fire themselves, so a change in their ammunition comes from the big brother.
TEST_P(GunRefills, shouldRefillTheListedBrothersOncePerDueVolleyCount) {
    const RefillCase& c = GetParam();
    const auto brother = [&](int id, const char* name) {
        return MakeGun(
            [&](GunBase& g) {
                g.iGunIniID = id;
                g.bAutoShoot = false;
            },
            name);
    };
    GunBase* listed = brother(7, "Listed");
    GunBase* other = brother(8, "Unlisted");
    // Has the listed id too, but is destroyed after being handed over, so the refill has to step
    // over a brother that no longer exists.
    GunBase* gone = brother(7, "Gone");
    GunBase* big = MakeGun([&](GunBase& g) {
        g.IAmBigBrother = c.bigBrother;
        g.iTriggeredAfterMyShoottingTimes = c.every;
        g.fAddUseageForMyBBGunWhenTriggered = c.add;
        g.kMyBBGunIniIDLimit = {7};
    });
    big->SetMyBortherGuns({listed, other, gone}, true);
    engine::Destroy(gone->gameObject());
    // Volleys 8 frames apart; the frames after the last pass without a new volley count.
    rt_.Step(8 * (c.volleys - 1) + 1 + 7);
    ASSERT_EQ(big->TotalShootTimes, c.volleys);
    EXPECT_FLOAT_EQ(listed->fUseAge, 1000.0f + c.gain);
    EXPECT_FLOAT_EQ(other->fUseAge, 1000.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, GunRefills, ::testing::ValuesIn(kRefillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The sum of 6.0e38 is beyond the float range and would become infinity, from which no later cost
// could be taken. Held at the largest value, the ammunition still goes down when 1.0e38 is
// subtracted.
TEST_F(GunScene, shouldSaturateAmmunitionAtTheLargestFloat) {
    GunBase* gun = MakeGun([](GunBase& g) { g.fUseAge = 3.0e38f; });
    gun->AddjustMyUseAge(3.0e38f);
    EXPECT_EQ(gun->fUseAge, GunBase::kMaxUseAge);
    gun->AddjustMyUseAge(-1.0e38f);
    EXPECT_FLOAT_EQ(gun->fUseAge, GunBase::kMaxUseAge - 1.0e38f);
}

TEST_F(GunScene, shouldKeepTheBrotherIdsBeforeADuplicateAndNameTheGunAndTheId) {
    // Opened before the guns are made, because the id set is built and its error logged during
    // creation.
    engine::LogCapture log(false);
    GunBase* clean = MakeGun([](GunBase& g) { g.kMyBBGunIniIDLimit = {4, 7, 9}; });
    EXPECT_EQ(clean->MyBBGunIniIDHSet, (std::unordered_set<int>{4, 7, 9}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // Reading 4, 7, 4, 9 stops at the second 4: what came before is kept, and 9 is lost although
    // it is no duplicate. One error is logged, naming the gun's own id, the repeated id and the
    // object.
    GunBase* twice = MakeGun(
        [](GunBase& g) {
            g.iGunIniID = 1011000;
            g.kMyBBGunIniIDLimit = {4, 7, 4, 9};
        },
        "TwiceListing");
    EXPECT_EQ(twice->MyBBGunIniIDHSet, (std::unordered_set<int>{4, 7})) << "the rest is left out";
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RefreshMyBBGunIniIDHSet:1011000"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ":4 "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TwiceListing"));
}

TEST_F(GunScene, shouldListThePlayingMuzzleFlashesAsTheMuzzlesChildren) {
    GunBase* gun = MakeGun();
    EXPECT_TRUE(gun->AllGunMuzzelsGB().empty());
    // Placed under the muzzle by hand: being a child of that node is what makes an object count as
    // a flash.
    engine::GameObject* flash = engine::GameObject::Create("Flash", gun->kBulletMuzzelPos.Get());
    ASSERT_EQ(gun->AllGunMuzzelsGB().size(), 1u);
    EXPECT_EQ(gun->AllGunMuzzelsGB()[0].Get(), flash);
    gun->kBulletMuzzelPos.Reset();
    // A gun without a muzzle node gives an empty list, so callers need no check of their own.
    EXPECT_TRUE(gun->AllGunMuzzelsGB().empty());
}

TEST_F(GunScene, shouldMakeEveryWeaponRangedAndFindableWhenCreated) {
    engine::GameObject* g = engine::GameObject::Create("Blade");
    // Kept inactive while the fields are set, so that creation sees them and the type written here
    // is the one it has to overwrite.
    g->SetActive(false);
    auto* blade = g->AddComponent<NearWeaponBase>();
    blade->WeaponType = WeaponBase::WEAPON_TYPE::WEAPON_TYPE_NEAR;
    blade->kHosterType = WeaponHosterType::RoleBodyShellMain;
    g->SetActive(true);
    EXPECT_EQ(blade->WeaponType, WeaponBase::WEAPON_TYPE::WEAPON_TYPE_RANGED);
    // The static lookup finds the weapon by its id, which shows that it registered itself with the
    // host type it was given.
    EXPECT_EQ(WeaponBase::GetWeaponHosterType(blade->MyLocalSID()), WeaponHosterType::RoleBodyShellMain);
    // The same must hold for a gun: the near type asked for is replaced by ranged on creation.
    GunBase* gun = MakeGun([](GunBase& g) { g.WeaponType = WeaponBase::WEAPON_TYPE::WEAPON_TYPE_NEAR; });
    EXPECT_EQ(gun->WeaponType, WeaponBase::WEAPON_TYPE::WEAPON_TYPE_RANGED);
}

}  // namespace
