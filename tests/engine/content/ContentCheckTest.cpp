#include "engine/content/Assets.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/SceneList.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentCheck, shouldLoadEveryShippedAssetWithoutAWarning) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    engine::HeadlessRuntime rt;
    engine::LogCapture log;
    int files = engine::ContentCheck::Run();
    EXPECT_GT(files, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(ContentCheck, shouldShipTheBootSceneAtBuildIndexZero) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    bool boot = false;
    for (const engine::cSceneEntry& e : engine::SceneList::Read().scenes) {
        boot = boot || (e.index == 0 && e.file == "Scenes/Boot.json");
    }
    EXPECT_TRUE(boot);
}

}  // namespace
