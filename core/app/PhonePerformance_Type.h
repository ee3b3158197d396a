// Reference data about phones kept beside the device-tier table: one sample phone, a list of chip
// names and an empty model list. Nothing in the game reads it; the tier comes from
// the table on "Prefabs/Functions/PhoneMassageTable".
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

class PhonePerformance_Type {
public:
    struct PhoneTypeStruct {
        std::string phoneDescription;
        std::string cpuType;
        float androidversion = 0.0f;
    };

    PhonePerformance_Type() = delete;

    static inline const PhoneTypeStruct huiwei_{"华为", "麒麟855", 8.1f};

    // Three names carry a leading tab, as they were first written down; kept so.
    static constexpr std::array<std::string_view, 18> SocTable{
        "骁龙888", "海思麒麟9000", "骁龙865 Plus",   "骁龙870",  "海思麒麟9000E", "\t天玑1200",
        "骁龙865", "天玑1100",     "\t天玑1000Plus", "骁龙855+", "\t骁龙 855",    "麒麟990",
        "麒麟985", "骁龙765G",     "骁龙765",        "骁龙750G", "天玑800U",      "天玑800",
    };

    static inline const std::vector<std::string> PhoneType_huiwei;
};
