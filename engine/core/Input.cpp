#include "engine/core/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Press {
    KeyCode key;
    long frame;  // the frame in which it counts as down
};

// The key presses of one engine, so two engines (or two tests) never see each other's keys.
class KeyPresses final : public EngineSystem {
public:
    std::vector<Press> presses;
};
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    Engine* e = Engine::TryCurrent();
    const KeyPresses* state = e ? e->GetSystem<KeyPresses>() : nullptr;
    if (!state) {
        return false;
    }
    const long frame = e->TimeData().frameCount;
    return std::any_of(state->presses.begin(), state->presses.end(),
                       [&](const Press& p) { return p.key == key && p.frame == frame; });
}

void Input::QueueKeyDown(KeyCode key) {
    Engine* e = Engine::TryCurrent();
    if (!e) {
        Log::Warning("no engine is running: the key press is dropped");
        return;
    }
    auto& presses = e->GetOrAddSystem<KeyPresses>().presses;
    const long next = e->TimeData().frameCount + 1;
    std::erase_if(presses, [&](const Press& p) { return p.frame < next; });
    presses.push_back({key, next});
}

}  // namespace engine
