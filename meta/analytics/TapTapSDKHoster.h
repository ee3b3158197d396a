// Reports chapter and level progress to the analytics service: starts it once when made, names the
// analytics user after the install, and turns the seven analytics payloads of the bus into custom events
// whose properties are a flat JSON text. The handlers exist only once the service was started.
#pragma once

#include "core/events/EventRegeisterWrapMono.h"
#include "engine/content/ComponentRegistry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class PublicAttributeForUploadTapTap;

enum class E_UserEventForUploadTapTap : std::int32_t {
    E_UserEventForUploadTapTap_chapter_enter = 0,
    E_UserEventForUploadTapTap_chapter_out = 1,
    E_UserEventForUploadTapTap_level_dead = 2,
    E_UserEventForUploadTapTap_guide_chapter_enter = 3,
    E_UserEventForUploadTapTap_level_pass = 4,
    E_UserEventForUploadTapTap_level_levelUp = 5,
    E_UserEventForUploadTapTap_level_enter = 6,
};

class TapTapSDKHoster : public EventRegeisterWrapMono<TapTapSDKHoster> {
public:
    using IntPairs = std::vector<std::pair<std::string, std::int32_t>>;
    using Value = std::variant<std::int32_t, std::string>;
    using ValuePairs = std::vector<std::pair<std::string, Value>>;

    static inline TapTapSDKHoster* Instance = nullptr;  // cleared when it goes

    bool bActivateTapTapDBHoster = false;  // start the analytics service at all
    bool TapTapDBInited = false;           // started; every handler does nothing until then

    SB_COMPONENT(TapTapSDKHoster, bActivateTapTapDBHoster)

    static constexpr const char* kTotalChapterEnterCounts = "#total_chapter_enter_counts";
    static constexpr const char* kChapterEnterCounts[5] = {
        "#chapter01_enter_counts", "#chapter02_enter_counts", "#chapter03_enter_counts",
        "#chapter04_enter_counts", "#chapter05_enter_counts"};
    static constexpr const char* kCoinInside = "#coin_inside";
    static constexpr const char* kBoxesCounts = "#boxes_counts";
    static constexpr const char* kLevelCurrent = "#level_current";
    static constexpr const char* kChapterCurrent = "#chapter_current";
    static constexpr const char* kGuideLevelCurrent = "#guide_level_current";
    static constexpr const char* kHPCurrent = "#HP_current";
    static constexpr const char* kSkillType = "#skill_type";
    static constexpr const char* kLevelActorsKilled = "#level_actorsKilled";

    // The build's credentials, from the environment or the user's secrets file; empty when unset.
    static std::string StrTapTapClientID();
    static std::string StrTapTapSecretID();

    // "#" + the kind's name without "E_UserEventForUploadTapTap_".
    static std::string ConvertE_UserEventForUploadTapTap2EventStr(E_UserEventForUploadTapTap _eKind);
    // {"key":"value",...} with no blanks; nullopt for an empty list.
    static std::optional<std::string> GetProsValue(const IntPairs& _kPairs);
    static std::optional<std::string> GetProsValue(const ValuePairs& _kPairs);
    // The level-up form: the same text, also sent to the debug window.
    static std::optional<std::string> GetProsValueByObjct(const ValuePairs& _kPairs);
    static std::string GetProValue(const std::string& _sKey, const Value& _kValue);
    static ValuePairs GetPublicAttributeByObject(const PublicAttributeForUploadTapTap& _kAttribute);

    void DoInitTapTapSDKDB();
    void UploadUserTapTapEvent(E_UserEventForUploadTapTap _eKind, const std::string& _sProperties);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Appends the attribute pairs when the payload carries a record.
    static void AppendAttribute(IntPairs& _kPairs, const PublicAttributeForUploadTapTap* _pAttribute);
    void Report(E_UserEventForUploadTapTap _eKind, const std::optional<std::string>& _sText);
    void RegisterReports();
};
