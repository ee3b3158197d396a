/*
 * Checks how InputCache stores joystick clicks, hands one out and forgets the rest. The fixture
 * sets the headless clock, raises E_JoyClicked and lets frames run, so each click has a known
 * stamp and its running number as its x position. The tests then ask for a unit and compare that
 * number and the count still cached. Clock time must be set before the click is raised, and
 * expired clicks leave only when a frame is stepped. The default life of a click is 1 second.
 */
#include "core/data/PublicConst.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/InputCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Type = PublicConst::INPUT_CAHCE_TYPE;
constexpr Type kClick = Type::INPUT_CAHCE_TYPE_DEFAULT;
// A second type value with a life of 0; no click is cached under it, so a lookup for it finds
// nothing.
const Type kOtherType = static_cast<Type>(1);

class InputCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache_ = engine::GameObject::Create("GameManagers")->AddComponent<InputCache>();
        rt_.Step();
    }
    // A click `at` seconds of real time since start-up, its position (i, 0) for the i-th click.
    void ClickAt(double at) {
        // The clock comes first because the cache stamps the click with the real time at which the
        // event arrives.
        rt_.Clock().Set(at);
        // Counting up before use makes the first click 1, which leaves 0 free to mean no unit in
        // Which.
        EventManager::Call(EventDefine::E_JoyClicked(Vec2(static_cast<float>(++clicks_), 0)));
    }
    // Which click a unit is (1 for the first); 0 for none.
    static int Which(const InputCache::CacheUnitPtr& unit) {
        return unit ? static_cast<int>(unit->kCacheData.x) : 0;
    }
    std::size_t Cached() const { return cache_->AllCacheUnits().size(); }

    // Each step adds 0.01 s to the clock, so a frame stepped at 10.9 is seen at 10.91.
    engine::HeadlessRuntime rt_{0.01};
    InputCache* cache_ = nullptr;
    int clicks_ = 0;
};

TEST_F(InputCacheTest, shouldGiveTheNewerOfTwoClicksAndEmptyTheCache) {
    EXPECT_EQ(InputCache::kInstance, cache_);
    ClickAt(10.0);
    ClickAt(10.6);
    rt_.Clock().Set(10.9);
    rt_.Step();
    ASSERT_EQ(Cached(), 2u);
    EXPECT_FLOAT_EQ(cache_->AllCacheUnits()[0]->fTimeStamp, 10.0f) << "stamped in real time";
    InputCache::CacheUnitPtr taken = cache_->GetValidCachUnit(kClick, false);
    EXPECT_EQ(Which(taken), 2);
    EXPECT_TRUE(taken->bValid);
    // Taking one unit empties the whole cache: click 1 is gone too, although at 0.91 s old it was
    // still valid.
    EXPECT_EQ(Cached(), 0u);
    EXPECT_EQ(cache_->GetValidCachUnit(kClick, false), nullptr);
}

TEST_F(InputCacheTest, shouldGiveTheOldestWhenAskedForTheLongestTime) {
    ClickAt(10.0);
    ClickAt(10.3);
    ClickAt(10.6);
    EXPECT_EQ(Which(cache_->GetValidCachUnit(kClick, true)), 1);
    EXPECT_EQ(Cached(), 0u);
}

TEST_F(InputCacheTest, shouldGiveTheLaterOfClicksOfTheSameMoment) {
    ClickAt(10.0);
    ClickAt(10.0);
    EXPECT_EQ(Which(cache_->GetValidCachUnit(kClick, false)), 2);
    ClickAt(10.0);
    ClickAt(10.0);
    // Clicks 3 and 4 share a stamp, and the later one wins a tie even when the oldest is asked
    // for.
    EXPECT_EQ(Which(cache_->GetValidCachUnit(kClick, true)), 4);
}

TEST_F(InputCacheTest, shouldDropAClickOlderThanItsLifeOfRealTimeOnTheNextFrame) {
    engine::Time::SetTimeScale(0);  // paused: the life runs on all the same
    ClickAt(10.0);
    ClickAt(10.5);
    rt_.Clock().Set(10.95);
    rt_.Step();  // 10.96
    EXPECT_EQ(Cached(), 2u);
    rt_.Clock().Set(11.05);
    EXPECT_EQ(Cached(), 2u) << "pruned by the frame, not before";
    // The frame runs at 11.06: click 1 is 1.06 s old and goes, click 2 is 0.56 s old and stays.
    rt_.Step();
    ASSERT_EQ(Cached(), 1u);
    EXPECT_EQ(Which(cache_->AllCacheUnits()[0]), 2);
    rt_.Clock().Set(11.6);
    rt_.Step();
    EXPECT_EQ(Cached(), 0u);
    // The time scale is set through a static call, not on rt_, so it is put back to normal here.
    engine::Time::SetTimeScale(1);
}

