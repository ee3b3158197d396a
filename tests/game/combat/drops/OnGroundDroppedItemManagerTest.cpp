// Items on the ground: spawning, the magnet and pickup ranges with the defaults, the two magnet
// moves, the scatter, the life in game time, the refusals, the forced return at a scene switch or the
// level's end, and that an item back in its pool is never stepped or shown.
#include "core/app/SystemTimeScaleUnit.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/drops/OnGroundDroppedItemManager.h"
#include "tests/game/combat/drops/DropsFixture.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace drops_test;
using Item = ObjectPoolUnitReturnHelper_DropItem;

class GroundItems : public DropsFixture {
protected:
    void SetUp() override {
        DropsFixture::SetUp();
        // The table of collider radii is static and outlives a test. Without the reset, a radius
        // stored by an earlier test could be used for a detail authored differently here.
        Item::skDicDroppedItemColliderR.clear();
        character_rig::NameLayers();
        character_rig::Ground();
        // The character stands at the origin, so an item's distance along z is its distance from
        // the character.
        rig = character_rig::Build({0.0f, 0.0f, 0.0f});
        rig.body->UseFixedUpdata2ControlPostionChange = false;  // the character stands where the test puts it
        // The fixture builds no drops manager, so a pickup is judged by the event alone and gold
        // amounts play no part.
        picks_ = EventManager::Register<EventDefine::E_OnGroundItemWouldBePickedByMainPlayer>(
            [this](EventDefine::E_OnGroundItemWouldBePickedByMainPlayer e) { picked.push_back(e.dropItem); });
    }
    void TearDown() override {
        EventManager::Remove(picks_);
        DropsFixture::TearDown();
    }

    // A detail model as authored: inactive, with (or without) a capsule of that radius.
    static engine::GameObject* Detail(const char* _strName, float _fRadius) {
        engine::GameObject* go = engine::GameObject::Create(_strName);
        // A negative radius means no capsule at all. It is the author's side of the -1 that an
        // item later reports as its own radius.
        if (_fRadius >= 0.0f) {
            go->AddComponent<engine::CapsuleCollider>()->SetRadius(_fRadius);
        }
        go->SetActive(false);
        return go;
    }

    // The manager with two details ("Detail" of radius 0.5, "Bare" without a capsule), ready after a frame.
    OnGroundDroppedItemManager* Ground(
        const std::function<void(OnGroundDroppedItemManager&)>& _kEdit = nullptr) {
        OnGroundDroppedItemManager* ground = nullptr;
        {
            // The inner block ends the deferral before the step below. The manager therefore wakes
            // with its details in place, and the frame that follows already finds it active.
            engine::Engine::DeferActivation defer;
            ground = engine::GameObject::Create("OnGroundDroppedItemManager")
                         ->AddComponent<OnGroundDroppedItemManager>();
            ground->kSrcGroundItemDetail = {Detail("Detail", 0.5f), Detail("Bare", -1.0f)};
            if (_kEdit) {
                _kEdit(*ground);
            }
        }
        rt->Step();
        return ground;
    }

    // The detail name goes into both the record and the entry. The show type is chosen separately
    // and the entry stays GOLD, so a record with the look of another kind still reports gold when
    // picked.
    static std::shared_ptr<cDroppedItemRunTimeIniInfoUnit> Record(
        const char* _strDetail = "Detail",
        EM_DROP_ITEM_SHOW_TYPE _kType = EM_DROP_ITEM_SHOW_TYPE::EM_DROP_ITEM_TYPE_SHOW_CAP_SMALL,
        float _fExtra = 0.0f) {
        auto entry = Entry(MAIN_BASE_PROP::GOLD, 1, 1, 100.0f, _strDetail);
        entry->fAdditionalAttractedDistance = _fExtra;
        return std::make_shared<cDroppedItemRunTimeIniInfoUnit>(_kType, _strDetail, entry);
    }

