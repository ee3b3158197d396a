// A fresh data directory for each save test, and small helpers to write and read save files in it.
#pragma once

#include "core/data/save/SaveFileCodec.h"
#include "core/data/save/cGameSaveData.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace save_file_test {

// Gives every test a temporary directory of its own, points the engine's data directory at it and
// deletes it afterwards. The path helpers name the three slots of a save, and the free functions
// below turn a gold number into a record, into bytes and back from a file. Tests can therefore
// tell which save they are looking at by one number.
class SaveDirFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb_save_XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters in place, so it needs the
        // string's own writable buffer, and the path is read from it afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::DataDirectory::Set(dir.string());
        engine::Preferences::Reload();
    }
    void TearDown() override {
        engine::DataDirectory::Set("");
        std::error_code ec;
        // With the error_code overload a failed removal does not throw out of the teardown.
        std::filesystem::remove_all(dir, ec);
    }

    // These three names must fit the base name "GameDataThreadSave" that the tests pass to
    // SaveFileSet; nothing ties them together in code.
    std::string Main() const { return (dir / "GameDataThreadSave.sav").string(); }
    std::string Pre() const { return (dir / "GameDataThreadSave_Pre.sav").string(); }
    std::string Temp() const { return (dir / "GameDataThreadSave_Temp.sav").string(); }

    // Files in the directory whose name holds `fragment`.
    std::vector<std::string> FilesWith(const std::string& fragment) const {
        std::vector<std::string> out;
        // Looks at this directory only, not below it, and in no defined order.
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            if (e.path().filename().string().find(fragment) != std::string::npos) {
                out.push_back(e.path().string());
            }
        }
        return out;
    }

    std::filesystem::path dir;
};

// A small record told apart by its gold.
inline std::shared_ptr<cGameSaveData> RecordWithGold(int gold) {
    auto r = std::make_shared<cGameSaveData>();
    r->iSaveVerison = 2031;
    r->bFirstCreateSaveFlag = false;
    // Must come before the next line, which goes through playerGoldsUnitData.
    r->InitPlayerGoldsData();
    r->playerGoldsUnitData->playerGoldsNum = gold;
    return r;
}

inline SaveFileCodec::Bytes Bytes(const std::string& text) {
    return SaveFileCodec::Bytes(text.begin(), text.end());
}

inline SaveFileCodec::Bytes SaveBytes(int gold, SaveFileForm form = {}) {
    return SaveFileCodec::Encode(*RecordWithGold(gold), form);
}

inline void WriteFile(const std::string& path, const SaveFileCodec::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
inline SaveFileCodec::Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return SaveFileCodec::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gold of the record in a save file; -1 when it does not read.
inline int GoldIn(const std::string& path) {
    try {
        SaveFileForm found;
        auto r = SaveFileCodec::Decode(ReadFile(path), {}, found);
        // The form found is ignored here. A missing record or gold section gives -1 too, so tests
        // should use gold values of zero or more.
        return r && r->playerGoldsUnitData ? r->playerGoldsUnitData->playerGoldsNum : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace save_file_test
