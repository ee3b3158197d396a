// The analytics reports: the calls made when the service starts, the properties text of each payload,
// and what a run of the game leaves in the local record.
#include "core/data/types/PublicAttributeForUploadTapTap.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "meta/analytics/TapTapSDKHoster.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace EventDefine;

namespace {

using K = E_UserEventForUploadTapTap;

// One shape for all calls: the meaning of a and b depends on what, and an unused slot stays empty.
// The defaulted comparison lets a test compare a whole sequence of calls at once.
struct Call {
    std::string what;
    std::string a;
    std::string b;
    bool operator==(const Call&) const = default;
};

// Records every call the game makes to the service.
class RecordingAnalytics final : public engine::AnalyticsService {
public:
    // Keeps a reference to the fixture's list, so the list must exist for as long as calls can
    // arrive here.
    explicit RecordingAnalytics(std::vector<Call>& calls) : calls_(calls) {}
    void Configure(const engine::AnalyticsConfig& c) override {
        // The call list holds only the channel and the version; the copy keeps the other settings
        // for the tests to read.
        config = c;
        calls_.push_back({"configure", c.channel, c.gameVersion});
    }
    void Start() override { calls_.push_back({"start", "", ""}); }
    // The view is copied into a string because the text behind it need not outlive the call.
    void SetUserId(std::string_view id) override { calls_.push_back({"userId", std::string(id), ""}); }
    void SetUserName(std::string_view n) override { calls_.push_back({"userName", std::string(n), ""}); }
    void TrackEvent(std::string_view name, std::string_view properties) override {
        calls_.push_back({"track", std::string(name), std::string(properties)});
    }
    engine::AnalyticsConfig config;

private:
    std::vector<Call>& calls_;
};

// In the order of the expected texts below: attack 12, defence 4, greatest HP 100, coins 350, VIP
// cards 2, strength 20 and #c_maxCharpter 1.
std::shared_ptr<PublicAttributeForUploadTapTap> Attributes() {
    return std::make_shared<PublicAttributeForUploadTapTap>(12, 4, 100, 350, 2, 20, 1);
}

class TapTapSDKHosterTest : public ::testing::Test {
protected:
    // The hoster as the scene makes it, with the given switch.
    TapTapSDKHoster* Make(bool activate) {
        // Holds activation back until the function returns, so the switch is already set when the
        // component comes alive. Without the guard the hoster could start with the default switch,
        // before the line that sets it.
        engine::Engine::DeferActivation defer;
        engine::GameObject* go = engine::GameObject::Create("GameManagers");
        auto* hoster = go->AddComponent<TapTapSDKHoster>();
        hoster->bActivateTapTapDBHoster = activate;
        return hoster;
    }
    void SetUp() override {
        auto service = std::make_unique<RecordingAnalytics>(calls);
        // The raw pointer is taken before the move empties the unique_ptr. Install becomes the
        // owner, so the pointer is valid only while this service stays installed.
        recorder = service.get();
        engine::Analytics::Install(std::move(service));
        // The handler captures the fixture, so TearDown must remove it; otherwise a later event
        // would write into a destroyed test object.
        messages = EventManager::Register<E_DeviceMassageInfo>(
            [this](E_DeviceMassageInfo e) { deviceLines.push_back(e.DeviceMassage); });
    }
    void TearDown() override { EventManager::Remove(messages); }
    // Leaves out the four calls made at the start, so a test can compare just the events it fired.
    std::vector<Call> Tracks() const {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.what == "track") {
                out.push_back(c);
            }
        }
        return out;
    }

    engine::Engine engine_;
    std::vector<Call> calls;
    RecordingAnalytics* recorder = nullptr;
    std::uint64_t messages = 0;
    std::vector<std::string> deviceLines;
};

