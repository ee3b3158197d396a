// Switches an object's renderers off while a target is farther than a distance limit. The owner calls
// OnUpdate every frame; the distance test itself runs once per interval, drawn per instance so that
// many objects do not all test in the same frame.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

class RendererCloseOpenDistanceFromTransformAssistant : public EventIDDestroierAndRecorder {
public:
    void OnUpdate();

    std::vector<engine::Ref<engine::Renderer>> MyRenderer;
    bool bSetRendererIncludeChildren = false;
    engine::Ref<engine::Transform> DstTransform;
    float fCheckMin = 0.3f;
    float fCheckMax = 1.5f;
    float fCheckPause = 0.0f;  // seconds, drawn at creation
    float fDistanceLimit = 20.0f;
    float fLastTimeCheck = -1.0f;  // real time of the last check

    SB_COMPONENT(RendererCloseOpenDistanceFromTransformAssistant, MyRenderer, bSetRendererIncludeChildren,
                 DstTransform, fCheckMin, fCheckMax, fDistanceLimit)

protected:
    void Awake() override;
};
