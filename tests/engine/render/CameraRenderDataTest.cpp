/*
 * Checks that a camera's render data is read from a scene document and that a stacked camera is
 * held weakly. One scene gives three cases: a base camera with a stack, the overlay camera on it,
 * and a camera without render data. After the links are checked, the overlay's object is destroyed
 * and the runtime stepped once before the stack is looked at again.
 */
#include "engine/content/DocumentReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderData.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

// A base camera with an overlay camera on its stack, as a scene document gives them.
TEST(CameraRenderDataTest, shouldReadTheRenderTypeAndStackFromContentAndDropAStackedCameraThatGoes) {
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    const auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Main", "components": [{"type": "Camera"},
            {"type": "CameraRenderData", "renderType": "Base", "cameraStack": ["Ui:Camera"]}]},
        {"name": "Ui", "components": [{"type": "Camera"}, {"type": "CameraRenderData", "renderType": 1}]},
        {"name": "Plain", "components": [{"type": "Camera"}]}
    ]})");
    {
        engine::Engine::DeferActivation defer;
        engine::DocumentReader reader("CameraStack.json");
        reader.BuildScene(doc);
        // The stack entry names a camera on an object that comes later in the document, so it can
        // be bound only once the whole scene is built.
        reader.ResolveReferences();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    auto* main = engine::GameObject::Find("Main")->GetComponent<engine::Camera>();
    auto* ui = engine::GameObject::Find("Ui")->GetComponent<engine::Camera>();
    ASSERT_NE(main->RenderData(), nullptr);
    ASSERT_NE(ui->RenderData(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Plain")->GetComponent<engine::Camera>()->RenderData(), nullptr);
    EXPECT_EQ(main->RenderData()->RenderType(), engine::CameraRenderType::Base);
    // This type is authored as the number 1 and the other as the name Base; both forms are read.
    EXPECT_EQ(ui->RenderData()->RenderType(), engine::CameraRenderType::Overlay);
    ASSERT_EQ(main->RenderData()->CameraStack().size(), 1u);
    EXPECT_EQ(main->RenderData()->CameraStack()[0].Get(), ui);

    engine::Destroy(ui->gameObject());
    // The step lets the destruction take effect. The stack keeps its entry, so its size says
    // nothing about live cameras and a handle has to be tested before use.
    rt.Step();
    ASSERT_EQ(main->RenderData()->CameraStack().size(), 1u);
    EXPECT_EQ(main->RenderData()->CameraStack()[0].Get(), nullptr) << "a weak handle, empty once it goes";
}

}  // namespace
