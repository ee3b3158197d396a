/*
 * Awake collects the renderers and draws the check interval, and OnUpdate then switches them all
 * together by distance.
 */
#include "core/foundation/scene/RendererCloseOpenDistanceFromTransformAssistant.h"

#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

void RendererCloseOpenDistanceFromTransformAssistant::Awake() {
    fCheckPause = engine::Random::Range(fCheckMin, fCheckMax);
    // Whatever list the scene stored is replaced here by the renderers found on the object.
    MyRenderer.clear();
    if (bSetRendererIncludeChildren) {
        for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
            MyRenderer.emplace_back(r);
        }
    } else if (engine::Renderer* r = GetComponent<engine::Renderer>()) {
        MyRenderer.emplace_back(r);
    }
}

void RendererCloseOpenDistanceFromTransformAssistant::OnUpdate() {
    engine::Transform* target = DstTransform.Get();
    if (MyRenderer.empty() || !target) {
        return;
    }
    const float now = engine::Time::RealtimeSinceStartup();
    // The last check time starts at -1, so an interval of 1.5 seconds lets the first test through
    // from 0.5 seconds of real time.
    if (now - fLastTimeCheck < fCheckPause) {
        return;
    }
    fLastTimeCheck = now;
    const float distance = engine::math::Distance(transform()->Position(), target->Position());
    // A target exactly at the limit still counts as near, so the renderers stay on.
    UT_Helper::SetRendererArrayOpenOrClose(&MyRenderer, distance <= fDistanceLimit);
}
