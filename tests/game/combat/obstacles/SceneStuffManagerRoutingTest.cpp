// What the obstacle manager answers and hands on: the range searches over a row of obstacles, the
// character's bullet hits by id, the slash's box, explosions by their target lists, and the obstacles
// among the bullets' target candidates.
#include "core/data/types/cBombRunningVisualObj.h"
#include "core/events/EventDefineCombat.h"
#include "game/combat/BulletsBaseBasedOnManagerOnUpdate.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/WeaponBase.h"
#include "tests/game/combat/obstacles/SceneStuffManagerFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using scene_stuff_test::kCrate;
using scene_stuff_test::kSolid;
using scene_stuff_test::SceneStuffArena;

// A row ahead of the character: crates at z 5, 10 and 20, a solid obstacle at z 8 between them, and a
// crate sent back to its pool at z 6.
class SceneStuffRow : public SceneStuffArena {
protected:
    // The base set-up must come first because it creates the manager that spawns these. Spawn
    // order is list order, so the searches are expected to answer 5, 8, 10, 20. The crate at z 6
    // goes back to its pool last, and any search that still returns it breaks the expected lists.
    void SetUp() override {
        SceneStuffArena::SetUp();
        c5 = Stuff({0, 0, 5});
        solid = Stuff({0, 0, 8}, kSolid);
        c10 = Stuff({0, 0, 10});
        c20 = Stuff({0, 0, 20});
        SceneStuffObjBase* parked = Stuff({0, 0, 6});
        ASSERT_TRUE(parked->DestroySelf(0.0f, false, false));
    }
    SceneStuffObjBase* c5 = nullptr;
    SceneStuffObjBase* solid = nullptr;
    SceneStuffObjBase* c10 = nullptr;
    SceneStuffObjBase* c20 = nullptr;

    // Turns the manager's references into plain pointers so that a whole result, order included,
    // can be compared in one expectation.
    std::vector<const SceneStuffObjBase*> Of(const SceneStuffManager::StuffList& list) const {
        std::vector<const SceneStuffObjBase*> out;
        for (const auto& ref : list) {
            out.push_back(ref.Get());
        }
        return out;
    }
};

struct RangeCase {
    const char* name;
    // A negative value means no upper bound: with -1 even the crate at z 20 is found.
    float max;
    int limit;  // -99: the search without a limit
    float min;
    std::vector<float> zs;  // of the obstacles found, in order
};

class SceneStuffRange : public SceneStuffRow, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SceneStuffRange, shouldFindTheDestroyableObstaclesInRangeInListOrder) {
    const RangeCase& c = GetParam();
    const SceneStuffManager::StuffList& found =
        c.limit == -99 ? stuffs->FindAllInRangeSceneStuffTargets({0, 0, 0}, c.max, c.min)
                       : stuffs->FindInRangeSceneStuffTargets({0, 0, 0}, c.max, c.limit, c.min, false);
    // The distances are copied out before the single search runs, because the list is only a
    // reference to what the manager returned.
    std::vector<float> zs;
    for (const auto& ref : found) {
        zs.push_back(ref.Get()->MyBasePostion().z);
    }
    EXPECT_EQ(zs, c.zs);
    // The single search has to agree with the list search: it gives the first entry, or null where
    // the list is empty. Null is turned into an empty vector so that both outcomes fit one
    // comparison.
    const SceneStuffObjBase* single = stuffs->FindSingleRangeSceneStuffTarget({0, 0, 0}, c.max, c.min, false);
    EXPECT_EQ(single ? std::vector<float>{single->MyBasePostion().z} : std::vector<float>{},
              c.zs.empty() ? std::vector<float>{} : std::vector<float>{c.zs.front()});
}

// The solid obstacle at z 8 lies within most of these ranges and must still be absent, since these
// searches take only destroyable ones. In "band" (6 to 15) the crate at 5 is too near, the solid
// one is skipped, 10 stays and 20 is too far. Both bounds include their own value, and a limit
// below one still yields one obstacle.
const RangeCase kRanges[] = {
    {"anyDistance", -1.0f, 10, 0.0f, {5, 10, 20}},
    {"limitOne", -1.0f, 1, 0.0f, {5}},
    {"limitZeroYieldsTheFirst", -1.0f, 0, 0.0f, {5}},
    {"negativeLimitYieldsTheFirst", -1.0f, -3, 0.0f, {5}},
    {"limitTwo", -1.0f, 2, 0.0f, {5, 10}},
    {"maxDistanceInclusive", 10.0f, 10, 0.0f, {5, 10}},
    {"minDistanceInclusive", -1.0f, 10, 10.0f, {10, 20}},
    {"band", 15.0f, 10, 6.0f, {10}},
    {"none", 4.0f, 10, 0.0f, {}},
    {"allWithoutALimit", -1.0f, -99, 0.0f, {5, 10, 20}},
    {"allWithinTwelve", 12.0f, -99, 0.0f, {5, 10}},
};
INSTANTIATE_TEST_SUITE_P(Cases, SceneStuffRange, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneStuffRow, shouldFindEveryObstacleBeyondAZOffsetDestroyableOrNot) {
    // Only z counts here, and solid obstacles are included: 5 is short of the offset 6, while 8,
    // 10 and 20 lie past it.
    EXPECT_EQ(Of(stuffs->FindAllZRangedSceneStuffTargets({0, 0, 0}, 6.0f)),
              (std::vector<const SceneStuffObjBase*>{solid, c10, c20}));
    // The bound is the position's z plus the offset, 10 + 0, so the crate standing exactly at 10
    // is left out.
    EXPECT_EQ(Of(stuffs->FindAllZRangedSceneStuffTargets({0, 0, 10}, 0.0f)),
              (std::vector<const SceneStuffObjBase*>{c20})) << "strictly beyond";
}

