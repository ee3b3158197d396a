/*
 * Reads the machine's facts from Linux system files and calls on the first request, keeps them for
 * the rest of the process, and hands them out by reference unless an override is in place.
 * Vibration requests are counted in a system kept by the current engine, so the count goes with
 * that engine and reads as zero when there is none.
 */
#include "engine/platform/Device.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::optional<DeviceFacts>& Override() {
    static std::optional<DeviceFacts> facts;
    return facts;
}

// The vibrations asked for in one engine's run.
class Vibrations final : public EngineSystem {
public:
    int count = 0;
};

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

int MemTotalMB() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long kb = 0;
    while (in >> key) {
        if (key == "MemTotal:") {
            in >> kb;
            // The kernel gives this figure in kB, so 16384000 becomes 16000 MB.
            return static_cast<int>(kb / 1024);
        }
        // Drops the rest of the line, so the next word read is again a line's key and not a number
        // or unit.
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

DeviceFacts ReadFacts() {
    DeviceFacts f;
    f.model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (f.model.empty()) {
        utsname u{};
        if (uname(&u) == 0) {
            f.model = std::string(u.sysname) + " " + u.machine;
        }
    }
    f.systemMemoryMB = MemTotalMB();
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    f.processorCount = cpus > 0 ? static_cast<int>(cpus) : 1;
    return f;
}

}  // namespace

const DeviceFacts& Device::Facts() {
    if (Override()) {
        return *Override();
    }
    static const DeviceFacts facts = ReadFacts();
    return facts;
}

// A reference got from Facts while an override is set points into the stored override, so do not
// keep one across this call. nullopt brings the machine's own facts back.
void Device::OverrideFacts(std::optional<DeviceFacts> facts) {
    Override() = std::move(facts);
}

void Device::Vibrate() {
    Log::Info("vibrate");
    if (Engine* e = Engine::TryCurrent()) {
        ++e->GetOrAddSystem<Vibrations>().count;
    }
}

int Device::VibrationCount() {
    Engine* e = Engine::TryCurrent();
    const Vibrations* v = e ? e->GetSystem<Vibrations>() : nullptr;
    return v ? v->count : 0;
}

void Device::ResetVibrationCount() {
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* v = e->GetSystem<Vibrations>()) {
            v->count = 0;
        }
    }
}

}  // namespace engine
