// The controllers one engine has loaded from files, by file: each is read once per engine and shared
// read-only by its animators. Another engine (another test) reads its own.
#pragma once

#include "engine/core/EngineSystem.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class AnimatorController;

class AnimatorControllerCache final : public EngineSystem {
public:
    // The running engine's cache (added on first use).
    static AnimatorControllerCache& Current();

    // What the file gave when this engine read it (null for a document that is no controller), or
    // nullptr when it has not been read.
    const std::shared_ptr<const AnimatorController>* Find(const std::string& file) const;
    void Keep(const std::string& file, std::shared_ptr<const AnimatorController> controller);

private:
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace engine
