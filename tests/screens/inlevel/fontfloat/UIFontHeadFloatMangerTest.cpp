// The floating damage numbers in chapter 0 as the game boots into it: the panel opens when the character
// enters and closes before the next load, sends its two device lines, keeps five numbers per template,
// takes one from its kind's pool for every announced hit and takes it back when its pop is over.
#include "core/app/ClientApp.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/EnemyRoleBase.h"
#include "screens/inlevel/fontfloat/UIFontFloatControlUnit.h"
#include "screens/inlevel/fontfloat/UIFontHeadFloatManger.h"
#include "tests/screens/inlevel/InLevelScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using KIND = PublicConstTypes::FONT_FLOAT_KIND;
using Unit = UIFontFloatControlUnit;

// The tests hit enemies by event and read the manager's two stores directly: kPoolFontFloat holds
// the idle numbers by kind, kUsingFontFloat those in flight. A number moves from the first to the
// second on a hit and back when its pop ends.
class FontFloats : public InLevelScreens {
protected:
    // The message handler has to be registered before Boot, because the panel sends its device
    // lines while it opens; later they would be missed. The short wait gives the character time to
    // enter, which opens the panel.
    void SetUp() override {
        InLevelScreens::SetUp();
        messageId_ = EventManager::Register<E_DeviceMassageInfo>(
            [this](E_DeviceMassageInfo e) { deviceLines.push_back(e.DeviceMassage); });
        Boot();
        StepFor(0.2);
        numbers = UIFontHeadFloatManger::kInstance;
        ASSERT_NE(numbers, nullptr);
    }
    // The handler captures this fixture, so it is removed before the base class is torn down.
    void TearDown() override {
        EventManager::Remove(messageId_);
        InLevelScreens::TearDown();
    }

    // A shooter held in front of the chapter's camera (its body kinematic), left to itself.
    EnemyRoleBase* Target(const engine::Vec3& _kAhead = {0, 1, 8}) {
        // The offset is added along the world's axes and does not turn with the camera.
        const engine::Camera* camera = ClientApp::kInstance->kSceneMainCamera.Get();
        const engine::Vec3 at = camera->transform()->Position() + _kAhead;
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Enemies/Enemy_RangedShooter"), at,
                                engine::Quat{1, 0, 0, 0});
        // Gravity and forces do not move a kinematic body, so the enemy stays where a test puts it
        // and its screen point can be predicted.
        go->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return go->GetComponent<EnemyRoleBase>();
    }
    // A null enemy is allowed and becomes an empty reference, which stands for a number without a
    // target.
    static void Hit(KIND _kKind, int _iDamage, EnemyRoleBase* _kEnemy) {
        EventManager::Call(
            E_EnemyRoleTakeDamageDisplayEvent(_kKind, _iDamage, engine::Ref<EnemyRoleBase>(_kEnemy)));
    }
    std::size_t Idle(KIND _kKind) const { return numbers->kPoolFontFloat[_kKind].size(); }
    // Numbers in flight are kept in the order of their hits, so index 0 is the oldest. An index
    // out of range throws instead of reading past the end.
    Unit* Flying(std::size_t _i) const { return numbers->kUsingFontFloat.at(_i).Get(); }
    static engine::Vec2 Anchored(const Unit* _kUnit) { return _kUnit->rectTransform->AnchoredPosition(); }

    UIFontHeadFloatManger* numbers = nullptr;
    std::vector<std::string> deviceLines;

private:
    std::uint64_t messageId_ = 0;
};

