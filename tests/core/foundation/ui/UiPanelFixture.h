// A small panel driven headless in the panel tests: a UISystemBase panel whose template (fixtures) has an
// opening tween, a button with an argument, a slider and a scroll view.
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Messages.h"

#include <filesystem>

class TestPanel : public UISystemBase<TestPanel> {
public:
    int iTotal = 0;  // sum of the button's arguments
    SB_COMPONENT_DERIVED(TestPanel, UISystemBase<TestPanel>, iTotal)
    std::string TypeName() const override { return "TestPanel"; }

    int iAwakes = 0;
    int iEnables = 0;

protected:
    void Awake() override {
        ++iAwakes;
        UISystemBase::Awake();
        engine::Messages::Register(this, "OnClickAdd",
                                   [this](const engine::Message& m) { iTotal += m.intParameter; });
    }
    void OnEnable() override {
        ++iEnables;
        UISystemBase::OnEnable();
    }
};

namespace panel_test {

inline std::filesystem::path Fixtures() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures";
}

}  // namespace panel_test
