/*
 * Copies each line into every living capture, then decides once whether it also goes to stderr.
 * Captures join one shared list when built and leave it when destroyed. The console level filters
 * printing only, after the captures have their copy.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::vector<LogCapture*> captures;
    LogLevel consoleLevel = LogLevel::Info;

    LogState() {
        console = std::make_shared<spdlog::logger>("swiftblade",
                                                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        console->set_pattern("[%L] %v");
        // Opens the logger fully, so consoleLevel in Write is the one filter on printing.
        console->set_level(spdlog::level::trace);
    }
};

// Built on first use, so lines logged during static initialisation find a ready logger.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // With one echoing and one silent capture the line prints; a lone silent one keeps the console
    // quiet.
    bool echo = s.captures.empty();
    for (LogCapture* c : s.captures) {
        c->lines_.push_back({level, std::string(text)});
        echo = echo || c->echo_;
    }
    if (echo && level >= s.consoleLevel) {
        // The text goes in as an argument, so braces in it are not read as format fields.
        s.console->log(ToSpd(level), "{}", text);
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

LogCapture::LogCapture(bool echoToConsole) : echo_(echoToConsole) {
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& list = State().captures;
    // Removes by address, so captures may end in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [level](const LogLine& l) { return l.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [fragment](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

}  // namespace engine