TEST_F(InputCacheTest, shouldFollowTheTunedLife) {
    auto* tuning = engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
    tuning->fClickCacheValidTimeLen = 2;
    rt_.Step();
    ClickAt(10.0);
    // After the step the click is about 1.51 s old, past the default life of 1 but within the
    // tuned 2.
    rt_.Clock().Set(11.5);
    rt_.Step();
    EXPECT_EQ(Cached(), 1u);
    EXPECT_FLOAT_EQ(InputCache::cCacheUnit::GetValidTimeLenByType(kClick), 2);
}

TEST_F(InputCacheTest, shouldLeaveTheCacheAloneWhenNoUnitOfTheTypeIsValid) {
    ClickAt(10.0);
    EXPECT_EQ(cache_->GetValidCachUnit(kOtherType, false), nullptr);
    // At 11.5 the click is 1.5 s old, so the type matches but the life is over.
    EXPECT_EQ(cache_->GetValidCachUnitlate(kClick, 11.5f), nullptr);
    EXPECT_EQ(Cached(), 1u);
}

// Clicks at 10.0 and 10.5; what each variant takes at a given time, and whether the cache is emptied.
enum class Variant { Early, Late };
struct AtTimeCase {
    // Becomes the test name suffix, so it must be unique and hold only characters GoogleTest
    // accepts.
    std::string name;
    Variant variant;
    float time;
    int taken;  // 1 or 2, 0 for none
    bool emptied;
};

class InputCacheAtTimeTest : public InputCacheTest, public ::testing::WithParamInterface<AtTimeCase> {};

TEST_P(InputCacheAtTimeTest, shouldTakeTheUnitValidAtTheGivenTime) {
    const AtTimeCase& c = GetParam();
    ClickAt(10.0);
    ClickAt(10.5);
    InputCache::CacheUnitPtr unit = c.variant == Variant::Early
                                        ? cache_->GetValidCachUnitEarly(kClick, c.time)
                                        : cache_->GetValidCachUnitlate(kClick, c.time);
    EXPECT_EQ(Which(unit), c.taken);
    EXPECT_EQ(Cached(), c.emptied ? 0u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Times, InputCacheAtTimeTest,
                         ::testing::ValuesIn(std::vector<AtTimeCase>{
                             {"earlyTakesTheFarthestOfBoth", Variant::Early, 10.8f, 1, true},
                             {"earlyTakesTheOnlyOneStillValid", Variant::Early, 11.2f, 2, true},
                             {"earlyEmptiesTheCacheEvenWithNoneValid", Variant::Early, 12.0f, 0, true},
                             {"earlyHoldsUpToTheEndOfTheLife", Variant::Early, 11.0f, 1, true},
                             {"lateTakesTheNearest", Variant::Late, 10.8f, 2, true},
                             {"lateMeasuresFromTheGivenTimeNotNow", Variant::Late, 10.1f, 1, true},
                             {"lateLeavesTheCacheWithNoneValid", Variant::Late, 12.0f, 0, false},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST(InputCacheUnit, shouldLiveNoTimeForAnotherTypeAndEndWhenMarkedUsed) {
    engine::HeadlessRuntime rt;
    EXPECT_FLOAT_EQ(InputCache::cCacheUnit::GetValidTimeLenByType(kClick), 1);
    EXPECT_EQ(InputCache::cCacheUnit::GetValidTimeLenByType(kOtherType), 0);
    InputCache::cCacheUnit other;
    other.kType = kOtherType;
    other.fTimeStamp = 5;
    // The end of the life is inclusive, so even a life of 0 holds at the very moment of the stamp.
    EXPECT_TRUE(other.IfValid(5));
    EXPECT_FALSE(other.IfValid(5.001f));
    InputCache::cCacheUnit click;
    click.fTimeStamp = 5;
    EXPECT_TRUE(click.IfValid(5.5f));
    click.SetSelf2InValid();
    // The same time passed just above; the mark alone ends the unit, whatever life it has left.
    EXPECT_FALSE(click.IfValid(5.5f));
}

TEST_F(InputCacheTest, shouldClearTheInstanceAndStopListeningWhenItGoes) {
    engine::Destroy(cache_->gameObject());
    rt_.Step();
    // Read through the static pointer, since cache_ still holds the address of the destroyed
    // component.
    EXPECT_EQ(InputCache::kInstance, nullptr);
    EventManager::Call(EventDefine::E_JoyClicked(Vec2(1, 0)));  // nobody left to take it
}

}  // namespace
