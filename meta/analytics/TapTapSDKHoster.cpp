/*
 * Turns game events into analytics calls. Awake starts the service when the component asks for it,
 * and that start is also what registers the event handlers. A handler gathers key and value pairs
 * from its event, adds the public attributes where the event carries them, has the pairs written
 * as JSON text and passes it to Report. Report checks that the service runs and that there is
 * text, then the upload step derives the event name from the kind and sends both.
 */
#include "meta/analytics/TapTapSDKHoster.h"

#include "core/data/types/PublicAttributeForUploadTapTap.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Settings.h"

#include <fmt/format.h>

#include <string_view>

using namespace EventDefine;

namespace {

// Cut off by length, not by comparison, so each name in the table below must begin with exactly
// this text.
constexpr std::string_view kKindPrefix = "E_UserEventForUploadTapTap_";
// Indexed by the numeric value of the enum, so the order must match it: value 2 picks the
// level_dead entry. A new kind needs its name at the matching position.
constexpr const char* kKindNames[] = {
    "E_UserEventForUploadTapTap_chapter_enter", "E_UserEventForUploadTapTap_chapter_out",
    "E_UserEventForUploadTapTap_level_dead",    "E_UserEventForUploadTapTap_guide_chapter_enter",
    "E_UserEventForUploadTapTap_level_pass",    "E_UserEventForUploadTapTap_level_levelUp",
    "E_UserEventForUploadTapTap_level_enter",
};

// A value inside JSON quotes: quotes, backslashes and control characters escaped, so a name can never
// break the text apart.
void AppendEscaped(std::string& _sOut, std::string_view _sText) {
    // Works byte by byte. The characters that need escaping are all single bytes below 0x80, so
    // multi-byte UTF-8 text passes through unchanged.
    for (const char c : _sText) {
        switch (c) {
            case '"':
                _sOut += "\\\"";
                break;
            case '\\':
                _sOut += "\\\\";
                break;
            case '\n':
                _sOut += "\\n";
                break;
            case '\r':
                _sOut += "\\r";
                break;
            case '\t':
                _sOut += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    _sOut += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
                } else {
                    _sOut += c;
                }
        }
    }
}

// Value holds either a number or a string, so once the number is ruled out the get below finds the
// string.
std::string AsText(const TapTapSDKHoster::Value& _kValue) {
    if (const auto* i = std::get_if<std::int32_t>(&_kValue)) {
        return std::to_string(*i);
    }
    return std::get<std::string>(_kValue);
}

// Shared by both pair forms; the passed function turns a value into text. Numbers end up in quotes
// as well: the pairs a=1 and b=2 give {"a":"1","b":"2"}. Pairs keep their list order, and a key
// that occurs twice is written twice.
template <class Pairs, class ToText>
std::optional<std::string> Properties(const Pairs& _kPairs, ToText&& _fToText) {
    // An empty list gives no text at all instead of "{}", which lets Report skip the event.
    if (_kPairs.empty()) {
        return std::nullopt;
    }
    std::string text = "{";
    for (std::size_t i = 0; i < _kPairs.size(); ++i) {
        // The comma goes before every pair but the first, so none is left trailing at the end.
        if (i > 0) {
            text += ',';
        }
        text += '"';
        AppendEscaped(text, _kPairs[i].first);
        text += "\":\"";
        AppendEscaped(text, _fToText(_kPairs[i].second));
        text += '"';
    }
    text += '}';
    return text;
}

}  // namespace

std::string TapTapSDKHoster::StrTapTapClientID() {
    return engine::Settings::FindSecret("taptap.client-id").value_or("");
}

std::string TapTapSDKHoster::StrTapTapSecretID() {
    return engine::Settings::FindSecret("taptap.client-secret").value_or("");
}

// Value 2 gives "#level_dead". A value outside the table gives an empty string; a negative one
// turns into a huge index through the cast and is caught by the same check.
std::string TapTapSDKHoster::ConvertE_UserEventForUploadTapTap2EventStr(E_UserEventForUploadTapTap _eKind) {
    const auto index = static_cast<std::size_t>(_eKind);
    if (index >= std::size(kKindNames)) {
        return {};
    }
    return fmt::format("#{}", std::string_view(kKindNames[index]).substr(kKindPrefix.size()));
}

