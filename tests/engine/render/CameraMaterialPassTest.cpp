// A camera's full-screen passes: read from content with their material, listed in component order
// with the switched-off ones left out, derived pass types included.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/DocumentReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMaterialPass.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Adds nothing to its base but a type of its own, with the base's fields passed on, so the test
// can tell whether a camera's list takes in derived passes.
class TintPass : public engine::CameraMaterialPass {
public:
    SB_NAMED_FIELDS(TintPass, SB_BASE_FIELDS(engine::CameraMaterialPass))
};

// Gives FromJson a record with a single enum field to fill; before any read the field holds the
// default curve.
struct EaseHolder {
    engine::Ease ease = engine::kDefaultEase;
    SB_RECORD(EaseHolder, ease)
};

TEST(CameraMaterialPass, shouldListTheEnabledPassesOfItsCameraInOrderWithTheirAuthoredMaterials) {
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    // Has to come before the document is read, because the document names this component type and
    // the reader must be able to create it.
    engine::ComponentRegistry::Register<TintPass>();
    const auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Main", "components": [{"type": "Camera"},
            {"type": "TintPass", "material": "Tint", "color": [1, 0, 0, 1]},
            {"type": "CameraMaterialPass", "enabled": false, "material": "Off"},
            {"type": "CameraMaterialPass", "material": "Blur", "floats": {"_Radius": 2.5}}]}
    ]})");
    {
        // Reading and resolving happen while activation waits; leaving the block ends the wait
        // before the camera is asked for its passes.
        engine::Engine::DeferActivation defer;
        engine::DocumentReader reader("Passes.json");
        reader.BuildScene(doc);
        reader.ResolveReferences();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    auto* camera = engine::GameObject::Find("Main")->GetComponent<engine::Camera>();
    // Starts with one null entry: if MaterialPasses appended without emptying the list, the size
    // would be 3 instead of 2.
    std::vector<engine::CameraMaterialPass*> passes{nullptr};
    camera->MaterialPasses(passes);
    ASSERT_EQ(passes.size(), 2u) << "the switched-off pass is left out, the list emptied first";
    // The document has the passes Tint, Off and Blur in that order. Off is disabled, so Blur moves
    // up to index 1.
    EXPECT_EQ(passes[0]->GetMaterial().Name(), "Tint");
    EXPECT_EQ(passes[0]->GetMaterial().GetColor().g, 0.0f);
    EXPECT_EQ(passes[1]->GetMaterial().Name(), "Blur");
    EXPECT_FLOAT_EQ(passes[1]->GetMaterial().GetFloat("_Radius"), 2.5f);

    // Both accessors lead to the same material, so 4.0 written through one is read through the
    // other in place of the authored 2.5.
    passes[1]->GetMaterial().SetFloat("_Radius", 4.0f);
    EXPECT_FLOAT_EQ(passes[1]->SharedMaterial()->GetFloat("_Radius"), 4.0f) << "one material per pass";
}

TEST(EaseNames, shouldReadACurveByItsNameOrItsNumberAndWarnOfAnUnknownName) {
    engine::LogCapture log(false);
    EaseHolder h;
    engine::JsonDiagnostics diag("Ease.json");
    // One holder takes all three reads in turn, so a read has to replace what the last one left:
    // InCubic by name, then Linear by the number 0.
    engine::FromJson(nlohmann::json::parse(R"({"ease": "InCubic"})"), h, diag);
    EXPECT_EQ(h.ease, engine::Ease::InCubic);
    engine::FromJson(nlohmann::json::parse(R"({"ease": 0})"), h, diag);
    EXPECT_EQ(h.ease, engine::Ease::Linear);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    // The holder has Linear from the read before; an unknown name leaves it at Linear and adds
    // exactly one warning.
    engine::FromJson(nlohmann::json::parse(R"({"ease": "Wobbly"})"), h, diag);
    EXPECT_EQ(h.ease, engine::Ease::Linear);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // Checks the list of curves against the name table, so a curve listed in kAllEases without a
    // name fails here, and the message gives its number.
    for (engine::Ease e : engine::kAllEases) {
        bool named = false;
        for (const auto& [value, name] : engine::JsonEnumNames<engine::Ease>::kNames) {
            named = named || value == e;
        }
        EXPECT_TRUE(named) << static_cast<int>(e);
    }
}

}  // namespace