    // One item at the spot, or null.
    Item* One(OnGroundDroppedItemManager& _kGround, const engine::Vec3& _kAt,
              const std::shared_ptr<cDroppedItemRunTimeIniInfoUnit>& _kRecord = Record()) {
        // The manager answers null when it refuses to spawn, so the pointer is checked before the
        // size. Tests that expect an item assert that the result is not null.
        const auto* items = _kGround.GenerateOnGroundItems(_kRecord, _kAt, 1);
        return items && items->size() == 1 ? (*items)[0].Get() : nullptr;
    }

    // An item is home when it is marked as pooled and its object is inactive. Checking both
    // catches an item that was marked but still shows, or was hidden but not handed back.
    static bool Home(const Item& _kItem) { return _kItem.InPool && !_kItem.gameObject()->ActiveSelf(); }

    character_rig::Rig rig;
    // Shared pointers keep the entries readable after the item has gone home and dropped its own
    // record.
    std::vector<std::shared_ptr<DropItemBase>> picked;

private:
    std::uint64_t picks_ = 0;
};

// ---- Spawning --------------------------------------------------------------------------------------

TEST_F(GroundItems, shouldSpawnTheCountShowingTheNamedDetailUnderTheItemsSection) {
    OnGroundDroppedItemManager* ground = Ground();
    ASSERT_NE(ground->kPrefabSrcGB.Get(), nullptr);
    EXPECT_EQ(ground->kPrefabSrcGB->Tag(), "DroppedOnGroundItems");
    const auto record = Record();
    // The spot is 50 units from the character, far outside the magnet's reach, so the items stay
    // as they were spawned.
    const auto* items = ground->GenerateOnGroundItems(record, {30.0f, 0.0f, 40.0f}, 3);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->size(), 3u);
    for (const auto& ref : *items) {
        Item* item = ref.Get();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->gameObject()->ActiveSelf());
        EXPECT_EQ(item->transform()->Parent(), ground->UsingSection());
        EXPECT_EQ(item->transform()->Position(), engine::Vec3(30.0f, 0.0f, 40.0f));
        EXPECT_FLOAT_EQ(item->LifeLen, 15.0f);
        EXPECT_FLOAT_EQ(item->fROfThisDroppedItem(), 0.5f);
        ASSERT_NE(item->kCurrentDroppedItemDetail(), nullptr);
        EXPECT_EQ(item->kCurrentDroppedItemDetail()->gameObject()->Name(), "Detail");
        EXPECT_TRUE(item->kCurrentDroppedItemDetail()->gameObject()->ActiveSelf());
        // An item carries the other details as well and shows just the one its record names, so
        // the rest must be switched off when it is handed out.
        EXPECT_FALSE(item->FindSingleDetail("Bare")->gameObject()->ActiveSelf());
        EXPECT_EQ(item->kRunningTimeIniInfo(), record);
    }
    EXPECT_EQ(ground->MyUsingEffects.size(), 3u);
}

class GroundRefusals : public GroundItems {};

// Each refusal must also leave the list of items in use empty; a null result alone would not show
// that nothing was taken from the pool.
TEST_F(GroundRefusals, shouldSpawnNothingForNoCountNoDetailNameOrNoRecord) {
    OnGroundDroppedItemManager* ground = Ground();
    EXPECT_EQ(ground->GenerateOnGroundItems(Record(), {0, 0, 30}, 0), nullptr);
    EXPECT_EQ(ground->GenerateOnGroundItems(Record(""), {0, 0, 30}, 2), nullptr);
    EXPECT_EQ(ground->GenerateOnGroundItems(nullptr, {0, 0, 30}, 2), nullptr);
    EXPECT_TRUE(ground->MyUsingEffects.empty());
}

class GroundBeforeTheSave : public GroundItems {
protected:
    // SetUp loads the save as soon as it reads the flag, and the constructor runs before it.
    // Clearing the flag in an overriding SetUp after the base call would come too late.
    GroundBeforeTheSave() { bLoadSave = false; }
};

TEST_F(GroundBeforeTheSave, shouldSpawnNothingBeforeTheSaveHasLoaded) {
    OnGroundDroppedItemManager* ground = Ground();
    ASSERT_FALSE(save->LoadFinished());
    EXPECT_EQ(ground->GenerateOnGroundItems(Record(), {0, 0, 30}, 2), nullptr);
    EXPECT_TRUE(ground->MyUsingEffects.empty());
}

