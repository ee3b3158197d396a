#include "engine/core/Input.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Press {
    KeyCode key;
    long frame;  // the frame in which it counts as down
};
std::vector<Press>& Presses() {
    static std::vector<Press> presses;
    return presses;
}
long CurrentFrame() {
    Engine* e = Engine::TryCurrent();
    return e ? e->TimeData().frameCount : 0;
}
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    const long frame = CurrentFrame();
    return std::any_of(Presses().begin(), Presses().end(),
                       [&](const Press& p) { return p.key == key && p.frame == frame; });
}

void Input::QueueKeyDown(KeyCode key) {
    const long next = CurrentFrame() + 1;
    std::erase_if(Presses(), [&](const Press& p) { return p.frame < next; });
    Presses().push_back({key, next});
}

}  // namespace engine
