/*
 * Tests two developer scripts in a headless runtime by queueing key presses and stepping frames.
 * PrintScreen turns F into a numbered capture request and keeps the number in the preferences, so
 * numbering goes on from run to run. TestSpriteAlats puts the next sprite of its list on an image
 * at each press of Space.
 */
#include "core/foundation/dev/PrintScreen.h"
#include "core/foundation/dev/TestSpriteAlats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Graphic.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The stored number is raised before it is used, and the raised value is saved: "7" gives
// shot_8.png and stores "8". Text that is no number counts as 0, so the next capture is 1.
struct IndexCase {
    std::string stored;  // "" = no preference
    std::string expectedFile;
    std::string expectedIndex;
};

class PrintScreenTable : public save_file_test::SaveDirFixture,
                         public ::testing::WithParamInterface<IndexCase> {};

TEST_P(PrintScreenTable, shouldNumberCapturesUnderTheDataDirectoryAcrossRuns) {
    if (!GetParam().stored.empty()) {
        engine::Preferences::SetString(PrintScreen::kIndexKey, GetParam().stored);
    }
    engine::HeadlessRuntime rt;
    auto* shot = engine::GameObject::Create("Dev")->AddComponent<PrintScreen>();
    shot->name = "shot_";
    rt.Step();
    // Drops requests made before the key press, so that the single file counted below comes from
    // that press.
    engine::ScreenCapture::TakeRequests();
    engine::Input::QueueKeyDown(engine::KeyCode::F);
    rt.Step();
    rt.Step();  // down for one frame only
    const std::vector<std::string> files = engine::ScreenCapture::TakeRequests();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], (dir / "Screenshots" / GetParam().expectedFile).string());
    EXPECT_EQ(engine::Preferences::GetString(PrintScreen::kIndexKey), GetParam().expectedIndex);
}

INSTANTIATE_TEST_SUITE_P(Stored, PrintScreenTable,
                         ::testing::ValuesIn(std::vector<IndexCase>{
                             {"", "shot_2.png", "2"},  // none reads as "1"
                             {"7", "shot_8.png", "8"},
                             {"abc", "shot_1.png", "1"},  // not a number: starts again at 1
                         }));

TEST(TestSpriteAlatsSteps, shouldShowTheAtlasSpritesInTurnOnSpace) {
    engine::HeadlessRuntime rt;
    engine::Image* image = nullptr;
    {
        // Holds activation back until this block ends, so the viewer has its sprites and image by
        // the time it wakes.
        engine::Engine::DeferActivation fieldsBeforeAwake;
        auto* go = engine::GameObject::Create("Atlas");
        image = go->AddComponent<engine::Image>();
        auto* viewer = go->AddComponent<TestSpriteAlats>();
        viewer->spriteAlats = {"a", "b"};
        viewer->image = image;
    }
    rt.Step();
    std::vector<std::string> shown;
    // Three presses over two sprites show both ends of the cycle: the first press gives "a", not
    // "b", and the third wraps round to "a" again.
    for (int i = 0; i < 3; ++i) {
        engine::Input::QueueKeyDown(engine::KeyCode::Space);
        rt.Step();
        shown.push_back(image->Sprite());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "a"}));
}

}  // namespace
