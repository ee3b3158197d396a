// Components the content tests build from fixtures and copy.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Transform.h"
#include "support/Recorder.h"

#include <string>
#include <vector>

namespace content_test {

class TestPart : public engine::Behaviour {
public:
    int iValue = 0;
    SB_COMPONENT(TestPart, iValue)
};

class TestLinker : public engine::Behaviour {
public:
    engine::Ref<TestPart> sibling;
    engine::Ref<engine::GameObject> child;
    engine::Ref<engine::Transform> childTransform;
    engine::Ref<engine::GameObject> outside;
    std::vector<engine::Ref<TestPart>> parts;
    engine::Ref<engine::GameObject> otherTemplate;
    engine::Ref<engine::TextAsset> text;
    float fSpeed = 1.0f;
    SB_COMPONENT(TestLinker, sibling, child, childTransform, outside, parts, otherTemplate, text, fSpeed)
};

// The shared hook recorder, with its label read from content and one list for all.
class TestRecorder : public enginetest::Recorder {
public:
    TestRecorder() { log = &Log(); }
    SB_COMPONENT(TestRecorder, label)

    static std::vector<std::string>& Log();
    // The creation, enable and start entries of Log(), in order.
    static std::vector<std::string> CreationLog();
};

// Registers the components above; the fixtures name them. Calling it again is harmless.
void RegisterTestComponents();

// The fixtures folder next to this file.
std::string FixturesDir();

}  // namespace content_test