TEST_F(FontFloats, shouldOpenOnEntryWithItsPoolsAndDeviceLinesAndCloseBeforeTheNextLoad) {
    EXPECT_TRUE(numbers->SelfActived()) << "opened when the character entered";
    ASSERT_EQ(deviceLines.size(), 2u);
    EXPECT_EQ(deviceLines[0], "屏幕大小：1080  1920  伤害显示画布大小：1080  1920");
    EXPECT_EQ(deviceLines[1], "屏幕大小：1080  1920  再次设置伤害显示画布大小：1080  1920");
    EXPECT_EQ(Idle(KIND::FONT_FLOAT_KIND_NORMAL), 5u);
    EXPECT_EQ(Idle(KIND::FONT_FLOAT_KIND_CRIT), 5u);
    EXPECT_EQ(numbers->prefabsNames[KIND::FONT_FLOAT_KIND_CRIT], "FontFloat_Crit");
    // Two kinds with five numbers each make ten children: idle numbers stay under the panel.
    EXPECT_EQ(numbers->transform()->ChildCount(), 10);

    // Starts as true so that a load which never announces itself fails the test as well. The
    // handler counts a panel that no longer exists as closed.
    bool openAtTheLoad = true;
    const auto hook =
        EventManager::Register<E_StartedLoadGameLevel>([&openAtTheLoad](E_StartedLoadGameLevel) {
            openAtTheLoad =
                UIFontHeadFloatManger::kInstance && UIFontHeadFloatManger::kInstance->SelfActived();
        });
    GameSceneManager::kInstance->LoadDstSceneAsync(GameSceneManager::MiddleSceneIndex);
    // Removed right after the call, so the event has to be announced inside LoadDstSceneAsync to
    // be seen.
    EventManager::Remove(hook);
    EXPECT_FALSE(openAtTheLoad) << "closed before the next scene loads";
}

TEST_F(FontFloats, shouldTakeEachKindsNumberFromItsOwnPoolAndGiveItBackAfterThePop) {
    EnemyRoleBase* enemy = Target();
    Hit(KIND::FONT_FLOAT_KIND_NORMAL, 37, enemy);
    Hit(KIND::FONT_FLOAT_KIND_CRIT, 120, enemy);
    // One hit of each kind takes one from each pool, 5 to 4. Had both come from one pool, the
    // counts would be 3 and 5.
    EXPECT_EQ(Idle(KIND::FONT_FLOAT_KIND_NORMAL), 4u);
    EXPECT_EQ(Idle(KIND::FONT_FLOAT_KIND_CRIT), 4u);
    ASSERT_EQ(numbers->kUsingFontFloat.size(), 2u);
    const Unit* normal = Flying(0);
    const Unit* crit = Flying(1);
    EXPECT_EQ(normal->theText->GetText(), "37");
    EXPECT_EQ(crit->theText->GetText(), "120");
    EXPECT_EQ(crit->gameObject()->Name(), "FontFloat_Crit");
    // Siblings are drawn in order, so index 0 lies furthest back. The critical number came second,
    // takes index 0 and moves the first one up to index 1.
    EXPECT_EQ(normal->transform()->GetSiblingIndex(), 1) << "an enemy's newest number is drawn behind";
    EXPECT_EQ(crit->transform()->GetSiblingIndex(), 0);

    rt->Step();
    // The critical look: bigger, golden, shaken at an enlarged scale.
    EXPECT_GT(crit->theText->FontSize(), normal->theText->FontSize());
    EXPECT_GT(crit->theText->GetColor().r, 0.9f);
    EXPECT_LT(crit->theText->GetColor().b, 0.5f);
    EXPECT_EQ(crit->mode, Unit::DisplayMode::Shake);
    // While shaking, the scale is the starting scale times one plus enlarge: an enlarge of 0.5
    // would show the text at one and a half times its size.
    EXPECT_NEAR(crit->theText->transform()->LocalScale().x, crit->initScale.x * (1.0f + crit->enlarge),
                1e-4f);

    // Has to outlast the pop of both kinds, or a number would still be in flight at the checks
    // below.
    StepFor(0.7);
    EXPECT_TRUE(numbers->kUsingFontFloat.empty()) << "both pops are over";
    EXPECT_EQ(Idle(KIND::FONT_FLOAT_KIND_NORMAL), 5u);
    EXPECT_EQ(Idle(KIND::FONT_FLOAT_KIND_CRIT), 5u);
    // The pointers are still good here because a finished number is hidden and pooled, not
    // destroyed. Its text and scale are reset, so the next hit does not start with an old value or
    // an enlarged size.
    EXPECT_FALSE(crit->gameObject()->ActiveSelf());
    EXPECT_EQ(crit->theText->GetText(), "");
    EXPECT_EQ(crit->theText->transform()->LocalScale(), (engine::Vec3{1, 1, 1})) << "a shaken number rests";
}

