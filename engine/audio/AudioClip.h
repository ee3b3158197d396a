// Sound clips by name, with their length, from the clip list under assets/Audio.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    std::string file;  // full path of the sound data, empty when there is none
};

class AudioClipLibrary {
public:
    // The clips of "<assets>/Audio/clips.json", read on first use.
    static AudioClipLibrary& Shared();
    // Reads a clip list: {"clips": [{"name": ..., "length": ..., "file": "relative/to/list.wav"}]}.
    bool LoadList(const std::string& listFile);
    void Add(AudioClip clip);
    // Null, with an error logged, for an unknown name.
    std::shared_ptr<const AudioClip> Get(const std::string& name) const;
    bool Has(const std::string& name) const { return clips_.count(name) > 0; }
    std::size_t Count() const { return clips_.size(); }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
