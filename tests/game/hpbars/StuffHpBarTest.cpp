// The obstacle's world HP bar: made at the first activation at the "HPBarPos" point (3 units up without
// one), hidden until the HP differs from the full bar, gone with the obstacle into its pool, and
// attached afresh with the new life's HP when the obstacle is reborn in a game scene.
#include "core/app/GameSceneManager.h"
#include "engine/ui/Selectable.h"
#include "game/hpbars/UIStuffBaseHPBar.h"
#include "tests/game/combat/obstacles/ObstacleFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Follows one obstacle through two lives with the same bar, once for each way of placing it. The
// scene manager is set up first, then MakeOne builds the obstacle, Spawn starts a life with a
// given HP, and Tick passes time. The slider shows the current HP as a share of Hpmax, which each
// Spawn sets anew.
struct BarPointCase {
    std::string name;
    bool bWithPoint;
    // Expected position of the bar relative to the obstacle.
    engine::Vec3 kExpectedLocal;
};

class StuffHpBar : public obstacle_test::ObstacleScene, public ::testing::WithParamInterface<BarPointCase> {
protected:
    // The scene manager and its scene index are in place before a test makes its obstacle.
    StuffHpBar() {
        auto* scenes = engine::GameObject::Create("Scenes")->AddComponent<GameSceneManager>();
        scenes->CurrentSceneIndex = 3;
    }
    SceneStuffObjBase* MakeOne(bool _bWithPoint) {
        return Make(
            {0, 0, 0},
            [_bWithPoint](SceneStuffObjBase& s) {
                if (_bWithPoint) {
                    engine::GameObject* point = engine::GameObject::Create("HPBarPos");
                    // The point is attached first and then placed, so the offset is relative to
                    // the obstacle.
                    point->transform()->SetParent(s.transform(), false);
                    point->transform()->SetLocalPosition({0.0f, 1.6f, 0.2f});
                }
            },
            true);
    }
    // Updates the obstacle by hand before each engine frame, with the frame's own 0.02 s, so 0.2 s
    // makes ten rounds. The count is cut to whole steps.
    void Tick(SceneStuffObjBase* _kStuff, double _fSeconds) {
        for (int i = 0; i < static_cast<int>(_fSeconds / 0.02); ++i) {
            _kStuff->OnUpdateCall(0.02f);
            rt.Step();
        }
    }
    static bool SliderShown(const UIStuffBaseHPBar& _kBar) {
        return _kBar.HPSlider && _kBar.HPSlider->gameObject()->ActiveSelf();
    }
};

TEST_P(StuffHpBar, shouldFollowTheObstacleFromItsFirstDamageToItsNextLife) {
    SceneStuffObjBase* stuff = MakeOne(GetParam().bWithPoint);
    Spawn(stuff, {2, 0, 7}, 40.0f);
    UIStuffBaseHPBar* bar = stuff->StuffBaseHPBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform()->Parent(), stuff->transform());
    // Read in local space, so the obstacle's own place at {2, 0, 7} does not enter the comparison.
    const engine::Vec3 local = bar->transform()->LocalPosition();
    EXPECT_NEAR(local.x, GetParam().kExpectedLocal.x, 1e-4f);
    EXPECT_NEAR(local.y, GetParam().kExpectedLocal.y, 1e-4f);
    EXPECT_NEAR(local.z, GetParam().kExpectedLocal.z, 1e-4f);
    EXPECT_EQ(stuff->MyChild()->gameObject()->Name(), "Body") << "the bar is never taken for the body";
    Tick(stuff, 0.2);
    EXPECT_FALSE(SliderShown(*bar)) << "undamaged";

    // 10 of 40 HP is the quarter that the slider must reach.
    stuff->CurrentHP(10.0f);
    Tick(stuff, 0.3);
    EXPECT_TRUE(SliderShown(*bar));
    EXPECT_NEAR(bar->HPSlider->Value(), 0.25f, 1e-3f);

    stuff->KillMySelf(false);
    rt.Step();
    EXPECT_FALSE(bar->gameObject()->ActiveInHierarchy()) << "gone with the obstacle";

    // The second life has another place and 60 HP instead of 40, so values kept from the first
    // life would fail the checks below.
    Spawn(stuff, {0, 0, 30}, 60.0f);
    EXPECT_EQ(stuff->StuffBaseHPBar(), bar) << "one bar for every life";
    EXPECT_TRUE(bar->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(SliderShown(*bar));
    EXPECT_FLOAT_EQ(bar->Hpmax, 60.0f);
    EXPECT_FLOAT_EQ(bar->HPSlider->Value(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Points, StuffHpBar,
                         ::testing::ValuesIn(std::vector<BarPointCase>{
                             {"atItsHPBarPos", true, {0.0f, 1.6f, 0.2f}},
                             {"threeUpWithoutOne", false, {0.0f, 3.0f, 0.0f}},
                         }),
                         [](const auto& info) { return info.param.name; });

}  // namespace
