/*
 * Drives buffs through a real BuffManager at 0.02 s steps and checks when their triggers fire. A
 * test takes a definition from Kind, starts a unit of it with Start and lets Run step the engine;
 * the manager updates the unit, whose triggers call Note and so fill triggers_ with name, game
 * time and frame. gameTime_ is the fixture's own clock, advanced by Run, so frames stepped without
 * Run would make the noted times wrong.
 */
#include "core/app/ClientApp.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BuffManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kStep = 0.02f;

// A buff kind made for the tests: its triggers are switches, each one noting the game time it fired.
class NotingBuff final : public cBuffEnvironmentDataBase {
public:
    // By default a kind fires at its intervals and at its end but not at its start, so tests that
    // count triggers expect no start entry.
    bool bStart = false;
    bool bEnd = true;
    bool bInterval = true;
    float fInterval = 0.3f;
    bool bWantsEvents = false;

    bool NeedOnStartTrigger() const override { return bStart; }
    bool NeedOnEndTrigger() const override { return bEnd; }
    bool NeedTimeIntervalTrigger() const override { return bInterval; }
    float IntervalTriggerTimeLen() const override { return fInterval; }
    void InitBuffUnitEventCharger(BuffUnitBase& kUnit) override {
        cBuffEnvironmentDataBase::InitBuffUnitEventCharger(kUnit);
        if (bWantsEvents) {
            // The action holds a bare `this`, so the definition must outlive the units that may
            // still be handed the event.
            kUnit.SetEventAction<EventDefine::E_RemoveAllUsingBullets>(
                [this](BuffUnitBase&, const EventDefine::E_RemoveAllUsingBullets& e) {
                    delays.push_back(e.fDelay);
                });
        }
    }

    std::vector<float> delays;  // payloads forwarded
};

struct Trigger {
    std::string what;
    float at;  // game time
    long frame;
};

class BuffFixture : public ::testing::Test {
protected:
    BuffFixture() : rt_(kStep) {
        engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
        manager_ = engine::GameObject::Create("Buffs")->AddComponent<BuffManager>();
        host_ = engine::GameObject::Create("Host")->AddComponent<BaseObject>();
        // This step runs before any buff exists and leaves gameTime_ at 0, as only Run adds to it.
        rt_.Step();
    }

    // A definition whose triggers write into triggers_.
    std::shared_ptr<NotingBuff> Kind() {
        auto kind = std::make_shared<NotingBuff>();
        kind->ActionOnStartTrigger = [this](BuffUnitBase&) { Note("start"); };
        kind->ActionOnIntervalTrigger = [this](BuffUnitBase&) { Note("interval"); };
        kind->ActionOnEndTrigger = [this](BuffUnitBase&) { Note("end"); };
        return kind;
    }
    std::shared_ptr<BuffUnitBase> Start(const std::shared_ptr<NotingBuff>& kind, float life) {
        auto unit = std::make_shared<BuffUnitBase>();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this helper must
        // return the unit.
        EXPECT_TRUE(unit->InitBuff(kind, life, gameTime_, host_->MyLocalSID()));
        manager_->AddBuffUnit(unit);
        return unit;
    }
    // Frames, adding up game time as every countdown reads it.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            rt_.Step();
            gameTime_ += ClientApp::TimeDltByTimeScall();
        }
    }
    void Note(const std::string& what) {
        // The manager steps during the frame, before this frame's game time is added.
        triggers_.push_back({what, gameTime_ + ClientApp::TimeDltByTimeScall(), engine::Time::FrameCount()});
    }

    engine::HeadlessRuntime rt_;
    BuffManager* manager_ = nullptr;
    BaseObject* host_ = nullptr;
    float gameTime_ = 0.0f;
    std::vector<Trigger> triggers_;
};

TEST_F(BuffFixture, shouldFireItsIntervalTriggersAndItsEndOnTheStepThatEndsItsLife) {
    // 60 frames are 1.2 s, past the 1 s life. Three intervals end between 0.9 s and 0.96 s and a
    // fourth would need at least 1.2 s, so the fourth entry is the end.
    auto unit = Start(Kind(), 1.0f);
    EXPECT_EQ(BuffManager::Instance, manager_);
    Run(60);
    ASSERT_EQ(triggers_.size(), 4u);
    // The timer starts again from the full interval, so each one ends on the first step past 0.3 s.
    float last = 0.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(triggers_[i].what, "interval");
        EXPECT_GE(triggers_[i].at - last, 0.3f - 1e-4f);
        EXPECT_LE(triggers_[i].at - last, 0.3f + kStep + 1e-4f);
        last = triggers_[i].at;
    }
    EXPECT_EQ(triggers_[3].what, "end");
    EXPECT_NEAR(triggers_[3].at, 1.0f, kStep + 1e-4f);
    EXPECT_TRUE(unit->IfEnded());
    EXPECT_TRUE(manager_->MyUsingBuffUnit.empty());
}

TEST_F(BuffFixture, shouldFireADueIntervalBeforeTheEndOnTheStepThatEndsIt) {
    Start(Kind(), 0.3f);
    // 20 frames are 0.4 s, enough for the 0.3 s life but not for a second interval at 0.6 s.
    Run(20);
    ASSERT_EQ(triggers_.size(), 2u);
    EXPECT_EQ(triggers_[0].what, "interval");
    EXPECT_EQ(triggers_[1].what, "end");
    EXPECT_EQ(triggers_[0].frame, triggers_[1].frame);
}

