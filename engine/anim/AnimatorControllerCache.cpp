/*
 * Looks up the cache among the running engine's systems and adds one if there is none; a stored
 * null still counts as a file that was read.
 */
#include "engine/anim/AnimatorControllerCache.h"

#include "engine/core/Engine.h"

namespace engine {

AnimatorControllerCache& AnimatorControllerCache::Current() {
    Engine& e = Engine::Current();
    if (auto* c = e.GetSystem<AnimatorControllerCache>()) {
        return *c;
    }
    return *e.AddSystem(std::make_unique<AnimatorControllerCache>());
}

const std::shared_ptr<const AnimatorController>* AnimatorControllerCache::Find(
    const std::string& file) const {
    auto it = controllers_.find(file);
    // Map nodes stay put, so this pointer survives Keep calls for other files.
    return it == controllers_.end() ? nullptr : &it->second;
}

void AnimatorControllerCache::Keep(const std::string& file,
                                   std::shared_ptr<const AnimatorController> controller) {
    controllers_[file] = std::move(controller);
}

}  // namespace engine