std::optional<std::string> TapTapSDKHoster::GetProsValue(const IntPairs& _kPairs) {
    return Properties(_kPairs, [](std::int32_t v) { return std::to_string(v); });
}

std::optional<std::string> TapTapSDKHoster::GetProsValue(const ValuePairs& _kPairs) {
    return Properties(_kPairs, AsText);
}

// The debug message is sent only when there is text, so an empty list returns nullopt without a
// message.
std::optional<std::string> TapTapSDKHoster::GetProsValueByObjct(const ValuePairs& _kPairs) {
    std::optional<std::string> text = GetProsValue(_kPairs);
    if (text) {
        EventManager::Call(E_DeviceMassageInfo("上传信息：" + *text));
    }
    return text;
}

std::string TapTapSDKHoster::GetProValue(const std::string& _sKey, const Value& _kValue) {
    // The dereference is sound because the list built here holds exactly one pair, and only an
    // empty list yields nullopt.
    return *Properties(ValuePairs{{_sKey, _kValue}}, AsText);
}

// Rebuilds the attribute pairs with the variant as value type, so that they can join a ValuePairs
// list.
TapTapSDKHoster::ValuePairs TapTapSDKHoster::GetPublicAttributeByObject(
    const PublicAttributeForUploadTapTap& _kAttribute) {
    ValuePairs out;
    for (const auto& [key, value] : _kAttribute.GetPublicAttribute()) {
        out.emplace_back(key, value);
    }
    return out;
}

// The attributes go behind the event's own pairs and so come last in the JSON text.
void TapTapSDKHoster::AppendAttribute(IntPairs& _kPairs, const PublicAttributeForUploadTapTap* _pAttribute) {
    if (_pAttribute) {
        for (auto& pair : _pAttribute->GetPublicAttribute()) {
            _kPairs.push_back(std::move(pair));
        }
    }
}

// The last component to awake becomes the Instance. It does so even when the service is not to be
// started.
void TapTapSDKHoster::Awake() {
    Instance = this;
    if (bActivateTapTapDBHoster) {
        DoInitTapTapSDKDB();
    }
}

void TapTapSDKHoster::OnDestroy() {
    // Clears the pointer only if it still refers to this component, so one that took over the
    // place later stays reachable.
    if (Instance == this) {
        Instance = nullptr;
    }
    EventRegeisterWrapMono::OnDestroy();
}

void TapTapSDKHoster::DoInitTapTapSDKDB() {
    // A second call ends here, which also keeps the handlers from being registered twice and each
    // event from being reported twice.
    if (TapTapDBInited) {
        return;
    }
    engine::AnalyticsConfig config;
    config.clientId = StrTapTapClientID();
    config.clientSecret = StrTapTapSecretID();
    config.region = "China";
    config.analyticsEnabled = true;
    config.channel = "TapTap";
    config.gameVersion = "0.1";
    config.extraSwitch = false;
    engine::AnalyticsService& service = engine::Analytics::Service();
    // The service gets its configuration before it starts, and the user is named after that. The
    // handlers come last, so no event is reported before the setup is complete.
    service.Configure(config);
    service.Start();
    const std::string id = UT_Helper::GetAndroidID();
    service.SetUserId(id);
    service.SetUserName("[NAME:" + id + "]");
    TapTapDBInited = true;
    RegisterReports();
}

// Sends without looking at TapTapDBInited; that check is made in Report, the way the handlers
// take.
void TapTapSDKHoster::UploadUserTapTapEvent(E_UserEventForUploadTapTap _eKind,
                                            const std::string& _sProperties) {
    engine::Analytics::Service().TrackEvent(ConvertE_UserEventForUploadTapTap2EventStr(_eKind), _sProperties);
}

// Drops the event when the service was not started or the pair list gave no text.
void TapTapSDKHoster::Report(E_UserEventForUploadTapTap _eKind, const std::optional<std::string>& _sText) {
    if (TapTapDBInited && _sText && !_sText->empty()) {
        UploadUserTapTapEvent(_eKind, *_sText);
    }
}

