/*
 * Passes bullet-time changes on to the virtual ApplySpeed, which derived classes extend. Listening
 * starts and stops on explicit calls that must alternate, with ulRegeisted holding the state
 * between them. ApplySpeed reports false until Awake has run.
 */
#include "core/app/TimeScaleChangeAnnouncerBase.h"

#include "core/app/ClientApp.h"
#include "core/events/EventDefineCombat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void TimeScaleChangeAnnouncerBase::Awake() {
    if (!BaseInited) {
        BaseInited = true;
    }
}

void TimeScaleChangeAnnouncerBase::RegeistOrRemoveBulletTimeTriggered(bool _bRegeist) {
    // True when the request would change nothing: with no listener the left side is true, so a
    // removal (false) differs and is refused.
    if ((ulRegeisted == kNotRegeisted) != _bRegeist) {
        engine::Log::Error("重复注册/反注册:{}", _bRegeist ? "True" : "False");
        return;
    }
    if (_bRegeist) {
        ulRegeisted = AddRegeistID<EventDefine::E_BulletTimeTriggered>(
            [this](EventDefine::E_BulletTimeTriggered e) { OnBulletTimeTriggered(e.bEnter); });
    } else {
        RemoveSingleRegeist(ulRegeisted);
        ulRegeisted = kNotRegeisted;
    }
}

bool TimeScaleChangeAnnouncerBase::ApplySpeed(float /*_fPerIn*/) {
    return BaseInited;
}

void TimeScaleChangeAnnouncerBase::OnBulletEnterOrOut(bool _bEnter) {
    if (!_bEnter) {
        ApplySpeed(1.0f);
    }
}

void TimeScaleChangeAnnouncerBase::OnBulletTimeTriggered(bool bEnter) {
    if (!gameObject()->ActiveInHierarchy()) {
        return;
    }
    const float f = bEnter ? ClientApp::CurrentTimeScall() : 1.0f;
    ApplySpeed(f);
    // On leaving, the default hook applies 1.0 a second time, so an ApplySpeed override must bear
    // repeated calls.
    OnBulletEnterOrOut(bEnter);
}
