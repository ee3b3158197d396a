// The analytics service the game reports its progress to. The game-store SDK the reports were made for
// is not available here, so the calls go to one of these services instead: a local one that appends each
// call as a JSON line to "<data dir>/analytics.jsonl" (the default), a null one that drops them, or one a
// test installs. Credentials never reach a file: the local service records only whether they were given.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AnalyticsConfig {
    std::string clientId;      // secret-like: never written
    std::string clientSecret;  // secret: never written
    std::string region = "China";
    bool analyticsEnabled = true;
    std::string channel;
    std::string gameVersion;
    bool extraSwitch = false;  // the SDK's fourth analytics switch
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Configure(const AnalyticsConfig& config) = 0;
    virtual void Start() = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void SetUserName(std::string_view name) = 0;
    // A custom event with its properties text (a flat JSON object written by the caller).
    virtual void TrackEvent(std::string_view name, std::string_view properties) = 0;
};

class NullAnalytics final : public AnalyticsService {
public:
    void Configure(const AnalyticsConfig&) override {}
    void Start() override {}
    void SetUserId(std::string_view) override {}
    void SetUserName(std::string_view) override {}
    void TrackEvent(std::string_view, std::string_view) override {}
};

class LocalAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Appends to `path`; the file opens on the first call.
    explicit LocalAnalytics(std::string path);

    void Configure(const AnalyticsConfig& config) override;
    void Start() override;
    void SetUserId(std::string_view id) override;
    void SetUserName(std::string_view name) override;
    void TrackEvent(std::string_view name, std::string_view properties) override;

    const std::string& Path() const { return path_; }

private:
    void Append(const std::string& line);

    std::string path_;
    std::ofstream out_;
    bool failed_ = false;  // logged once; later calls are dropped
};

// The service of the running engine: the local one under the data directory unless another was
// installed. Without a running engine calls go nowhere.
class Analytics {
public:
    static AnalyticsService& Service();
    static void Install(std::unique_ptr<AnalyticsService> service);
};

}  // namespace engine