// The handlers capture this component, so they must not outlive it. Their events arrive by value,
// and the attribute record is passed on as a plain pointer that is used only during the call.
void TapTapSDKHoster::RegisterReports() {
    using K = E_UserEventForUploadTapTap;
    AddRegeistID<E_UserEventForUploadTapTap_chapter_enter>(
        [this](E_UserEventForUploadTapTap_chapter_enter e) {
            // Sends the total and five fixed chapter counts each time, including those that are 0.
            // A sixth chapter would need a new key as well as a new field in the event.
            IntPairs pairs{{kTotalChapterEnterCounts, e.iTotalTimesNow},
                           {kChapterEnterCounts[0], e.i01},
                           {kChapterEnterCounts[1], e.i02},
                           {kChapterEnterCounts[2], e.i03},
                           {kChapterEnterCounts[3], e.i04},
                           {kChapterEnterCounts[4], e.i05}};
            AppendAttribute(pairs, e.PublicAttribute.get());
            Report(K::E_UserEventForUploadTapTap_chapter_enter, GetProsValue(pairs));
        });
    AddRegeistID<E_UserEventForUploadTapTap_chapter_out>([this](E_UserEventForUploadTapTap_chapter_out e) {
        IntPairs pairs{{kCoinInside, e.iCoinInThisChapter}, {kBoxesCounts, e.iBlindBoxInThisChapter}};
        AppendAttribute(pairs, e.PublicAttribute.get());
        Report(K::E_UserEventForUploadTapTap_chapter_out, GetProsValue(pairs));
    });
    AddRegeistID<E_UserEventForUploadTapTap_level_dead>([this](E_UserEventForUploadTapTap_level_dead e) {
        IntPairs pairs{{kCoinInside, e.iCoinInThisChapter},
                       {kLevelCurrent, e.iCurrentLevel},
                       {kChapterCurrent, e.iCurrentChapterIndex}};
        AppendAttribute(pairs, e.PublicAttribute.get());
        Report(K::E_UserEventForUploadTapTap_level_dead, GetProsValue(pairs));
    });
    // This event reports just the guide level, with no public attributes added.
    AddRegeistID<E_UserEventForUploadTapTap_guide_chapter_enter>(
        [this](E_UserEventForUploadTapTap_guide_chapter_enter e) {
            Report(K::E_UserEventForUploadTapTap_guide_chapter_enter,
                   GetProsValue(IntPairs{{kGuideLevelCurrent, e.iCurrentLevel}}));
        });
    AddRegeistID<E_UserEventForUploadTapTap_level_pass>([this](E_UserEventForUploadTapTap_level_pass e) {
        IntPairs pairs{{kLevelCurrent, e.iCurrentLevel},
                       {kChapterCurrent, e.iCurrentChapterIndex},
                       {kHPCurrent, e.iCurrentHp},
                       {kLevelActorsKilled, e.iKilledCount}};
        AppendAttribute(pairs, e.PublicAttribute.get());
        Report(K::E_UserEventForUploadTapTap_level_pass, GetProsValue(pairs));
    });
    AddRegeistID<E_UserEventForUploadTapTap_level_levelUp>(
        [this](E_UserEventForUploadTapTap_level_levelUp e) {
            // Uses ValuePairs, the form GetProsValueByObjct takes, so this report also shows up as
            // a device message. AppendAttribute works on IntPairs only, hence the conversion
            // through GetPublicAttributeByObject below.
            ValuePairs pairs{{kLevelCurrent, e.iCurrentLevel},
                             {kChapterCurrent, e.iCurrentChapterIndex},
                             {kHPCurrent, e.iCurrentHp},
                             {kSkillType, e.iSkillType}};
            if (e.PublicAttribute) {
                for (auto& pair : GetPublicAttributeByObject(*e.PublicAttribute)) {
                    pairs.push_back(std::move(pair));
                }
            }
            Report(K::E_UserEventForUploadTapTap_level_levelUp, GetProsValueByObjct(pairs));
        });
    AddRegeistID<E_UserEventForUploadTapTap_level_enter>([this](E_UserEventForUploadTapTap_level_enter e) {
        IntPairs pairs{{kLevelCurrent, e.iCurrentLevel},
                       {kChapterCurrent, e.iCurrentChapterIndex},
                       {kHPCurrent, e.iCurrentHp}};
        AppendAttribute(pairs, e.PublicAttribute.get());
        Report(K::E_UserEventForUploadTapTap_level_enter, GetProsValue(pairs));
    });
}
