// A data directory of its own for one benchmark: a fresh temporary folder set as the game's data
// directory while it lives, removed with everything in it when it goes.
#pragma once

#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class BenchDataDir {
public:
    BenchDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb_bench_XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            path_ = pattern;
            engine::DataDirectory::Set(path_);
            engine::Preferences::Reload();
        }
    }
    ~BenchDataDir() {
        engine::DataDirectory::Set("");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;

    // False when no folder could be made; the data directory is then left as it was.
    bool Ok() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
