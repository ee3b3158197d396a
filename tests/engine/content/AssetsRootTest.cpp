/*
 * Checks which assets root wins, going from the weakest source to the strongest: build default,
 * environment variable, scoped override.
 */
#include "engine/content/Assets.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(AssetsRoot, shouldPreferOverrideThenEnvironmentThenBuildDefault) {
    const char* saved = std::getenv("SWIFTBLADE_ASSETS");
    // Copied because the pointer from getenv may no longer be valid once the variable is changed.
    std::string savedValue = saved ? saved : "";

    unsetenv("SWIFTBLADE_ASSETS");
    EXPECT_EQ(engine::Assets::Root(), std::filesystem::path(SWIFTBLADE_ASSETS_DIR));
    setenv("SWIFTBLADE_ASSETS", "/tmp/from-env", 1);
    EXPECT_EQ(engine::Assets::Root(), std::filesystem::path("/tmp/from-env"));
    {
        engine::ScopedAssetsRoot root("/tmp/from-test");
        EXPECT_EQ(engine::Assets::Root(), std::filesystem::path("/tmp/from-test"));
        EXPECT_EQ(engine::Assets::ResourcesRoot(), std::filesystem::path("/tmp/from-test/Resources"));
    }
    EXPECT_EQ(engine::Assets::Root(), std::filesystem::path("/tmp/from-env"));

    // The environment belongs to the whole process, so later tests must find it as it was.
    if (saved) {
        setenv("SWIFTBLADE_ASSETS", savedValue.c_str(), 1);
    } else {
        unsetenv("SWIFTBLADE_ASSETS");
    }
}

}  // namespace
