/*
 * Builds small scenes in code, steps a headless engine once, has a hidden window save the frame as
 * a PNG and checks single pixels or counts of pixels in it. The display must be up before the
 * window opens, and a failure of either becomes a skip reason that each test looks at before it
 * builds its scene. Colours are compared with loose thresholds over a black background, so a check
 * tells whether something was drawn in its place, not its exact shade.
 */
#include "Picture.h"
#include "XvfbDisplay.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A hidden window on the test display, or the reason the test is skipped.
struct TestWindow {
    // Declared before the window so that it is built first and destroyed last: the window closes
    // while its display still runs.
    windowtest::XvfbDisplay display;
    engine::Window window;
    // Empty when the window is open. The reason is kept here because GTEST_SKIP returns from the
    // function it stands in, so the test body has to call it.
    std::string skip;

    TestWindow() {
        if (!display.Ready()) {
            skip = "no display for the window test: " + display.Why();
            return;
        }
        engine::WindowOptions opts;
        // At the canvas scale of 0.25 these pixels make a canvas of 1080 x 1920 units.
        opts.width = 270;
        opts.height = 480;
        opts.hidden = true;
        opts.vsync = false;
        if (!window.Open(opts)) {
            skip = "the display has no OpenGL 3.3";
        }
    }
};

// The tag marks it as the main camera, and black leaves every channel near zero where nothing is
// drawn.
engine::Camera* MakeCamera() {
    auto* cam = engine::GameObject::Create("Cam");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(engine::Color::Black());
    return camera;
}

TEST(WindowDrawTest, shouldDrawCanvasesAndTheSceneIntoAScreenshot) {
    // Declared before the window, so the engine outlives it.
    engine::HeadlessRuntime rt;
    TestWindow tw;
    if (!tw.skip.empty()) {
        GTEST_SKIP() << tw.skip;
    }
    MakeCamera();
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
    // 800 x 160 units at 0.25 are 200 x 40 px around the middle (135, 240), which gives the x
    // 35..235 and y 220..260 scanned below.
    lrect->SetSizeDelta({800, 160});
    lrect->SetAnchoredPosition({0, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("开始游戏");
    text->SetFontSize(120);
    rt.Step();

    std::string file = (std::filesystem::temp_directory_path() / "sb_window_test.png").string();
    ASSERT_TRUE(tw.window.SaveScreenshot(rt.GetEngine(), file));
    windowtest::Picture pic(file);
    // Asserted, since the fixed coordinates below only fit a picture of this size.
    ASSERT_EQ(pic.Width(), 270);
    ASSERT_EQ(pic.Height(), 480);
    // Canvas scale is 0.25: the box is 100 x 50 px centred 150 px above the middle.
    const unsigned char* boxPx = pic.At(135, 240 - 150);
    EXPECT_GT(boxPx[0], 200);
    EXPECT_LT(boxPx[1], 60);
    // The label is white text across the middle: some of its pixels are light.
    int light = 0;
    for (int y = 240 - 20; y < 240 + 20; ++y) {
        for (int x = 35; x < 235; ++x) {
            // Both channels must be high, so neither pure red nor pure green counts as text.
            light += pic.At(x, y)[0] > 200 && pic.At(x, y)[1] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 200) << "the label's glyphs are drawn";
    // The cube sits below the middle in front of the camera: green there.
    int green = 0;
    for (int y = 300; y < 480; ++y) {
        for (int x = 100; x < 170; ++x) {
            // Low red keeps white glyphs out, and the modest green limit accepts darker shades of
            // the cube.
            green += pic.At(x, y)[1] > 60 && pic.At(x, y)[0] < 40 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 100) << "the scene is drawn from the main camera";
    EXPECT_LT(pic.At(5, 5)[0], 20) << "the background is the camera's";
    // Any value of the variable, even an empty one, keeps the picture for a look.
    if (!std::getenv("SB_KEEP_SHOT")) {
        std::filesystem::remove(file);
    }
}

TEST(WindowDrawTest, shouldDrawTheFrontPartOfAFloorThatReachesBehindTheCamera) {
    engine::HeadlessRuntime rt;
    TestWindow tw;
    if (!tw.skip.empty()) {
        GTEST_SKIP() << tw.skip;
    }
    MakeCamera();
    // One long slab from 100 behind the camera to 100 ahead: every one of its triangles crosses the
    // near plane.
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -2, 0});
    floor->transform()->SetLocalScale({20, 0.2f, 200});
    auto* r = floor->AddComponent<engine::Renderer>();
    r->SetMeshName("Cube");
    r->SetSharedMaterial(std::make_shared<engine::Material>("Blue", engine::Color{0, 0, 1, 1}));
    rt.Step();

    std::string file = (std::filesystem::temp_directory_path() / "sb_window_floor.png").string();
    ASSERT_TRUE(tw.window.SaveScreenshot(rt.GetEngine(), file));
    windowtest::Picture pic(file);
    ASSERT_TRUE(pic.Loaded());
    // Near the bottom edge the floor is close to the camera, so dropping the triangles that cross
    // the near plane, instead of clipping them, would leave this pixel black.
    EXPECT_GT(pic.At(135, 470)[2], 60) << "the floor fills the bottom of the picture";
    // Catches parts from behind the camera being projected upside down into the upper half.
    EXPECT_LT(pic.At(135, 10)[2], 20) << "and not the sky above the horizon";
    std::filesystem::remove(file);
}

}  // namespace