TEST_F(TapTapSDKHosterTest, shouldStartTheServiceOnceWithTheInstallsIdAndItsName) {
    TapTapSDKHoster* hoster = Make(true);
    EXPECT_TRUE(hoster->TapTapDBInited);
    EXPECT_EQ(TapTapSDKHoster::Instance, hoster);
    const std::string id = UT_Helper::GetAndroidID();
    EXPECT_EQ(calls, (std::vector<Call>{{"configure", "TapTap", "0.1"},
                                        {"start", "", ""},
                                        {"userId", id, ""},
                                        {"userName", "[NAME:" + id + "]", ""}}));
    EXPECT_EQ(recorder->config.region, "China");
    EXPECT_TRUE(recorder->config.analyticsEnabled);
    EXPECT_FALSE(recorder->config.extraSwitch);
    // Activation has already started the service, so this second request must return without
    // adding to the four calls.
    hoster->DoInitTapTapSDKDB();
    EXPECT_EQ(calls.size(), 4u) << "started once";
}

TEST_F(TapTapSDKHosterTest, shouldCallNothingAndReportNothingWhenSwitchedOff) {
    TapTapSDKHoster* hoster = Make(false);
    EventManager::Call(E_UserEventForUploadTapTap_level_enter(3, 0, 95, Attributes()));
    EXPECT_FALSE(hoster->TapTapDBInited);
    // Covers both the start and the report: with the switch off not even configure is called, and
    // the event fired above leaves no trace.
    EXPECT_TRUE(calls.empty());
}

TEST_F(TapTapSDKHosterTest, shouldRemoveItsHandlersAndInstanceWhenDestroyed) {
    TapTapSDKHoster* hoster = Make(true);
    engine::Destroy(hoster->gameObject());
    // The destruction is carried out by the frame and not by the Destroy call, so one has to run
    // before the instance is checked.
    engine_.Frame(1.0 / 60.0);
    EXPECT_EQ(TapTapSDKHoster::Instance, nullptr);
    // A handler still registered would show up here as a track call.
    EventManager::Call(E_UserEventForUploadTapTap_level_enter(3, 0, 95, Attributes()));
    EXPECT_TRUE(Tracks().empty());
}

struct ReportCase {
    const char* name;
    // A function and not a finished event: the table is built before any test runs, while the
    // event must be sent after Make has created the hoster that listens.
    std::function<void()> fire;
    const char* event;
    const char* text;
};

class TapTapReports : public TapTapSDKHosterTest, public ::testing::WithParamInterface<ReportCase> {};

// Expects exactly one track call per event. The text is compared character by character, so the
// order of the properties and the quotes around numbers are part of what is fixed here.
TEST_P(TapTapReports, shouldTrackThePayloadAsItsEventWithTheFlatPropertiesText) {
    Make(true);
    GetParam().fire();
    EXPECT_EQ(Tracks(), (std::vector<Call>{{"track", GetParam().event, GetParam().text}}));
}

