#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::string>& Pending() {
    static std::vector<std::string> pending;
    return pending;
}
}  // namespace

void ScreenCapture::Request(std::string file) {
    Log::Info("screen capture requested: {}", file);
    Pending().push_back(std::move(file));
}

std::vector<std::string> ScreenCapture::TakeRequests() {
    std::vector<std::string> out;
    out.swap(Pending());
    return out;
}

}  // namespace engine
