/*
 * Runs one buff from InitBuff through repeated OnUpdate calls to its end. The definition supplies
 * the actions and interval settings, while the unit keeps the remaining life and the countdown. A
 * false from OnUpdate tells the manager to drop the unit.
 */
#include "game/combat/BuffUnitBase.h"

#include "core/foundation/motion/MotionSourceCommon.h"
#include "engine/core/Log.h"

#include <string>

BuffUnitBase::BuffUnitBase() : iMyLogicSID(motion::NextIdentityHash()) {}

bool BuffUnitBase::InitBuff(std::shared_ptr<cBuffEnvironmentDataBase> kEnvironment, float fLifeLen,
                            float fCurrentTime, int iHosterSID) {
    HosterObjSID = iHosterSID;
    HosterObj = BaseObject::FindBaseObject(iHosterSID);
    if (!HosterObj) {
        engine::Log::Error("INIT BUFF )_OPL:" + std::to_string(iHosterSID));
        return false;
    }
    // A start at 10 stores about 9.9999, so the strict comparison in IfStarted already holds for
    // that same time.
    StartTime = fCurrentTime - 0.0001f;
    LifeLen = fLifeLen;
    if (!kEnvironment) {
        engine::Log::Error("INIT BUFF %^&*()_");
        return false;
    }
    MyEnvironment = std::move(kEnvironment);
    if (MyEnvironment->NeedOnStartTrigger()) {
        if (!MyEnvironment->ActionOnStartTrigger) {
            engine::Log::Error("INIT BUFF %^&*()_11");
            return false;
        }
        // Runs before the interval countdown and the event actions are set up, but with host, life
        // and definition in place.
        MyEnvironment->ActionOnStartTrigger(*this);
    }
    if (MyEnvironment->NeedTimeIntervalTrigger()) {
        fNextTriggerWhenNeedLoopTriggerTimer = MyEnvironment->IntervalTriggerTimeLen();
    }
    MyEnvironment->InitBuffUnitEventCharger(*this);
    return true;
}

bool BuffUnitBase::OnUpdate(float fTimeDlt) {
    if (IfEnded() || !MyEnvironment) {
        return false;
    }
    // Held while the actions run: one of them may drop the unit's own hold on the definition.
    const std::shared_ptr<cBuffEnvironmentDataBase> env = MyEnvironment;
    LifeLen -= fTimeDlt;
    // The count is kept on the definition, so units sharing one definition share its limit.
    if (env->NeedTimeIntervalTrigger() && env->IntervalTriggerNum < env->MaxIntervalTriggerNum()) {
        fNextTriggerWhenNeedLoopTriggerTimer -= fTimeDlt;
        if (fNextTriggerWhenNeedLoopTriggerTimer < 0.0f) {
            if (env->ActionOnIntervalTrigger) {
                env->ActionOnIntervalTrigger(*this);
            }
            ++env->IntervalTriggerNum;
            // Restarts at the full length, dropping any overshoot: with interval 1 and steps of
            // 0.4 it fires at 1.2 and 2.4, at most once per step.
            fNextTriggerWhenNeedLoopTriggerTimer = env->IntervalTriggerTimeLen();
        }
    }
    // Checked after the interval action, so a last interval fires before the end trigger. A life
    // of exactly 0 still gets another step.
    if (LifeLen >= 0.0f) {
        return true;
    }
    if (env->NeedOnEndTrigger()) {
        if (env->ActionOnEndTrigger) {
            env->ActionOnEndTrigger(*this);
        } else {
            engine::Log::Error(" BUFF TYUI");
        }
    }
    return false;
}

void BuffUnitBase::OnEventHandler(std::type_index kType, const IEvent& kEvent) {
    auto it = MyNeedChargeEventAction.find(kType);
    if (it != MyNeedChargeEventAction.end() && it->second) {
        // A copy: the action may change the unit's map.
        const EventAction action = it->second;
        action(*this, kEvent);
    }
}