TEST_F(BuffFixture, shouldCountInGameTimeSoBulletTimeStretchesIt) {
    EventManager::Call(EventDefine::E_BulletTimeTriggered(true));
    Start(Kind(), 1.0f);
    // 0.3 s of game time at 0.15 of the frame step take a hundred frames.
    Run(95);
    // 95 frames at 0.003 s give 0.285 s, still short of 0.3 s; ten more give 0.315 s.
    EXPECT_TRUE(triggers_.empty());
    Run(10);
    ASSERT_EQ(triggers_.size(), 1u);
    EXPECT_NEAR(triggers_[0].at, 0.3f, kStep * ClientApp::BulletTimeBaseDltBy() + 1e-4f);
    EventManager::Call(EventDefine::E_BulletTimeTriggered(false));
}

TEST_F(BuffFixture, shouldShareTheIntervalCountOfOneDefinitionAndStopAtItsMaximum) {
    auto kind = Kind();
    // The count lives in the definition, not in the unit. With room for 3 left, two units that
    // could fire about a dozen times in 2 s must share those 3.
    kind->IntervalTriggerNum = kind->MaxIntervalTriggerNum() - 3;
    Start(kind, 5.0f);
    Start(kind, 5.0f);
    Run(100);
    // Each unit fired at 0.3 s; one more pair would pass the maximum, so only the first of them fires.
    EXPECT_EQ(std::count_if(triggers_.begin(), triggers_.end(),
                            [](const Trigger& t) { return t.what == "interval"; }),
              3);
    EXPECT_EQ(kind->IntervalTriggerNum, kind->MaxIntervalTriggerNum());
}

TEST_F(BuffFixture, shouldRunTheStartTriggerWhenItStarts) {
    auto kind = Kind();
    kind->bStart = true;
    Start(kind, 1.0f);
    // No frame has run since Start, so the action fired inside that call.
    ASSERT_EQ(triggers_.size(), 1u);
    EXPECT_EQ(triggers_[0].what, "start");
}

TEST_F(BuffFixture, shouldRefuseToStartWithoutHostDefinitionOrANeededStartAction) {
    engine::LogCapture log(false);
    BuffUnitBase noHost;
    // The definition is valid here, so the refusal comes from an id that matches no host.
    EXPECT_FALSE(noHost.InitBuff(Kind(), 1.0f, 0.0f, -12345));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INIT BUFF )_OPL:"));
    BuffUnitBase noKind;
    EXPECT_FALSE(noKind.InitBuff(nullptr, 1.0f, 2.0f, host_->MyLocalSID()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INIT BUFF %^&*()_"));
    // StartTime is set even on a refused start, 0.0001 s before the time passed in.
    EXPECT_NEAR(noKind.StartTime, 2.0f - 0.0001f, 1e-6f);
    EXPECT_FALSE(noKind.OnUpdate(kStep));
    auto kind = Kind();
    kind->bStart = true;
    kind->ActionOnStartTrigger = nullptr;
    BuffUnitBase noStart;
    EXPECT_FALSE(noStart.InitBuff(kind, 1.0f, 0.0f, host_->MyLocalSID()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INIT BUFF %^&*()_11"));
}

TEST_F(BuffFixture, shouldEndWithALoggedErrorWhenItsEndActionIsMissing) {
    auto kind = Kind();
    kind->ActionOnEndTrigger = nullptr;
    // InitBuff accepts a missing end action, unlike a missing start action; the error comes when
    // the life runs out, and the unit still leaves the list.
    auto unit = Start(kind, 0.1f);
    engine::LogCapture log(false);
    Run(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, " BUFF TYUI"));
    EXPECT_TRUE(manager_->MyUsingBuffUnit.empty());
}

TEST_F(BuffFixture, shouldForwardEventsToLiveUnitsThatAskedForThem) {
    auto wanting = Kind();
    wanting->bWantsEvents = true;
    auto unit = Start(wanting, 0.1f);
    Start(Kind(), 5.0f);
    EXPECT_TRUE(unit->NeedChargeEvent());
    manager_->ChargeEventCallForUsingBuffUnit(EventDefine::E_RemoveAllUsingBullets(2.5f));
    // No action was set for this event type, so the unit ignores it and delays keeps its one
    // entry.
    manager_->ChargeEventCallForUsingBuffUnit(EventDefine::E_BulletTimeTriggered(true));
    ASSERT_EQ(wanting->delays.size(), 1u);
    EXPECT_FLOAT_EQ(wanting->delays[0], 2.5f);
    Run(10);
    manager_->ChargeEventCallForUsingBuffUnit(EventDefine::E_RemoveAllUsingBullets(1.0f));
    EXPECT_EQ(wanting->delays.size(), 1u);
}

TEST_F(BuffFixture, shouldDropEveryUnitWhenASceneLoadBegins) {
    Start(Kind(), 5.0f);
    Start(Kind(), 5.0f);
    EventManager::Call(EventDefine::E_BeforeCallLoadGameLevel(3));
    EXPECT_TRUE(manager_->MyUsingBuffUnit.empty());
    // 0.6 s would have brought each unit at least one interval trigger, so the silence shows that
    // neither is still updated.
    Run(30);
    EXPECT_TRUE(triggers_.empty());
}

}  // namespace
