/*
 * Turns closing, timeout and the "ForceFinishSelf" message into a single StepFinish report to the
 * guide runner. All three meet in ForceFinishSelf, where FinishedCalled lets only the first
 * through. CanncleSelf removes the object without reporting. InitSelf has to supply the guide and
 * step ids before the first LateUpdate.
 */
#include "meta/guide/BeginnerStepFinishHelper.h"

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "meta/guide/BeginnerGuideSystem.h"

using namespace EventDefine;

BeginnerStepFinishHelper::~BeginnerStepFinishHelper() {
    RemoveCancelHandler();
}

void BeginnerStepFinishHelper::Awake() {
    engine::Messages::Register(this, "ForceFinishSelf",
                               [this](const engine::Message&) { ForceFinishSelf(); });
}

void BeginnerStepFinishHelper::InitSelf(std::int32_t iIniID, std::int32_t iIndex) {
    MyIniID = iIniID;
    MyStepIndex = iIndex;
    fStartTime = engine::Time::RealtimeSinceStartup();
    FinishedCalled = false;
}

const cGuidStepDetail* BeginnerStepFinishHelper::MyGuidStep() const {
    const BeginnerGuideSystem* runner = BeginnerGuideSystem::Instance;
    const cBeginnerGuideIniData* guide = runner ? runner->FindGuideByIni(MyIniID) : nullptr;
    return guide ? guide->FindStep(MyStepIndex) : nullptr;
}

bool BeginnerStepFinishHelper::IfOutOfTime() const {
    const cGuidStepDetail* step = MyGuidStep();
    // A step that cannot be found counts as timed out, so the object does not stay up for good.
    // With a limit of 10 the step ends on the first LateUpdate after more than 10 real seconds.
    return !step || engine::Time::RealtimeSinceStartup() - fStartTime > step->fMaxWaitTimeLen;
}

void BeginnerStepFinishHelper::OnEnable() {
    // Drops any earlier registration first, so the single stored id always belongs to the only
    // live handler.
    RemoveCancelHandler();
    // The handler holds a reference it can test instead of the bare pointer, so an event arriving
    // after the object has gone does nothing.
    engine::Ref<BeginnerStepFinishHelper> self(this);
    ulCanncleSelfEventSID =
        EventManager::Register<E_BegginnerGuidingCanncleSelf>([self](E_BegginnerGuidingCanncleSelf) {
            if (BeginnerStepFinishHelper* me = self.Get()) {
                me->CanncleSelf();
            }
        });
}

void BeginnerStepFinishHelper::OnDisable() {
    RemoveCancelHandler();
    if (CallForceFinishSelfWhenOnDisable) {
        ForceFinishSelf();
    }
}

void BeginnerStepFinishHelper::RemoveCancelHandler() {
    if (ulCanncleSelfEventSID != 0) {
        EventManager::Remove(ulCanncleSelfEventSID);
        ulCanncleSelfEventSID = 0;
    }
}

void BeginnerStepFinishHelper::LateUpdate() {
    if (!FinishedCalled && IfOutOfTime()) {
        ForceFinishSelf();
    }
}

void BeginnerStepFinishHelper::ForceFinishSelf() {
    // While being disabled the behaviour already reads disabled to the engine; the flag set by the
    // disabling is what tells a closed object from a switched-off finisher.
    if (FinishedCalled || !Enabled()) {
        return;
    }
    // The ids are copied so that the delayed report does not touch this object, which may be
    // destroyed before the delay runs out.
    const std::int32_t id = MyIniID;
    const std::int32_t index = MyStepIndex;
    const auto report = [id, index] {
        if (BeginnerGuideSystem* runner = BeginnerGuideSystem::Instance) {
            runner->StepFinish(id, index);
        }
    };
    if (MyDelayCallBack < 0.0f) {
        report();
    } else {
        // Owned by the runner, so the report still comes once this object has gone.
        engine::Tweens::DelayedCall(MyDelayCallBack, report, BeginnerGuideSystem::Instance);
    }
    // Must be set before SetEnabled(false), because disabling leads through OnDisable back into
    // this method.
    FinishedCalled = true;
    SetEnabled(false);
    // The guide object goes with its finished step (its picture would otherwise stay up for good).
    engine::Destroy(gameObject(), cfDestroyDelay);
}

void BeginnerStepFinishHelper::CanncleSelf() {
    if (!Enabled() || FinishedCalled) {
        return;
    }
    // Cleared before disabling; otherwise OnDisable would try to finish the step that is being
    // cancelled.
    CallForceFinishSelfWhenOnDisable = false;
    SetEnabled(false);
    engine::Destroy(gameObject());
}
