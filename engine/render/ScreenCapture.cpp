#include "engine/render/ScreenCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The requests of one engine: a capture asked for in one run is never written by another.
class CaptureRequests final : public EngineSystem {
public:
    std::vector<std::string> pending;
};
}  // namespace

void ScreenCapture::Request(std::string file) {
    Engine* e = Engine::TryCurrent();
    if (!e) {
        Log::Warning("no engine is running: the screen capture {} is dropped", file);
        return;
    }
    Log::Info("screen capture requested: {}", file);
    e->GetOrAddSystem<CaptureRequests>().pending.push_back(std::move(file));
}

std::vector<std::string> ScreenCapture::TakeRequests() {
    std::vector<std::string> out;
    Engine* e = Engine::TryCurrent();
    if (auto* state = e ? e->GetSystem<CaptureRequests>() : nullptr) {
        out.swap(state->pending);
    }
    return out;
}

}  // namespace engine
