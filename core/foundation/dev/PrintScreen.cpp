/*
 * Keeps a running picture number in step with a stored preference: Start loads it, and each press
 * of F raises it, requests the capture and saves it again. The stored value is the last number
 * used, so a stored 7 makes the next file number 8.
 */
#include "core/foundation/dev/PrintScreen.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ScreenCapture.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>

void PrintScreen::Start() {
    // An empty text counts as the first picture.
    const std::string stored = engine::Preferences::GetString(kIndexKey, "");
    index = stored.empty() ? std::string(kFirstIndex) : stored;
    engine::Log::Info(index);
    int parsed = 0;
    const auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), parsed);
    // The whole text has to be a number that fits an int. "12a" stops at the letter and falls back
    // to 0, so the next capture is number 1.
    if (ec != std::errc() || end != index.data() + index.size()) {
        engine::Log::Error("PrintScreen: \"{}\" is not a number", index);
        parsed = 0;
    }
    x = parsed;
}

std::string PrintScreen::CaptureFile(int n) const {
    // Under the data directory, never a fixed folder of one developer's machine.
    const std::filesystem::path folder = std::filesystem::path(engine::DataDirectory::Path()) / kFolder;
    return (folder / fmt::format("{}{}.png", name, n)).string();
}

void PrintScreen::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F)) {
        return;
    }
    ++x;
    const std::string file = CaptureFile(x);
    std::error_code ec;
    // The error code overload reports a failure without throwing, and the capture is requested
    // either way.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    engine::ScreenCapture::Request(file);
    engine::Preferences::SetString(kIndexKey, std::to_string(x));
    engine::Preferences::Save();
}
