// The assistant weapon choice in chapter 0 after the default gun: as many tiles as there are weapons
// left to offer (at most two), the pressed one equipped and the level continued; with none left the
// panel never shows and the level goes on at once.
#include "screens/inlevel/UIPairWeaponSelectPanel.h"
#include "tests/screens/inlevel/InLevelScreensFixture.h"

namespace {

using namespace EventDefine;

// The name feeds the test's name. The value of tiles is the number of tiles expected on show once
// alsoInUse has been added to the weapons in use.
struct PairCase {
    const char* name;
    std::vector<std::int32_t> alsoInUse;  // besides the default gun
    std::size_t tiles;
};

class PairWeaponChoice : public InLevelScreens, public ::testing::WithParamInterface<PairCase> {
protected:
    // Tiles are hidden rather than removed, so the size of UIWeaponItems says nothing about the
    // offer. Empty references are skipped before their object is asked for.
    static std::size_t TilesShown() {
        std::size_t shown = 0;
        for (const auto& ref : UIPairWeaponSelectPanel::Instance()->UIWeaponItems) {
            shown += ref && ref->gameObject()->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST_P(PairWeaponChoice, shouldOfferWhatIsLeftAndContinueTheLevelOnceChosen) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(StepUntilTheMapIsLoaded());
    // By now the default gun must have been picked, so it already counts as in use when the offer
    // is made.
    StepFor(1.1);
    ASSERT_EQ(gunPicks.size(), 1u);
    // The ids go straight into the group before the event is called, because the offer leaves out
    // whatever is in use at that moment.
    for (const std::int32_t id : GetParam().alsoInUse) {
        GameInsideWeaponManager::KInstance->CurrentUsingWeaponIdGroup.push_back(id);
    }
    const std::vector<std::int32_t> before = WeaponsInUse();

    EventManager::Call(E_PairWeaponSelectEvent());
    rt->Step();
    if (GetParam().tiles == 0) {
        EXPECT_FALSE(Shown("UIPairWeaponsSelect"));
        EXPECT_FALSE(manager->PairMainGunSelectionPanOpen());
        EXPECT_EQ(powerUps, 1) << "the level goes on at once";
        return;
    }
    ASSERT_TRUE(Shown("UIPairWeaponsSelect"));
    EXPECT_TRUE(manager->PairMainGunSelectionPanOpen());
    EXPECT_EQ(TilesShown(), GetParam().tiles);
    EXPECT_EQ(powerUps, 0);

    // A hidden tile cannot be pressed, so the handler is called directly. With one weapon on offer
    // only index 0 is valid; index 1 must log an error and leave the panel open.
    if (GetParam().tiles == 1) {
        UIPairWeaponSelectPanel::Instance()->SelectCurrentPairWeapon(1);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "副武器选择按钮下标越界:1")) << "a hidden tile";
        EXPECT_TRUE(Shown("UIPairWeaponsSelect"));
    }
    // The id is read before the press, while the tile still shows its offer.
    const std::int32_t pressed = UIPairWeaponSelectPanel::Instance()->UIWeaponItems[0]->WeaponId;
    ASSERT_TRUE(Press("UIPairWeaponsSelect/WeaponPanel/WeaponItem0"));
    EXPECT_EQ(powerUps, 1);
    EXPECT_FALSE(Shown("UIPairWeaponsSelect"));
    EXPECT_FALSE(manager->PairMainGunSelectionPanOpen());
    EXPECT_EQ(TilesShown(), 0u);
    // Compared with the list taken before the event: the pressed weapon must be new in it, which
    // also proves that a weapon already in use was not offered.
    const std::vector<std::int32_t> after = WeaponsInUse();
    EXPECT_NE(std::find(after.begin(), after.end(), pressed), after.end()) << pressed << " is in use";
    EXPECT_EQ(std::find(before.begin(), before.end(), pressed), before.end()) << "it was on offer";
}

// The three ids of the second case leave one weapon, and adding 2017000 leaves none, so 2017000 is
// the one offered in the second case.
INSTANTIATE_TEST_SUITE_P(Cases, PairWeaponChoice,
                         ::testing::Values(PairCase{"twoOfMany", {}, 2},
                                           PairCase{"oneLeft", {2011000, 2012000, 2016000}, 1},
                                           PairCase{"noneLeft", {2011000, 2012000, 2016000, 2017000}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
