// Reads a file of one JSON document per line (the analytics record), for tests.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& _kFile) {
    std::vector<nlohmann::json> out;
    std::ifstream in(_kFile);
    for (std::string line; std::getline(in, line);) {
        out.push_back(nlohmann::json::parse(line));
    }
    return out;
}
