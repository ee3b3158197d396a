#include "engine/content/Assets.h"
#include "engine/content/SceneList.h"

#include <gtest/gtest.h>

namespace {

// The shipped content holds game components, so the warning-free load of every asset runs in
// game_tests (tests/core/app/GameContentCheckTest.cpp), where they are registered.

TEST(ContentCheck, shouldShipTheBootSceneAtBuildIndexZero) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    bool boot = false;
    for (const engine::cSceneEntry& e : engine::SceneList::Read().scenes) {
        boot = boot || (e.index == 0 && e.file == "Scenes/Boot.json");
    }
    EXPECT_TRUE(boot);
}

}  // namespace
