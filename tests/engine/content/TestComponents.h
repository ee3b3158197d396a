// Components the content tests build from fixtures and copy.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Transform.h"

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

// Appends "<label>.<hook>" to Log() for each hook.
class TestRecorder : public engine::Behaviour {
public:
    std::string strLabel;
    SB_COMPONENT(TestRecorder, strLabel)

    static std::vector<std::string>& Log();

protected:
    void Awake() override { Log().push_back(strLabel + ".Awake"); }
    void OnEnable() override { Log().push_back(strLabel + ".OnEnable"); }
    void Start() override { Log().push_back(strLabel + ".Start"); }
};

// The fixtures folder next to this file.
std::string FixturesDir();

}  // namespace content_test