TEST_F(GroundItems, shouldKeepAnItemWithoutACapsuleAliveAndPickableWithItsRecord) {
    OnGroundDroppedItemManager* ground = Ground();
    // Its radius of -1 narrows the reach to 1.
    Item* item = One(*ground, {0.0f, 0.0f, 0.9f}, Record("Bare"));
    ASSERT_NE(item, nullptr);
    // The reach for a pickup is normally 2 plus the radius, 2.5 for "Detail". Here it is 2 - 1 =
    // 1, and the item at 0.9 is just inside.
    EXPECT_FLOAT_EQ(item->fROfThisDroppedItem(), -1.0f);
    // The missing capsule leaves the item without a current detail, so code that uses the detail
    // has to allow for null. The record is held apart from it, and the pickup still delivers the
    // entry.
    EXPECT_EQ(item->kCurrentDroppedItemDetail(), nullptr);
    rt->Step();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0]->dropItemId, 1);
}

// ---- Magnet and pickup ---------------------------------------------------------------------------------

struct RangeCase {
    const char* name;
    float distance;     // from the character along +z
    float extraPickUp;  // the character's extra pick-up range
    float entryExtra;   // the entry's own extra distance
    bool fever;
    bool attracted;
};

class MagnetRange : public GroundItems, public ::testing::WithParamInterface<RangeCase> {};

// The reach of the magnet is 6 plus the item's radius of 0.5, so 6.45 is in and 6.55 is out. An
// extra range of 1 lifts it to 7.5, and an entry's extra of 2 lifts it to 8.5.
TEST_P(MagnetRange, shouldAttractWithinBasePlusRadiusPlusExtrasTimesTheFeverFactor) {
    OnGroundDroppedItemManager* ground = Ground();
    if (GetParam().extraPickUp > 0.0f) {
        rig.body->AddAdditionalPickUpRangeDlt(GetParam().extraPickUp, 100.0f);
    }
    if (GetParam().fever) {
        // Set well above the single tick of the test, so the fever cannot run out before the range
        // is checked.
        rig.body->FeverTimeLeftLen = 50.0f;
    }
    Item* item = One(
        *ground, {0.0f, 0.0f, GetParam().distance},
        Record("Detail", EM_DROP_ITEM_SHOW_TYPE::EM_DROP_ITEM_TYPE_SHOW_CAP_SMALL, GetParam().entryExtra));
    ASSERT_NE(item, nullptr);
    rt->Step();
    EXPECT_EQ(item->AlreadyInAttractedByMainPlayerStatus(), GetParam().attracted);
    // Becoming attracted does not move it that tick.
    EXPECT_FLOAT_EQ(item->transform()->Position().z, GetParam().distance);
    EXPECT_TRUE(picked.empty());
}

