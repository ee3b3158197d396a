#include "XvfbDisplay.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
    }
};

Picture Load(const std::string& file) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<std::size_t>(p.w) * p.h * 4);
        stbi_image_free(data);
    }
    return p;
}

TEST(WindowDrawTest, shouldDrawCanvasesAndTheSceneIntoAScreenshot) {
    windowtest::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << "no display for the window test: " << display.Why();
    }
    engine::HeadlessRuntime rt;
    engine::Window window;
    engine::WindowOptions opts;
    opts.width = 270;
    opts.height = 480;
    opts.hidden = true;
    opts.vsync = false;
    if (!window.Open(opts)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3";
    }

    auto* cam = engine::GameObject::Create("Cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color::Black());
    auto* cube = engine::GameObject::Create("Cube");
    cube->transform()->SetPosition({0, -3, 8});
    auto* r = cube->AddComponent<engine::Renderer>();
    r->SetMeshName("Cube");
    r->SetSharedMaterial(std::make_shared<engine::Material>("Green", engine::Color{0, 1, 0, 1}));

    auto* canvasObj = engine::GameObject::Create("Canvas");
    canvasObj->AddComponent<engine::RectTransform>();
    canvasObj->AddComponent<engine::Canvas>();
    canvasObj->AddComponent<engine::CanvasScaler>();
    auto* box = engine::GameObject::Create("Box", canvasObj->transform());
    auto* rect = box->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({400, 200});
    rect->SetAnchoredPosition({0, 600});  // upper part of the screen
    box->AddComponent<engine::Image>()->SetColor(engine::Color::Red());
    auto* label = engine::GameObject::Create("Label", canvasObj->transform());
    auto* lrect = label->AddComponent<engine::RectTransform>();
    lrect->SetSizeDelta({800, 160});
    lrect->SetAnchoredPosition({0, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("开始游戏");
    text->SetFontSize(120);
    rt.Step();

    std::string file = (std::filesystem::temp_directory_path() / "sb_window_test.png").string();
    ASSERT_TRUE(window.SaveScreenshot(rt.GetEngine(), file));
    Picture pic = Load(file);
    ASSERT_EQ(pic.w, 270);
    ASSERT_EQ(pic.h, 480);
    // Canvas scale is 0.25: the box is 100 x 50 px centred 150 px above the middle.
    const unsigned char* boxPx = pic.At(135, 240 - 150);
    EXPECT_GT(boxPx[0], 200);
    EXPECT_LT(boxPx[1], 60);
    // The label is white text across the middle: some of its pixels are light.
    int light = 0;
    for (int y = 240 - 20; y < 240 + 20; ++y) {
        for (int x = 35; x < 235; ++x) {
            light += pic.At(x, y)[0] > 200 && pic.At(x, y)[1] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 200) << "the label's glyphs are drawn";
    // The cube sits below the middle in front of the camera: green there.
    int green = 0;
    for (int y = 300; y < 480; ++y) {
        for (int x = 100; x < 170; ++x) {
            green += pic.At(x, y)[1] > 60 && pic.At(x, y)[0] < 40 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 100) << "the scene is drawn from the main camera";
    EXPECT_LT(pic.At(5, 5)[0], 20) << "the background is the camera's";
    if (!std::getenv("SB_KEEP_SHOT")) {
        std::filesystem::remove(file);
    }
}

}  // namespace
