#include "core/app/ClientApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "core/foundation/motion/PostionDltControlerManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kEps = 1e-5f;

// The app object, for bullet time; the character's announcements are faked.
class CurveFixture : public ::testing::Test {
protected:
    CurveFixture() : rt_(0.02) {
        engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
        rt_.Step();
    }
    static void SetBulletTime(bool on) { EventManager::Call(EventDefine::E_BulletTimeTriggered(on)); }
    static std::shared_ptr<PostionDltControlerAXXBXC> Curve(float a, float b, float c, float start,
                                                            float life) {
        return PostionDltControlerAXXBXC::Generate_PostionDltControlerAXXBXC(a, b, c, start, life);
    }

    engine::HeadlessRuntime rt_;
    PostionDltControlerManager m_;
};

struct Step {
    float t;
    bool bulletTime;
    float change;  // the manager's y result of that step
};

struct CurveCase {
    const char* name;
    float a, b, c, start, life;
    std::vector<Step> steps;  // all with dt = 0.02
    std::size_t leftInList;
};

class CurveTable : public CurveFixture, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(CurveTable, shouldYieldTheHandComputedChangeOfEachStep) {
    const CurveCase& k = GetParam();
    m_.AllY.push_back(Curve(k.a, k.b, k.c, k.start, k.life));
    for (std::size_t i = 0; i < k.steps.size(); ++i) {
        SetBulletTime(k.steps[i].bulletTime);
        const engine::Vec3 d = m_.OnFixedUpdate(0.02f, k.steps[i].t, engine::Vec3(0.0f));
        EXPECT_NEAR(d.y, k.steps[i].change, kEps) << "step " << i;
        EXPECT_EQ(d.x, 0.0f);
        EXPECT_EQ(d.z, 0.0f);
    }
    EXPECT_EQ(m_.AllY.size(), k.leftInList);
    EXPECT_EQ(m_.TotalYAddjustment, engine::Vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Curves, CurveTable,
    ::testing::ValuesIn(std::vector<CurveCase>{
        // B·s only: 2 × 0.02 per step, 2 × (t − t0) in all.
        {"linear",
         0,
         2,
         0,
         1.0f,
         999,
         {{1.02f, false, 0.04f}, {1.04f, false, 0.04f}, {1.06f, false, 0.04f}},
         1},
        // Stepped first at its own start: the first change is C; then v(s) − v(s − 0.02).
        {"quadraticFromItsStart",
         -4,
         8,
         1,
         0.5f,
         999,
         {{0.5f, false, 1.0f}, {0.52f, false, 0.1584f}, {0.54f, false, 0.1552f}},
         1},
        // Life 0.05: 0.03 and 0.01 left, then below 0 in the third step, which yields nothing.
        {"lifeEndsInAStep",
         0,
         1,
         0,
         0,
         0.05f,
         {{0.02f, false, 0.02f}, {0.04f, false, 0.02f}, {0.06f, false, 0.0f}},
         0},
        // Waiting for its start: nothing, and it stays.
        {"waiting", 0, 1, 0, 1.0f, 999, {{0.5f, false, 0.0f}, {0.52f, false, 0.0f}}, 1},
        // Bullet time from the third step: previous change 0.02 + C × 0.15, then 0.15 × v(s) from the
        // restart.
        {"bulletTimeMidCurve",
         0,
         1,
         0.5f,
         0,
         999,
         {{0.02f, false, 0.52f},
          {0.04f, false, 0.02f},
          {0.06f, true, 0.02f + 0.075f},
          {0.08f, true, 0.003f},
          {0.10f, true, 0.003f}},
         1},
        // Leaving bullet time restarts again at full amplitude: 0.003 + C.
        {"bulletTimeEnds",
         0,
         1,
         0.5f,
         0,
         999,
         {{0.02f, true, 0.075f}, {0.04f, true, 0.003f}, {0.06f, false, 0.003f + 0.5f}, {0.08f, false, 0.02f}},
         1},
        // In bullet time the life drains by dt × 0.15 (0.01 lasts 3 steps, not 0); the first bullet step
        // restarts the curve at s = 0, where C = 0.
        {"bulletTimeStretchesLife",
         0,
         1,
         0,
         0,
         0.01f,
         {{0.02f, true, 0.0f}, {0.04f, true, 0.003f}, {0.06f, true, 0.003f}, {0.08f, true, 0.0f}},
         0},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct FactorCase {
    const char* name;
    float factor;
    bool restarts;
};

class FactorChange : public CurveFixture, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(FactorChange, shouldRestartOnlyAboveTheMinimumFactorChange) {
    auto k = Curve(0, 1, 0, 0, 999);
    ASSERT_TRUE(k->OnFixedUpdate(0.02f, 0.02f, 1.0f));
    ASSERT_TRUE(k->OnFixedUpdate(0.02f, 0.04f, GetParam().factor));
    EXPECT_EQ(k->StartTime, GetParam().restarts ? 0.04f : 0.0f);
    EXPECT_EQ(k->LastTimeAddjustBy, GetParam().factor);
    EXPECT_EQ(k->iRunTimesOfLoop, 2);
}

INSTANTIATE_TEST_SUITE_P(Factors, FactorChange,
                         ::testing::ValuesIn(std::vector<FactorCase>{
                             {"same", 1.0f, false},
                             {"withinMinimum", 1.0009f, false},
                             {"aboveMinimum", 1.0015f, true},
                             {"bulletTime", 0.15f, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurveFixture, shouldMoveFreeCurvesAlongTheirDirectionAtFullAmplitudeInBulletTime) {
    auto k = Curve(0, 1, 0, 0, 999);
    k->FreeDir = {0, 0, 2};
    m_.AllFree.push_back(k);
    m_.AllX.push_back(Curve(0, 1, 0.5f, 0, 999));
    SetBulletTime(true);
    const engine::Vec3 d = m_.OnFixedUpdate(0.02f, 0.02f, engine::Vec3(0.0f));
    EXPECT_NEAR(d.z, 0.04f, kEps);   // no restart: 0.02 × (0, 0, 2)
    EXPECT_NEAR(d.x, 0.075f, kEps);  // restarted at 0.15 amplitude: C × 0.15
    EXPECT_EQ(d.y, 0.0f);
}

TEST_F(CurveFixture, shouldKeepAPausedCurveWithItsLifeAndYieldNothing) {
    auto k = Curve(0, 1, 0, 0, 0.05f);
    m_.AllY.push_back(k);
    m_.PauseResumeAllY(true);
    EXPECT_TRUE(m_.IfExistWorkingPostionCharger(0.02f));
    EXPECT_EQ(m_.OnFixedUpdate(0.02f, 0.02f, engine::Vec3(0.0f)).y, 0.0f);
    EXPECT_EQ(k->LifeLen, 0.05f);
    EXPECT_EQ(k->Duration(), 0.0f);
    m_.PauseResumeAllY(false);
    EXPECT_NEAR(m_.OnFixedUpdate(0.02f, 0.04f, engine::Vec3(0.0f)).y, 0.04f, kEps);
    EXPECT_NEAR(k->Duration(), 0.02f, kEps);
}

TEST_F(CurveFixture, shouldReportNoWorkingCurveWhileAllWaitOrExpired) {
    EXPECT_FALSE(m_.IfExistWorkingPostionCharger(0.0f));
    m_.AllX.push_back(Curve(0, 1, 0, 5.0f, 1));
    auto expired = Curve(0, 1, 0, 0, 1);
    expired->LifeLen = -1.0f;
    m_.AllZ.push_back(expired);
    EXPECT_FALSE(m_.IfExistWorkingPostionCharger(1.0f));
    EXPECT_TRUE(m_.IfExistWorkingPostionCharger(5.0f));
}

TEST_F(CurveFixture, shouldRemoveTheFirstCurveWithAnIdAndIgnoreUnknownIds) {
    auto a = Curve(0, 1, 0, 0, 999);
    auto b = Curve(0, 1, 0, 0, 999);
    m_.AllY = {a, b, a};
    EXPECT_NE(a->SID(), b->SID());
    EXPECT_NE(a->SID(), 0);
    m_.RemoveSingleY(12345678);
    EXPECT_EQ(m_.AllY.size(), 3u);
    m_.RemoveSingleY(a->SID());
    ASSERT_EQ(m_.AllY.size(), 2u);
    EXPECT_EQ(m_.AllY[0], b);
    m_.ClearAllY();
    EXPECT_TRUE(m_.AllY.empty());
}

// A body that moves by its curves on every physics step, as the character shell does.
class CurveBody : public engine::Behaviour {
public:
    PostionDltControlerManager kManager;
    int iSteps = 0;

protected:
    void FixedUpdate() override {
        const float t = engine::Time::FixedTime();
        if (!kManager.IfExistWorkingPostionCharger(t)) {
            return;
        }
        ++iSteps;
        transform()->SetPosition(
            transform()->Position() +
            kManager.OnFixedUpdate(engine::Time::FixedDeltaTime(), t, transform()->Position()));
    }
};

TEST_F(CurveFixture, shouldEndAtTheCurvesOffsetWhenDrivenByThePhysicsSteps) {
    auto* body = engine::GameObject::Create("Body")->AddComponent<CurveBody>();
    body->transform()->SetPosition({1, 2, 3});
    // A jump of y(s) = -4 s² + 4 s from half a step before the next physics step: steps at s = 0.01,
    // 0.03, ...; a life of 0.51 s runs out in the 26th step, 0.31 s in the 16th.
    const float start = engine::Time::FixedTime() + 0.01f;
    body->kManager.AllY.push_back(Curve(-4, 4, 0, start, 0.51f));
    body->kManager.AllX.push_back(Curve(0, 1, 0.25f, start, 0.31f));
    rt_.RunFor(1.0);
    // The last working steps: y at s = 0.49, x at s = 0.29.
    const float sy = 0.49f;
    const float sx = 0.29f;
    EXPECT_NEAR(body->transform()->Position().y, 2 + (-4 * sy * sy + 4 * sy), 1e-4f);
    EXPECT_NEAR(body->transform()->Position().x, 1 + (sx + 0.25f), 1e-4f);
    EXPECT_EQ(body->transform()->Position().z, 3.0f);
    EXPECT_TRUE(body->kManager.AllY.empty());
    EXPECT_EQ(body->iSteps, 26);
}

}  // namespace