TEST_F(FontFloats, shouldCloneTheSixthNumberOfAKindWithinOnePopAndKeepIt) {
    EnemyRoleBase* enemy = Target();
    // No frame runs between the hits, so none of the numbers can return in time. Five hits empty
    // the pool and the sixth has to make a new number.
    for (int i = 0; i < 6; ++i) {
        Hit(KIND::FONT_FLOAT_KIND_NORMAL, 10 + i, enemy);
    }
    ASSERT_EQ(numbers->kUsingFontFloat.size(), 6u);
    EXPECT_EQ(Idle(KIND::FONT_FLOAT_KIND_NORMAL), 0u);
    EXPECT_EQ(Flying(5)->gameObject()->Name(), "FontFloat_Normal") << "a clone named like the others";
    // The ten numbers made at the start plus the one clone.
    EXPECT_EQ(numbers->transform()->ChildCount(), 11);
    StepFor(0.7);
    // The pool grows from 5 to 6, so a later burst of six needs no further clone.
    EXPECT_EQ(Idle(KIND::FONT_FLOAT_KIND_NORMAL), 6u) << "the pool keeps the clone";
}

TEST_F(FontFloats, shouldLogAKindWithoutTemplateAndShowNothing) {
    // This kind has no template behind it. The hit must end in an error naming the kind, with
    // nothing put in flight.
    Hit(KIND::FONT_FLOAT_KIND_DEFAULT, 5, Target());
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Error, "没有找到当前伤害显示资源文件：FONT_FLOAT_KIND_DEFAULT"));
    EXPECT_TRUE(numbers->kUsingFontFloat.empty());
}

TEST_F(FontFloats, shouldSendANumberWithoutTargetStraightBack) {
    Hit(KIND::FONT_FLOAT_KIND_NORMAL, 5, nullptr);
    // Checked without a frame in between: the number must be back in its pool by the time the
    // event call returns.
    EXPECT_TRUE(numbers->kUsingFontFloat.empty());
    EXPECT_EQ(Idle(KIND::FONT_FLOAT_KIND_NORMAL), 5u);
}

TEST_F(FontFloats, shouldEndTheNumbersInFlightWhenClosedAndShowNothingWhileClosed) {
    Hit(KIND::FONT_FLOAT_KIND_CRIT, 5, Target());
    ASSERT_EQ(numbers->kUsingFontFloat.size(), 1u);
    // Closing must return the numbers itself. One left in flight would be missing from its pool
    // when the panel opens again.
    numbers->CloseSelf();
    EXPECT_TRUE(numbers->kUsingFontFloat.empty());
    EXPECT_EQ(Idle(KIND::FONT_FLOAT_KIND_CRIT), 5u) << "back in its pool, not lost in flight";
    Hit(KIND::FONT_FLOAT_KIND_NORMAL, 5, Target());
    EXPECT_TRUE(numbers->kUsingFontFloat.empty());
    // A hit on a closed panel is ignored quietly; it is not treated as a missing template.
    EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "伤害显示"));
}