// The two fever cases bracket the factor: a reach of 6.5 must grow past 120 but stay below 131,
// which puts the factor between about 18.5 and 20.2.
INSTANTIATE_TEST_SUITE_P(Defaults, MagnetRange,
                         ::testing::ValuesIn(std::vector<RangeCase>{
                             {"justInside", 6.45f, 0.0f, 0.0f, false, true},
                             {"justOutside", 6.55f, 0.0f, 0.0f, false, false},
                             {"extraPickUpRange", 7.4f, 1.0f, 0.0f, false, true},
                             {"entryExtra", 8.4f, 0.0f, 2.0f, false, true},
                             {"fever", 120.0f, 0.0f, 0.0f, true, true},
                             {"feverOutside", 131.0f, 0.0f, 0.0f, true, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// At 2.45 the item is inside the pickup reach of 2 + 0.5. It has to be taken on its first tick,
// without first spending one on becoming attracted as items farther out do.
TEST_F(GroundItems, shouldPickAnItemSpawnedInReachOnItsFirstTickWhereItLies) {
    OnGroundDroppedItemManager* ground = Ground();
    Item* item = One(*ground, {0.0f, 0.0f, 2.45f});
    ASSERT_NE(item, nullptr);
    rt->Step();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0]->dropItemType, MAIN_BASE_PROP::GOLD);
    EXPECT_TRUE(Home(*item));
    // Going home clears the item's state: a life of -1 marks it as not in use, and the record and
    // the shown detail are dropped. The event already carried the entry, which is why it can still
    // be read above.
    EXPECT_FLOAT_EQ(item->LifeLen, -1.0f);
    EXPECT_EQ(item->kRunningTimeIniInfo(), nullptr);
    EXPECT_FALSE(item->FindSingleDetail("Detail")->gameObject()->ActiveSelf());
    EXPECT_TRUE(ground->MyUsingEffects.empty());
}

// A tick of 0.02 s moves the item 5 × 0.02 + 1 = 1.1 units. After the tick that attracts it, it
// goes from 6.0 to 4.9, 3.8 and 2.7, and the next move brings it to 1.6, inside the reach of 2.5.
TEST_F(GroundItems, shouldPullAnAttractedItemBy5DtPlus1PerTickAndPickItInReach) {
    OnGroundDroppedItemManager* ground = Ground();
    Item* item = One(*ground, {0.0f, 0.0f, 6.0f});
    ASSERT_NE(item, nullptr);
    rt->Step();  // attracted
    ASSERT_TRUE(item->AlreadyInAttractedByMainPlayerStatus());
    rt->Step();
    const float step = 5.0f * 0.02f + 1.0f;
    EXPECT_NEAR(item->transform()->Position().z, 6.0f - step, 1e-4f);
    EXPECT_NEAR(item->transform()->Position().x, 0.0f, 1e-4f);
    rt->Step();
    EXPECT_NEAR(item->transform()->Position().z, 6.0f - 2 * step, 1e-4f);
    rt->Step();
    EXPECT_TRUE(picked.empty());  // 2.7 is not yet within 2.5
    // The tick starts at 2.7, still out of reach, so the item has to move first and be tested for
    // pickup afterwards within the same tick.
    rt->Step();
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_TRUE(Home(*item));
}

// The item starts 5 units away on the ground, with x at 4 and z at 3. One tick leaves 85 percent
// of both, 3.4 and 2.55, which is a distance of 4.25. Each step is a share of what remains, so the
// steps shrink as the item comes closer.
TEST_F(GroundItems, shouldCloseFifteenPercentOfTheGroundDistancePerTickInBlendMode) {
    OnGroundDroppedItemManager* ground =
        Ground([](OnGroundDroppedItemManager& g) { g.bUseAttractedLerp = true; });
    Item* item = One(*ground, {4.0f, 1.0f, 3.0f});
    ASSERT_NE(item, nullptr);
    rt->Step();
    ASSERT_TRUE(item->AlreadyInAttractedByMainPlayerStatus());
    rt->Step();
    EXPECT_NEAR(item->transform()->Position().x, 4.0f * 0.85f, 1e-4f);
    EXPECT_NEAR(item->transform()->Position().z, 3.0f * 0.85f, 1e-4f);
    EXPECT_FLOAT_EQ(item->transform()->Position().y, 1.0f);  // its height kept
}

TEST_F(GroundItems, shouldNeitherAttractNorPickWithoutACharacter) {
    OnGroundDroppedItemManager* ground = Ground();
    Item* item = One(*ground, {0.0f, 0.0f, 1.0f});
    ASSERT_NE(item, nullptr);
    // The character still stands one unit away, but the app no longer names it as the main player.
    // Items must find the player through the app and carry on when there is none.
    ClientApp::kInstance->kCurrentMainPlayer.Reset();
    rt->Step(5);
    EXPECT_FALSE(item->AlreadyInAttractedByMainPlayerStatus());
    EXPECT_TRUE(picked.empty());
    EXPECT_FALSE(Home(*item));
}

// ---- Scatter -------------------------------------------------------------------------------------------

TEST_F(GroundItems, shouldScatterAbout16UnitsIn0point4SWithEachLegTurnedAtMost30Degrees) {
    // Two default steps follow each other, both heading towards negative z with a random turn.
    // Together they cover 16 units when they point the same way.
    OnGroundDroppedItemManager* ground = Ground([](OnGroundDroppedItemManager& g) {
        g.kDroppedMovement = {std::make_shared<cRunningTimeDroppedMovingUnitInfo>(),
                              std::make_shared<cRunningTimeDroppedMovingUnitInfo>()};
    });
    rig.go->transform()->SetPosition({0.0f, 0.0f, -300.0f});  // far behind: no magnet
    // The turns are random, so several items are thrown to test the bounds on more than one path.
    for (int n = 0; n < 5; ++n) {
        const engine::Vec3 from{0.0f, 0.5f, 100.0f};
        Item* item = One(*ground, from);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->MovementRunning());
        rt->RunFor(0.5);
        const engine::Vec3 at = item->transform()->Position();
        const float moved = std::hypot(at.x - from.x, at.z - from.z);
        // The shortest path comes from one leg turned 30 degrees left and the other 30 degrees
        // right: 16 × cos 30° is about 13.86. Both turned to the same side give the longest, 16,
        // and the largest sideways shift, 16 × sin 30° = 8.
        EXPECT_GE(moved, 16.0f * std::cos(glm::radians(30.0f)) - 1e-3f);
        EXPECT_LE(moved, 16.0f + 1e-3f);
        EXPECT_LT(at.z, from.z - 13.0f);
        EXPECT_LE(std::fabs(at.x - from.x), 16.0f * 0.5f + 1e-3f);
        EXPECT_FLOAT_EQ(at.y, 0.5f);
        EXPECT_FALSE(item->MovementRunning());
    }
}

TEST(DroppedMoveStep, shouldTurnTheDirectionByAtMostTheAngleAndGiveZeroWithoutAStep) {
    engine::HeadlessRuntime rt(0.02, 3);
    cRunningTimeDroppedMovingUnitInfo step;
    for (int i = 0; i < 500; ++i) {
        const engine::Vec3 dir = cRunningTimeDroppedMovingUnitInfo::ComputeMoveDir(&step);
        EXPECT_NEAR(glm::length(dir), 1.0f, 1e-4f);
        // The turn is measured from negative z, the step's default direction. The small slack
        // covers rounding in the angle.
        EXPECT_LE(engine::math::Angle(dir, engine::Vec3(0, 0, -1)), 30.0f + 1e-2f);
    }
    // A missing step gives a zero direction and a destination equal to the start, so a gap in the
    // authored list leaves the item where it is instead of failing.
    EXPECT_EQ(cRunningTimeDroppedMovingUnitInfo::ComputeMoveDir(nullptr), engine::Vec3(0.0f));
    EXPECT_EQ(cRunningTimeDroppedMovingUnitInfo::ComputeMoveDstPostion(nullptr, {1, 2, 3}),
              engine::Vec3(1, 2, 3));
}

// ---- Life -----------------------------------------------------------------------------------------------

TEST_F(GroundItems, shouldGoHomeAfter15SecondsOfGameTimeAndWaitWhileGameTimeStands) {
    OnGroundDroppedItemManager* ground = Ground();
    rig.go->transform()->SetPosition({0.0f, 0.0f, -300.0f});
    Item* item = One(*ground, {0.0f, 0.0f, 100.0f});
    ASSERT_NE(item, nullptr);
    // A scale of 0 stops game time while the runtime goes on stepping. The returned id is needed
    // to take the scale away again.
    const std::int32_t still = ClientApp::kInstance->AddTimeScale<cSystemTimeScaleByUnit>(0.0f, 1000.0f);
    // Thirty seconds are twice the item's life, so an item that counted real time would be long
    // gone. Its life must still read the full 15.
    rt->RunFor(30.0);
    EXPECT_FALSE(Home(*item));
    EXPECT_FLOAT_EQ(item->LifeLen, 15.0f);
    ClientApp::kInstance->RemoveTimeScale(still);
    // The two runs test both sides of the limit: 14.9 seconds leave the item lying, and 15.1 in
    // total send it home without a pickup.
    rt->RunFor(14.9);
    EXPECT_FALSE(Home(*item));
    rt->RunFor(0.2);
    EXPECT_TRUE(Home(*item));
    EXPECT_TRUE(picked.empty());
}

TEST_F(GroundItems, shouldLiveLongerInRealTimeUnderASlowerGameTime) {
    OnGroundDroppedItemManager* ground = Ground();
    rig.go->transform()->SetPosition({0.0f, 0.0f, -300.0f});
    Item* item = One(*ground, {0.0f, 0.0f, 100.0f});
    ASSERT_NE(item, nullptr);
    ClientApp::kInstance->AddTimeScale<cSystemTimeScaleByUnit>(0.5f, 1000.0f);
    // Game time runs at 0.5 × 0.5 of real time here: 15 s of it take 60 s.
    rt->RunFor(50.0);
    // At a quarter of real time, 50 seconds use up 12.5 of the 15 and the item still lies there.
    // The 12 seconds after that bring the total to 15.5.
    EXPECT_FALSE(Home(*item));
    rt->RunFor(12.0);
    EXPECT_TRUE(Home(*item));
}

// ---- Forced return and the pool ----------------------------------------------------------------------

struct ForcedCase {
    const char* name;
    // Takes no arguments and cannot reach the fixture, so a case can do no more than post its
    // event.
    std::function<void()> fire;
};

class ForcedReturn : public GroundItems, public ::testing::WithParamInterface<ForcedCase> {};

TEST_P(ForcedReturn, shouldSendEveryItemHomeAtOnceAndNeverStepOrShowItThere) {
    OnGroundDroppedItemManager* ground = Ground([](OnGroundDroppedItemManager& g) {
        // Gives the items a step to run, so the event catches them in the middle of their scatter
        // and has to stop that as well.
        g.kDroppedMovement = {std::make_shared<cRunningTimeDroppedMovingUnitInfo>()};
    });
    rig.go->transform()->SetPosition({0.0f, 0.0f, -300.0f});
    const auto* made = ground->GenerateOnGroundItems(Record(), {0.0f, 0.0f, 100.0f}, 3);
    ASSERT_NE(made, nullptr);
    // The returned list belongs to the manager, so the references are copied before the event
    // makes it take the items back.
    const std::vector<engine::Ref<Item>> items = *made;
    GetParam().fire();
    // No frame is stepped between the event and these checks: the items must be home by the time
    // the call returns, not on their next tick.
    EXPECT_TRUE(ground->MyUsingEffects.empty());
    std::vector<engine::Vec3> where;
    for (const auto& ref : items) {
        ASSERT_NE(ref.Get(), nullptr);
        EXPECT_TRUE(Home(*ref.Get()));
        EXPECT_FALSE(ref->MovementRunning());
        where.push_back(ref->transform()->Position());
    }
    // The character walks onto the spot: nothing at home is attracted, picked, moved or shown.
    rig.go->transform()->SetPosition({0.0f, 0.0f, 100.0f});
    // One second is 50 ticks with the character standing on the items. A pooled item that was
    // still being stepped would be attracted or picked within the first few.
    rt->RunFor(1.0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = *items[i].Get();
        EXPECT_TRUE(Home(item));
        EXPECT_FLOAT_EQ(item.LifeLen, -1.0f);
        EXPECT_FALSE(item.AlreadyInAttractedByMainPlayerStatus());
        EXPECT_EQ(item.transform()->Position(), where[i]);
        EXPECT_FALSE(item.FindSingleDetail("Detail")->gameObject()->ActiveInHierarchy());
    }
    EXPECT_TRUE(picked.empty());
}

// Both events must lead to the same result, so the whole test runs once for a scene switch and
// once for the display of the level's end.
INSTANTIATE_TEST_SUITE_P(
    Events, ForcedReturn,
    ::testing::ValuesIn(std::vector<ForcedCase>{
        {"sceneSwitch", [] { EventManager::Call(EventDefine::E_BeforeCallLoadGameLevel(1)); }},
        {"levelEndShown", [] { EventManager::Call(EventDefine::E_GameFinishDisplayEvent(true)); }},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundItems, shouldHandOutAReturnedItemAgainWithAFreshState) {
    OnGroundDroppedItemManager* ground = Ground([](OnGroundDroppedItemManager& g) {
        // Keeps the pool as small as the settings allow, so that the few requests below are enough
        // to get the returned item back.
        g.iCap = 1;
        g.iEverySrcObjCloneSafeCap = 1;
    });
    Item* first = One(*ground, {0.0f, 0.0f, 2.0f});
    ASSERT_NE(first, nullptr);
    // The item lies at 2.0, within the pickup reach of 2.5, so a single tick is enough to have it
    // picked and sent home.
    rt->Step();
    ASSERT_TRUE(Home(*first));
    rig.go->transform()->SetPosition({0.0f, 0.0f, -300.0f});
    std::vector<Item*> again;
    // The pool may hand out other items first, so four are requested and the test looks for the
    // first one among them instead of expecting it at once.
    for (int i = 0; i < 4; ++i) {
        again.push_back(One(*ground, {0.0f, 0.0f, 50.0f}));
    }
    const bool reused = std::find(again.begin(), again.end(), first) != again.end();
    EXPECT_TRUE(reused);
    // The state of the earlier use must not leak into the new one: the attraction is off, the life
    // is back from -1 to 15, and the detail hidden on the way home shows again.
    EXPECT_FALSE(first->AlreadyInAttractedByMainPlayerStatus());
    EXPECT_FLOAT_EQ(first->LifeLen, 15.0f);
    EXPECT_TRUE(first->FindSingleDetail("Detail")->gameObject()->ActiveSelf());
}

TEST_F(GroundItems, shouldTakeItsParkedItemsAlongWhenItGoes) {
    OnGroundDroppedItemManager* ground = Ground();
    // Held as a reference instead of a raw pointer, so that it can be read after the pool is
    // destroyed and then gives null.
    const engine::Ref<engine::Transform> pool = ground->kDstPool;
    ASSERT_NE(pool.Get(), nullptr);
    // Makes sure that items are parked in the pool beforehand; otherwise its disappearance would
    // say nothing about them.
    ASSERT_GT(pool->ChildCount(), 0);
    engine::Destroy(ground->gameObject());
    rt->Step(2);
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(OnGroundDroppedItemManager::kInstance, nullptr);
}

// ---- Looks ----------------------------------------------------------------------------------------------

TEST_F(GroundItems, shouldGiveAnItemThePickupLookOfItsKindAndNoneForAKindWithoutOne) {
    OnGroundDroppedItemManager* ground = Ground([](OnGroundDroppedItemManager& g) {
        auto look = std::make_shared<cDroppedItemEffectIniUnit>();
        look->kDropType = EM_DROP_ITEM_SHOW_TYPE::EM_DROP_ITEM_TYPE_SHOW_CAP_SMALL;
        look->kPickedSoundEffect = "sfx_gold_pick";
        look->kPickedEffect = "FX_Pick";
        // The list starts with a null entry on purpose. It has to be skipped when the looks are
        // indexed by kind, which is why the table checked at the end holds one look and not two.
        g.kDroppedEffect = {nullptr, look};
    });
    rig.go->transform()->SetPosition({0.0f, 0.0f, -300.0f});
    Item* gold = One(*ground, {0.0f, 0.0f, 50.0f});
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->kPickedSoundEffect(), "sfx_gold_pick");
    EXPECT_EQ(gold->kPickedEffect(), "FX_Pick");
    Item* hp = One(*ground, {0.0f, 0.0f, 50.0f},
                   Record("Detail", EM_DROP_ITEM_SHOW_TYPE::EM_DROP_ITEM_TYPE_SHOW_HP));
    // A kind without a look still spawns. Its sound and effect names are empty, so code that plays
    // them has to allow for empty names.
    ASSERT_NE(hp, nullptr);
    EXPECT_TRUE(hp->kPickedSoundEffect().empty());
    EXPECT_EQ(ground->GetDroppedEffect(EM_DROP_ITEM_SHOW_TYPE::EM_DROP_ITEM_TYPE_SHOW_HP), nullptr);
    EXPECT_EQ(ground->kDicDroppedEffect.size(), 1u);
}

}  // namespace
