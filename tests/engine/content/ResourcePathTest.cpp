/*
 * Checks which resource paths are refused before they can lead outside the resource folder or be
 * spelled in an unportable way. Each refused path goes through the three kinds of load, which must
 * return nothing and log the reason, while ordinary relative paths pass the path check without a
 * log line.
 */
#include "TestComponents.h"
#include "engine/content/Assets.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

struct RefusedPath {
    const char* path;
    const char* reason;
};

class RefusedResourcePath : public ::testing::TestWithParam<RefusedPath> {
protected:
    engine::ScopedAssetsRoot root_{content_test::FixturesDir()};
    engine::HeadlessRuntime rt_;
};

TEST_P(RefusedResourcePath, shouldRefuseWithLoggedErrorForEveryKindOfLoad) {
    const RefusedPath& c = GetParam();
    engine::LogCapture log(false);
    EXPECT_EQ(engine::Resources::LoadTemplate(c.path), nullptr);
    EXPECT_EQ(engine::Resources::LoadText(c.path), nullptr);
    EXPECT_TRUE(engine::Resources::LoadAllTemplates(c.path).empty());
    // One error for each of the three loads, so a refusal is neither silent nor reported twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason)) << c.path;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused"));
}

// Each would otherwise reach a real file of the fixtures, or one outside them.
const RefusedPath kRefused[] = {
    {"../Resources/Prefabs/Plain", "\"..\""},
    {"Prefabs/../Prefabs/Plain", "\"..\""},
    {"..", "\"..\""},
    {"/etc/passwd", "absolute"},
    {"Prefabs\\Plain", "backslash"},
    {"C:/Prefabs/Plain", "drive"},
};

INSTANTIATE_TEST_SUITE_P(Paths, RefusedResourcePath, ::testing::ValuesIn(kRefused));

TEST(ResourcePath, shouldAllowPlainRelativePaths) {
    engine::LogCapture log(false);
    // The dot in a.b/c is part of a name, unlike a ".." step, and a trailing slash or an empty
    // path passes too.
    for (const char* p : {"Prefabs/Plain", "Prefabs/MapSections/", "a.b/c", ""}) {
        EXPECT_TRUE(engine::Assets::IsAllowedPath(p, "Resource")) << p;
    }
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
