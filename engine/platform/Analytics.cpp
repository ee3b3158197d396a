/*
 * Passes analytics calls to a service held by the running engine, by default one that writes them
 * to a local file. The service is made on first request unless another was installed, and it is
 * kept in an engine system. Each local call builds a JSON object, turns it into one line and
 * appends it. The file opens at the first append, and a failed opening silences that service for
 * good.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {
namespace {

// The service of one engine's run.
class AnalyticsHolder final : public EngineSystem {
public:
    // Null until the first Service call or an Install.
    std::unique_ptr<AnalyticsService> service;
};

// Replace keeps a line whatever bytes a name brings.
std::string Line(const nlohmann::json& j) {
    // An indent of -1 keeps the object on one line. The default handler would throw on invalid
    // UTF-8.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

NullAnalytics& Nowhere() {
    static NullAnalytics none;
    return none;
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::string path) : path_(std::move(path)) {}

void LocalAnalytics::Append(const std::string& line) {
    if (failed_) {
        return;
    }
    if (!out_.is_open()) {
        // Append mode keeps lines already in the file.
        out_.open(path_, std::ios::app);
        if (!out_) {
            failed_ = true;
            Log::Error("analytics cannot be written to {}", path_);
            return;
        }
    }
    out_ << line << '\n';
    out_.flush();
}

void LocalAnalytics::Configure(const AnalyticsConfig& config) {
    nlohmann::json j;
    j["call"] = "configure";
    j["clientIdGiven"] = !config.clientId.empty();
    j["clientSecretGiven"] = !config.clientSecret.empty();
    j["region"] = config.region;
    j["analyticsEnabled"] = config.analyticsEnabled;
    j["channel"] = config.channel;
    j["gameVersion"] = config.gameVersion;
    j["extraSwitch"] = config.extraSwitch;
    Append(Line(j));
}

void LocalAnalytics::Start() {
    // The double braces make an object; single ones would make the array ["call", "start"].
    Append(Line(nlohmann::json{{"call", "start"}}));
}

void LocalAnalytics::SetUserId(std::string_view id) {
    Append(Line(nlohmann::json{{"call", "setUserId"}, {"value", std::string(id)}}));
}

void LocalAnalytics::SetUserName(std::string_view name) {
    Append(Line(nlohmann::json{{"call", "setUserName"}, {"value", std::string(name)}}));
}

void LocalAnalytics::TrackEvent(std::string_view name, std::string_view properties) {
    // The properties stay a string, not nested JSON: {"level":3} is written with its quotes
    // escaped, so malformed text can't break the line.
    nlohmann::json j{
        {"call", "track"}, {"event", std::string(name)}, {"properties", std::string(properties)}};
    Append(Line(j));
}

AnalyticsService& Analytics::Service() {
    Engine* e = Engine::TryCurrent();
    if (!e) {
        return Nowhere();
    }
    auto& holder = e->GetOrAddSystem<AnalyticsHolder>();
    if (!holder.service) {
        const std::filesystem::path file =
            std::filesystem::path(DataDirectory::Path()) / LocalAnalytics::kFileName;
        holder.service = std::make_unique<LocalAnalytics>(file.string());
    }
    return *holder.service;
}

// Replacing a service destroys the old one, so references from Service must not be kept across
// this call. Without an engine the given service is destroyed on return.
void Analytics::Install(std::unique_ptr<AnalyticsService> service) {
    if (Engine* e = Engine::TryCurrent()) {
        e->GetOrAddSystem<AnalyticsHolder>().service = std::move(service);
    }
}

}  // namespace engine