// A null attribute pointer drops the whole #c_ group instead of writing empty values. The argument
// order is not the text order: level_dead(1, 4, -1) gives chapter 1, level 4 and coins -1. For
// chapter_out the HP of 77 appears nowhere in the text. In the raw string of the last row, the
// backslash and n are two characters, the escaped form of the line break in the name.
const ReportCase kReports[] = {
    {"levelEnterAsTheExample",
     [] { EventManager::Call(E_UserEventForUploadTapTap_level_enter(3, 0, 95, Attributes())); },
     "#level_enter",
     R"({"#level_current":"3","#chapter_current":"0","#HP_current":"95","#c_ATK":"12","#c_DEF":"4",)"
     R"("#c_maxHP":"100","#c_coins":"350","#c_VIPCards":"2","#c_strength":"20","#c_maxCharpter":"1"})"},
    {"chapterEnterWithoutAttributes",
     [] { EventManager::Call(E_UserEventForUploadTapTap_chapter_enter(7, 5, 2, 0, 0, 0, nullptr)); },
     "#chapter_enter",
     R"({"#total_chapter_enter_counts":"7","#chapter01_enter_counts":"5","#chapter02_enter_counts":"2",)"
     R"("#chapter03_enter_counts":"0","#chapter04_enter_counts":"0","#chapter05_enter_counts":"0"})"},
    {"chapterOutLeavesTheHpOut",
     [] { EventManager::Call(E_UserEventForUploadTapTap_chapter_out(40, 2, 77, nullptr)); }, "#chapter_out",
     R"({"#coin_inside":"40","#boxes_counts":"2"})"},
    {"deathWithANegativeCount",
     [] { EventManager::Call(E_UserEventForUploadTapTap_level_dead(1, 4, -1, nullptr)); }, "#level_dead",
     R"({"#coin_inside":"-1","#level_current":"4","#chapter_current":"1"})"},
    {"guideLevel", [] { EventManager::Call(E_UserEventForUploadTapTap_guide_chapter_enter(2)); },
     "#guide_chapter_enter", R"({"#guide_level_current":"2"})"},
    {"levelPass", [] { EventManager::Call(E_UserEventForUploadTapTap_level_pass(2, 0, 60, 9, nullptr)); },
     "#level_pass",
     R"({"#level_current":"2","#chapter_current":"0","#HP_current":"60","#level_actorsKilled":"9"})"},
    {"levelUpWithASkillName",
     [] { EventManager::Call(E_UserEventForUploadTapTap_level_levelUp(2, 0, 60, "A", nullptr)); },
     "#level_levelUp",
     R"({"#level_current":"2","#chapter_current":"0","#HP_current":"60","#skill_type":"A"})"},
    {"aNameWithAQuoteAndABackslashIsEscaped",
     [] { EventManager::Call(E_UserEventForUploadTapTap_level_levelUp(1, 0, 5, "a\"b\\c\n", nullptr)); },
     "#level_levelUp",
     R"({"#level_current":"1","#chapter_current":"0","#HP_current":"5","#skill_type":"a\"b\\c\n"})"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TapTapReports, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TapTapSDKHosterTest, shouldSendTheLevelUpTextToTheDebugWindowOnceAndKeepAnEscapedNameValidJson) {
    Make(true);
    EventManager::Call(E_UserEventForUploadTapTap_level_levelUp(1, 0, 5, "斩\"\\", Attributes()));
    // Exactly one line: a report must not reach the debug window twice.
    ASSERT_EQ(deviceLines.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(deviceLines[0].rfind("上传信息：", 0), 0u);
    const auto tracks = Tracks();
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(deviceLines[0], "上传信息：" + tracks[0].b);
    // The name ends in a backslash, which unescaped would swallow the closing quote and break the
    // text. Parsing it back to the same name shows that the escaping is complete and done once.
    const nlohmann::json parsed = nlohmann::json::parse(tracks[0].b);
    EXPECT_EQ(parsed["#skill_type"], "斩\"\\");
    EXPECT_EQ(parsed["#c_maxCharpter"], "1");
}

// Uses static functions alone, so it needs neither the fixture nor an installed service.
TEST(TapTapTexts, shouldNameEachKindAfterItsValueAndFormatSinglePairs) {
    EXPECT_EQ(TapTapSDKHoster::ConvertE_UserEventForUploadTapTap2EventStr(
                  K::E_UserEventForUploadTapTap_chapter_enter),
              "#chapter_enter");
    EXPECT_EQ(TapTapSDKHoster::ConvertE_UserEventForUploadTapTap2EventStr(
                  K::E_UserEventForUploadTapTap_level_enter),
              "#level_enter");
    // Numbers are written as quoted strings, negative ones included.
    EXPECT_EQ(TapTapSDKHoster::GetProValue("#k", std::int32_t{-3}), R"({"#k":"-3"})");
    // An empty list gives no value at all, not an empty pair of braces, so a caller can tell that
    // there is nothing to add.
    EXPECT_EQ(TapTapSDKHoster::GetProsValue(TapTapSDKHoster::IntPairs{}), std::nullopt);
}

}  // namespace