// ---- Hits --------------------------------------------------------------------------------------------

class SceneStuffHits : public SceneStuffArena {
protected:
    // The base call builds the arena and the character first. The gun is marked as the
    // character's, and the bullet refers to it by id, which is how a hit is traced back to its
    // shooter.
    void BeforeTheFirstFrame() override {
        SceneStuffArena::BeforeTheFirstFrame();
        gun = engine::GameObject::Create("HeroGun")->AddComponent<WeaponBase>();
        gun->kHosterType = WeaponHosterType::RoleBodyShellMain;
        bullet = engine::GameObject::Create("Bullet")->AddComponent<BulletsBaseBasedOnManagerOnUpdate>();
    }
    // Raises the hit event directly, with no flight or collision, so a test can name any id as the
    // target, including ones that belong to no obstacle.
    void Hit(int id) {
        bullet->SIDGun = gun->MyLocalSID();
        EventManager::Call(E_BulletHitTarget(engine::Ref<BulletsBase>(bullet), id));
    }
    WeaponBase* gun = nullptr;
    BulletsBase* bullet = nullptr;
    bullettest::Heard<E_StuffBaseTakeDamageDisplayEvent> shown;
};

TEST_F(SceneStuffHits, shouldHandABulletHitOnlyToTheObstacleItNames) {
    SceneStuffObjBase* a = Stuff({0, 0, 10});
    SceneStuffObjBase* b = Stuff({2, 0, 10});
    SceneStuffObjBase* s = Stuff({4, 0, 10}, kSolid);
    rt.Step();
    Hit(b->MyLocalSID());
    ASSERT_EQ(shown.events.size(), 1u);
    EXPECT_EQ(shown.events[0].StuffObjBase.Get(), b);
    // Only the drop below the starting 32 is checked, so the test doesn't depend on the gun's
    // exact damage.
    EXPECT_LT(b->CurrentHP(), 32.0f);
    EXPECT_FLOAT_EQ(a->CurrentHP(), 32.0f);
    Hit(s->MyLocalSID());
    Hit(rig.body->MyLocalSID());
    Hit(-5);
    EXPECT_EQ(shown.events.size(), 1u) << "a solid obstacle, the character and an unknown id take nothing";
    EXPECT_FLOAT_EQ(s->CurrentHP(), 32.0f);
}

TEST_F(SceneStuffHits, shouldNotHandAHitToAnObstacleBackInItsPool) {
    SceneStuffObjBase* a = Stuff({0, 0, 10});
    // The id is taken while the obstacle is still in use, as a late hit would carry it, and is
    // sent only after the return to the pool.
    const int id = a->MyLocalSID();
    ASSERT_TRUE(a->DestroySelf(0.0f, false, false));
    Hit(id);
    EXPECT_TRUE(shown.events.empty());
}

TEST_F(SceneStuffHits, shouldSlashTheObstaclesWhoseCircleReachesIntoTheStrikesBox) {
    // The box runs from 1 behind the character to 3 ahead, 1.5 to each side; obstacles are 0.5 round.
    SceneStuffObjBase* inside = Stuff({0, 0, 2});
    // The centre is outside the half width of 1.5, but the circle reaches in to 1.8 - 0.5 = 1.3,
    // so it is hit.
    SceneStuffObjBase* edge = Stuff({1.8f, 0, 1});
    // The nearest point of the circle is at 3.6 - 0.5 = 3.1, just past the box's front at 3, so it
    // is missed.
    SceneStuffObjBase* beyond = Stuff({0, 0, 3.6f});
    SceneStuffObjBase* s = Stuff({-1, 0, 0}, kSolid);
    rt.Step();
    bullettest::Heard<E_StuffObjBeAttackedByMainSlashAttack> slashes;
    rig.body->AE_SlashAttack(0);
    ASSERT_EQ(slashes.events.size(), 1u);
    ASSERT_NE(slashes.events[0].kTargets, nullptr);
    std::vector<const SceneStuffObjBase*> listed;
    for (const auto& ref : *slashes.events[0].kTargets) {
        listed.push_back(ref.Get());
    }
    // The targets come in spawn order, and the solid obstacle is among them: being listed depends
    // on the box alone, being hurt does not.
    EXPECT_EQ(listed, (std::vector<const SceneStuffObjBase*>{inside, edge, s}));
    EXPECT_TRUE(inside->Dead() && edge->Dead()) << "a slash of the character kills what lists \"Player\"";
    EXPECT_FALSE(beyond->Dead());
    EXPECT_FALSE(s->Dead()) << "listed, but attacks cannot destroy it";
    // Two displays for three listed targets: the solid obstacle shows no damage.
    ASSERT_EQ(shown.events.size(), 2u);
    // One more than the 32 hit points a crate starts with, so a single slash is enough.
    EXPECT_EQ(shown.events[0].damage, 33);
}

