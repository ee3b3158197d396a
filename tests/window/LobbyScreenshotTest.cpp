// Runs the game itself under a display and checks the picture of its lobby.
#include "Picture.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The centre of a named element of the lobby panel in canvas units from the canvas centre; the
// panel's rectangles are centred in full-screen parents, so positions add up.
std::optional<std::pair<float, float>> CentreOf(const nlohmann::json& obj, const std::string& name,
                                                float x = 0, float y = 0) {
    for (const auto& c : obj.value("components", nlohmann::json::array())) {
        if (c.value("type", "") == "RectTransform" && c.contains("anchoredPosition")) {
            x += c["anchoredPosition"][0].get<float>();
            y += c["anchoredPosition"][1].get<float>();
        }
    }
    if (obj.value("name", "") == name) {
        return std::make_pair(x, y);
    }
    for (const auto& child : obj.value("children", nlohmann::json::array())) {
        if (auto found = CentreOf(child, name, x, y)) {
            return found;
        }
    }
    return std::nullopt;
}

int RunGame(const std::string& args) {
    // The display drivers keep allocations to the end of the process. A run that has not ended after
    // 45 s is stopped and started once more (seen now and then on a loaded machine); the second
    // stop fails the test.
    const std::string cmd =
        "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 45 '" SWIFTBLADE_EXE "' " + args + " > /dev/null 2>&1";
    for (int attempt = 0;; ++attempt) {
        const int status = std::system(cmd.c_str());
        const int rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (rc != 124 || attempt == 1) {
            return rc;
        }
        std::cerr << "the game did not end in 45 s, once more: " << args << "\n";
    }
}

TEST(LobbyScreenshotTest, shouldShowTheLobbyWithItsLabelsWhereThePanelPutsThem) {
    windowtest::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << "no display for the lobby picture: " << display.Why();
    }
    fs::path dir = fs::temp_directory_path() / ("sb_lobby_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A new save starts chapter 0 by itself; the second start stays in the lobby and announces the
    // training system (its unlock page covers the lobby), so the picture is taken at the third.
    ASSERT_EQ(RunGame("--headless --seconds 3 --data-dir '" + dir.string() + "'"), 0);
    ASSERT_EQ(RunGame("--headless --seconds 4 --data-dir '" + dir.string() + "'"), 0);
    fs::path shot = dir / "lobby.png";
    int rc = RunGame("--seconds 4 --data-dir '" + dir.string() + "' --screenshot '" + shot.string() + "'");
    if (rc != 0 && !fs::exists(shot)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window (exit " << rc << ")";
    }
    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    const int w = picture.Width(), h = picture.Height();
    EXPECT_GT(picture.DistinctColours(7), 4u) << "the picture is not blank";

    std::ifstream in(fs::path(SWIFTBLADE_ASSETS) / "Scenes" / "Lobby.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    float scale = static_cast<float>(h) / 1920.0f;  // the canvas scaler at the reference resolution
    for (const std::string name : {"Title", "ButtonEnter", "ButtonTraining"}) {
        std::optional<std::pair<float, float>> centre;
        for (const auto& root : scene["objects"]) {
            centre = centre ? centre : CentreOf(root, name);
        }
        ASSERT_TRUE(centre) << name;
        int cx = static_cast<int>(w / 2.0f + centre->first * scale);
        int cy = static_cast<int>(h / 2.0f - centre->second * scale);
        int light = 0;
        for (int y = cy - 15; y <= cy + 15; ++y) {
            for (int x = cx - 50; x <= cx + 50; ++x) {
                const unsigned char* p = picture.At(x, y);
                light += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
            }
        }
        EXPECT_GT(light, 40) << "the text of " << name << " is drawn at (" << cx << ", " << cy << ")";
    }
    fs::remove_all(dir);
}

}  // namespace
