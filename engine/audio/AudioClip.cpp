/*
 * Keeps clip descriptions by name and fills them from a JSON list; the sound data itself is not
 * opened here. The shared library reads its list on the first call, and lookups hand out shared
 * ownership of the entries. Replacing a name therefore leaves clips already handed out alive and
 * unchanged.
 */
#include "engine/audio/AudioClip.h"

#include "engine/content/Assets.h"
#include "engine/content/JsonParse.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

namespace engine {

AudioClipLibrary& AudioClipLibrary::Shared() {
    static AudioClipLibrary library = [] {
        AudioClipLibrary lib;
        std::string list = (Assets::Root() / "Audio" / "clips.json").string();
        // Without a list the library starts empty and nothing is logged; this runs once, so a list
        // that appears later is not picked up here.
        if (std::filesystem::exists(list)) {
            lib.LoadList(list);
        }
        return lib;
    }();
    return library;
}

bool AudioClipLibrary::LoadList(const std::string& listFile) {
    std::ifstream in(listFile);
    if (!in) {
        Log::Error("clip list {} cannot be read", listFile);
        return false;
    }
    // A parse error adds nothing, but a clip without a name throws at its own turn, so the clips
    // before it stay in the library although the result is false.
    try {
        nlohmann::json doc = ParseJson(in);
        auto dir = std::filesystem::path(listFile).parent_path();
        const auto& clips = doc.at("clips");
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const auto& c = clips[i];
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() != "name" && it.key() != "length" && it.key() != "file") {
                    Log::Warning("{}: unknown key at /clips/{}/{}", listFile, i, it.key());
                }
            }
            AudioClip clip;
            clip.name = c.at("name").get<std::string>();
            if (auto length = c.find("length"); length != c.end()) {
                // Checked as a double first: one past float range would not convert.
                const double v = length->get<double>();
                // A length of 1e39 fits a double but not a float: it is logged, and the clip is
                // still added with length 0.
                if (v >= 0.0 && v <= std::numeric_limits<float>::max()) {
                    clip.length = static_cast<float>(v);
                } else {
                    Log::Error("{}: clip length {} is out of range at /clips/{}/length", listFile,
                               length->dump(), i);
                }
            }
            if (c.contains("file")) {
                clip.file = (dir / c.at("file").get<std::string>()).string();
            }
            Add(std::move(clip));
        }
        return true;
    } catch (const nlohmann::json::exception& ex) {
        Log::Error("{}: {}", listFile, ex.what());
        return false;
    }
}

void AudioClipLibrary::Add(AudioClip clip) {
    // The key is copied first because the clip is moved from on the next line.
    std::string name = clip.name;
    clips_[name] = std::make_shared<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::Error("no audio clip named '{}'", name);
        return nullptr;
    }
    return it->second;
}

}  // namespace engine
