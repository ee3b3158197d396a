/*
 * Registers the test components, keeps the hook log that all recorders share, and locates the
 * fixtures beside this source file.
 */
#include "TestComponents.h"

#include <filesystem>

namespace content_test {

void RegisterTestComponents() {
    engine::ComponentRegistry::Register<TestPart>();
    engine::ComponentRegistry::Register<TestLinker>();
    engine::ComponentRegistry::Register<TestRecorder>();
}

std::vector<std::string>& TestRecorder::Log() {
    // Created on first use and never reset here, so entries carry over between tests until one
    // clears them.
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> TestRecorder::CreationLog() {
    std::vector<std::string> out;
    for (const std::string& e : Log()) {
        // Other hook entries are dropped; the order is kept.
        if (e.ends_with(".Awake") || e.ends_with(".OnEnable") || e.ends_with(".Start")) {
            out.push_back(e);
        }
    }
    return out;
}

std::string FixturesDir() {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string();
}

}  // namespace content_test
