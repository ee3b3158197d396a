/*
 * Checks how named settings and secrets are looked up: which source wins, how a key maps to its
 * environment variable, and what reaches the log when a source is broken. The fixture builds a
 * fresh directory tree for each test, points the data directory, the assets root and
 * XDG_CONFIG_HOME into it, and puts this process-wide state back afterwards. Tests write JSON
 * between lookups as well as before them, so a lookup has to notice files that changed since the
 * last one.
 */
#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

// A data directory and an assets root of the test's own, and no environment override.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the trees of two tests apart. The seed can repeat between runs, so
        // a leftover tree is removed before the new one is made.
        root = std::filesystem::temp_directory_path() /
               ("sb_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "assets" / "Config");
        engine::DataDirectory::Set((root / "data").string());
        assets = std::make_unique<engine::ScopedAssetsRoot>(root / "assets");
        unsetenv("SWIFTBLADE_SERVICE_SECRET");
        // The pointer from getenv may go stale at the setenv below, so the text is copied first.
        // An empty optional means the variable was not set, which TearDown keeps apart from set
        // but empty.
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        savedXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
        setenv("XDG_CONFIG_HOME", (root / "config").string().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SWIFTBLADE_SERVICE_SECRET");
        if (savedXdg) {
            setenv("XDG_CONFIG_HOME", savedXdg->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        // The assets override goes before the tree that it points into is deleted.
        assets.reset();
        engine::DataDirectory::Set("");
        std::filesystem::remove_all(root);
    }
    void Shipped(const char* json) { std::ofstream(root / "assets" / "Config" / "Settings.json") << json; }
    void Local(const char* json) { std::ofstream(root / "data" / "settings.json") << json; }
    // Makes its own directory, since SetUp creates only the data and assets trees; a test that
    // skips this helper runs without a user config directory.
    void Secrets(const char* json) {
        std::filesystem::create_directories(root / "config" / "swiftblade");
        std::ofstream(root / "config" / "swiftblade" / "secrets.json") << json;
    }

    std::filesystem::path root;
    std::unique_ptr<engine::ScopedAssetsRoot> assets;
    std::optional<std::string> savedXdg;
};

TEST_F(SettingsTest, shouldPreferTheEnvironmentThenTheDataDirectoryThenTheShippedDefault) {
    // No source exists yet. Each later step adds a stronger source and leaves the weaker ones in
    // place, so the value changes by precedence alone.
    EXPECT_FALSE(engine::Settings::Find("service.secret"));
    EXPECT_EQ(engine::Settings::Get("service.secret", "fallback"), "fallback");
    Shipped(R"({"service.secret": "shipped"})");
    EXPECT_EQ(engine::Settings::Get("service.secret"), "shipped");
    Local(R"({"service.secret": "local"})");
    EXPECT_EQ(engine::Settings::Get("service.secret"), "local");
    setenv("SWIFTBLADE_SERVICE_SECRET", "from-env", 1);
    EXPECT_EQ(engine::Settings::Get("service.secret"), "from-env");
}

TEST_F(SettingsTest, shouldNameTheOverridingVariableAfterTheKey) {
    EXPECT_EQ(engine::Settings::EnvironmentName("des.key"), "SWIFTBLADE_DES_KEY");
    // A dot and a dash both become an underscore, and the letters go to upper case.
    EXPECT_EQ(engine::Settings::EnvironmentName("client-id"), "SWIFTBLADE_CLIENT_ID");
}

TEST_F(SettingsTest, shouldSkipABrokenOrWrongKindOfValueWithoutLoggingAnyValue) {
    engine::LogCapture capture(false);
    Local("{ not json");
    Shipped(R"({"service.secret": 12345678})");
    EXPECT_FALSE(engine::Settings::Find("service.secret"));
    // One error is for the local file that does not parse, the other for the shipped number where
    // text is wanted: a broken source does not end the search.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
    EXPECT_FALSE(capture.Contains("12345678"));

    Local(R"({"service.secret": "hidden-value"})");
    capture.Clear();
    EXPECT_EQ(engine::Settings::Get("service.secret"), "hidden-value");
    EXPECT_FALSE(capture.Contains("hidden-value"));
}

TEST_F(SettingsTest, shouldReadASecretFromTheEnvironmentOrTheUsersSecretsFileOnly) {
    Shipped(R"({"service.secret": "shipped"})");
    Local(R"({"service.secret": "local"})");
    EXPECT_FALSE(engine::Settings::FindSecret("service.secret"));
    Secrets(R"({"service.secret": "from-config"})");
    EXPECT_EQ(engine::Settings::FindSecret("service.secret"), "from-config");
    setenv("SWIFTBLADE_SERVICE_SECRET", "from-env", 1);
    EXPECT_EQ(engine::Settings::FindSecret("service.secret"), "from-env");
}

TEST_F(SettingsTest, shouldIgnoreASecretsFileInsideTheDataDirectory) {
    // With the data directory moved onto the config root, the secrets file lies beneath it and is
    // refused, although its content is valid.
    engine::DataDirectory::Set((root / "config").string());
    Secrets(R"({"service.secret": "from-config"})");
    engine::LogCapture capture(false);
    EXPECT_FALSE(engine::Settings::FindSecret("service.secret"));
    EXPECT_TRUE(capture.Contains("inside the data directory"));
}

TEST_F(SettingsTest, shouldNotQuoteABrokenSecretsFile) {
    // The string is never closed, so parsing fails inside the secret itself, where a parser's
    // message is most likely to quote the text it had read.
    Secrets(R"({"service.secret": "half-a-secret)");
    engine::LogCapture capture(false);
    EXPECT_FALSE(engine::Settings::FindSecret("service.secret"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(capture.Contains("half-a-secret"));
}

}  // namespace