TEST_F(SceneStuffHits, shouldAnnounceNoSlashWithNoObstacleInTheBox) {
    // Its circle begins at 7.5, far past the box's front at 3, so the target list would be empty
    // and no event may be sent.
    Stuff({0, 0, 8});
    rt.Step();
    bullettest::Heard<E_StuffObjBeAttackedByMainSlashAttack> slashes;
    rig.body->AE_SlashAttack(0);
    EXPECT_TRUE(slashes.events.empty());
}

TEST_F(SceneStuffHits, shouldHandAnExplosionToTheObstaclesItListsAndThatAcceptIt) {
    SceneStuffObjBase* a = Stuff({0, 0, 10});
    SceneStuffObjBase* b = Stuff({2, 0, 10});
    SceneStuffObjBase* deaf = Stuff({4, 0, 10}, kCrate);
    // Set on this spawned crate alone; the other two keep the template's setting.
    deaf->bAcceptBombHurt = false;
    rt.Step();
    auto bomb = std::make_shared<cBombRunningVisualObj>();
    // Lists the first crate and the one that refuses explosions but not the middle one, so each
    // survivor has its own reason: one isn't a target, the other doesn't accept the hurt.
    bomb->MyTargetsSID = {a->MyLocalSID(), deaf->MyLocalSID()};
    EventManager::Call(E_AnnounceTargetsBeBombed(bomb));
    EXPECT_TRUE(a->Dead()) << "no source record: the fixed hurt of 1.01 x max HP";
    EXPECT_FALSE(b->Dead()) << "not listed";
    EXPECT_FALSE(deaf->Dead()) << "explosions cannot hurt it";
    ASSERT_EQ(destroyed.events.size(), 1u);
    EXPECT_EQ(destroyed.events[0].kSrc.Get(), a);
}

// ---- The bullets' target candidates ------------------------------------------------------------------

class SceneStuffBulletTargets : public SceneStuffHits {
protected:
    // Puts the bullet back over the origin, facing along +z, before each search, so an obstacle's
    // z can be read as its distance ahead. Height 1 keeps it off the ground.
    engine::Transform* Find(bool farthest, float distance) {
        bullet->MyLogicPos({0, 1, 0});
        bullet->transform()->SetRotation(engine::Quat(1, 0, 0, 0));
        return RoleBodyShellMain::FindBulletTargets(bullet, {}, distance, farthest);
    }
};

TEST_F(SceneStuffBulletTargets, shouldOfferANewBulletTheNearestObstacleMoreThanTwoAhead) {
    // The closest of the three, but under the two units a target must be ahead, so it must not be
    // chosen.
    Stuff({0, 0, 1.5f});
    SceneStuffObjBase* far = Stuff({0, 0, 12});
    SceneStuffObjBase* near = Stuff({1, 0, 6});
    EXPECT_EQ(Find(false, 30.0f), near->transform());
    near->KillMySelf(false);
    // With the crate at 6 dead and the one at 1.5 too close, the search falls through to 12, still
    // inside the reach of 30.
    EXPECT_EQ(Find(false, 30.0f), far->transform()) << "the dead one is out";
}

TEST_F(SceneStuffBulletTargets, shouldOfferAChainTheFarthestOfTheEnemiesAndTheObstaclesInReach) {
    Spawn({0, 0, 6});
    SceneStuffObjBase* crate = Stuff({0, 0, 9});
    // Beyond the reach of 15, so the farthest candidate is the crate at 9, ahead of the enemy at
    // 6. Without the reach check this one would win.
    Stuff({0, 0, 30});
    rt.RunFor(0.6);  // the enemy's show time is over: it may be aimed at
    EXPECT_EQ(Find(true, 15.0f), crate->transform());
}

TEST_F(SceneStuffBulletTargets, shouldOfferAChainNothingWithASingleCandidate) {
    Stuff({0, 0, 9});
    // The same crate and reach as in the test before, but no enemy: a chain needs a second
    // candidate before it is offered anything.
    EXPECT_EQ(Find(true, 15.0f), nullptr);
}

}  // namespace