TEST_F(FontFloats, shouldFollowItsEnemyOnScreenAndStayWhereItWasOnceTheEnemyIsGone) {
    EnemyRoleBase* enemy = Target();
    Hit(KIND::FONT_FLOAT_KIND_NORMAL, 9, enemy);
    Unit* unit = Flying(0);
    // With no drift the number must sit exactly on its enemy's screen point. The long duration
    // keeps it from returning to its pool before the test has finished with it.
    unit->xSpeed = 0.0f;
    unit->ySpeed = 0.0f;
    unit->duration = 5.0f;
    const engine::Camera* camera = ClientApp::kInstance->kSceneMainCamera.Get();
    rt->Step();
    // Screen and canvas are both 1080 by 1920 here, so a screen point can be compared with the
    // anchored position without scaling.
    engine::Vec2 expected =
        engine::RectTransformUtility::WorldToScreenPoint(camera, enemy->MyWorldCenterPosTop());
    EXPECT_NEAR(Anchored(unit).x, expected.x, 0.5f);
    EXPECT_NEAR(Anchored(unit).y, expected.y, 0.5f);

    // Only the enemy moves and the camera stays, so the number has to work out its anchor anew in
    // each frame rather than keep the point of the hit.
    enemy->transform()->SetPosition(enemy->transform()->Position() + engine::Vec3{1.5f, 0, 0});
    rt->Step();
    expected = engine::RectTransformUtility::WorldToScreenPoint(camera, enemy->MyWorldCenterPosTop());
    EXPECT_NEAR(Anchored(unit).x, expected.x, 0.5f) << "follows the moving enemy";

    // A frame runs after the destruction, so the number has met the missing enemy before its
    // anchor is noted. From then on that world position must not change.
    engine::Destroy(enemy->gameObject());
    rt->Step();
    const engine::Vec3 lastAnchor = unit->relativePosition;
    // Drift is switched on only now, to show that losing the enemy freezes the anchor and not the
    // movement. The check asks for more than 20 pixels instead of an exact height, as the path is
    // a curve.
    unit->ySpeed = 100.0f;
    StepFor(0.5);
    EXPECT_EQ(unit->relativePosition, lastAnchor);
    expected = engine::RectTransformUtility::WorldToScreenPoint(camera, lastAnchor);
    EXPECT_NEAR(Anchored(unit).x, expected.x, 0.5f) << "stays on the last place";
    EXPECT_GT(Anchored(unit).y, expected.y + 20.0f) << "still drifting";
}

TEST_F(FontFloats, shouldRiseAlongItsParabolaToNinetySixPixelsAndFallAgain) {
    Hit(KIND::FONT_FLOAT_KIND_NORMAL, 9, Target());
    Unit* unit = Flying(0);
    // No sideways drift, and a duration long enough for the number to be still flying after the
    // 180 frames below.
    unit->xSpeed = 0.0f;
    unit->duration = 10.0f;
    // Without a camera the anchor's screen point is its world x, y: only the drift moves the number.
    ClientApp::kInstance->kSceneMainCamera = {};
    // Far below any real rise, so the first frame replaces it.
    float highest = -1e9f;
    float highestAt = 0.0f;
    for (int i = 0; i < 180; ++i) {
        rt->Step();
        // The rise is the height above the target's own point on the screen, which takes the
        // enemy's position out of the measurement.
        const float rise = Anchored(unit).y - unit->GetRenderLocationForTarget().y;
        if (rise > highest) {
            highest = rise;
            // Notes how far lasty has come at the highest point, to be compared with the expected
            // 160.
            highestAt = unit->lasty;
        }
    }
    // The peak is 96 pixels at a lasty of 160. It is sampled once a frame, so the true top can
    // fall between two frames; near it the curve is flat, which is why the height has a tighter
    // tolerance than the place.
    EXPECT_NEAR(highest, 96.0f, 0.5f);
    EXPECT_NEAR(highestAt, 160.0f, 2.0f);
    // The last frame must lie more than 5 pixels below the peak. This fails if the number stops at
    // the top, or if the loop is too short to carry it past 160.
    EXPECT_LT(Anchored(unit).y - unit->GetRenderLocationForTarget().y, highest - 5.0f) << "and falls after";
}

}  // namespace
