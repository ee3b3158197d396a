/*
 * Checks the clip list that ships with the game against the sound files on disk. The list is read
 * twice, through the clip library and as raw JSON, so that the JSON names drive the loop while the
 * library supplies the clip. WavSeconds then measures each file from its RIFF chunks, and the
 * result must agree with the listed length.
 */
#include "engine/audio/AudioClip.h"
#include "engine/content/Assets.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Seconds of sound in a PCM WAV file; -1 when the file is not one.
double WavSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Copies the bytes because a chunk field need not be aligned for a 32-bit read. There is no
    // bounds check here, so callers test the range first.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" ||
        std::string(bytes.data() + 8, 4) != "WAVE") {
        return -1;
    }
    std::uint32_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const std::uint32_t size = u32(at + 4);
        if (id == "fmt " && at + 16 <= bytes.size()) {
            byteRate = u32(at + 16);
        } else if (id == "data" && byteRate > 0) {
            // The format chunk has to come before the data chunk, or byteRate is still 0 and the
            // data is passed over. With 88200 data bytes at 44100 bytes per second this gives 2.0.
            return static_cast<double>(size) / byteRate;
        }
        // RIFF pads a chunk of odd size with one byte that its size field leaves out: a size of 5
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return -1;
}

TEST(ShippedClips, shouldListEveryClipWithASoundFileOfItsLength) {
    engine::LogCapture log(false);
    engine::AudioClipLibrary lib;
    ASSERT_TRUE(lib.LoadList((engine::Assets::Root() / "Audio" / "clips.json").string()));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);

    auto list = engine::Assets::ReadJson(engine::Assets::Root() / "Audio" / "clips.json");
    ASSERT_TRUE(list);
    for (const auto& entry : list->at("clips")) {
        auto clip = lib.Get(entry.at("name").get<std::string>());
        ASSERT_NE(clip, nullptr);
        ASSERT_TRUE(std::filesystem::exists(clip->file)) << clip->file;
        // Allows one millisecond of rounding in the list. A file that is not PCM WAV gives -1 and
        // so fails here as well.
        EXPECT_NEAR(WavSeconds(clip->file), clip->length, 1e-3) << clip->name;
    }
    // The names the game's own defaults use, and the three pieces of music the scenes name.
    for (const char* name : {"bgm_lobby", "bgm_fight", "bgm_fever", "ui_click", "ui_upclick",
                             "etfx_shoot_lightning", "etfx_explosion_frost"}) {
        EXPECT_TRUE(lib.Has(name)) << name;
    }
}

}  // namespace
