// The app object's device tier, screen-resolution reduction and phone vibration.
#include "core/app/ClientApp.h"
#include "core/app/PhoneMassageTable.h"
#include "core/app/PhoneShake.h"
#include "core/events/EventDefineApp.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cctype>

namespace {
// PhoneShakeOpen turns seconds into steps with a factor of 2, the inverse of this value; change
// both together.
constexpr float kPulseSeconds = 0.5f;
constexpr float kTierMessageDelay = 1.0f;

// The unsigned char parameter matters: tolower is undefined for negative values, which bytes above
// 127 would be with a signed char.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Lets spelling variants meet: "Ab 12 Pro" and "AB12 pro" both become "ab12pro".
std::string LowerNoSpace(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (!std::isspace(c)) {
            out.push_back(static_cast<char>(std::tolower(c)));
        }
    }
    return out;
}

// The text is moved into the closure because the event goes out a second later, when the caller's
// string is gone.
void AnnounceDevice(std::string text) {
    UT_Helper::SequenceSingleOP(
        [text = std::move(text)] { EventManager::Call(EventDefine::E_DeviceMassageInfo(text)); },
        kTierMessageDelay);
}
}  // namespace

std::string PhoneLevelName(PHONE_lEVEL_TYPE level) {
    switch (level) {
        case PHONE_lEVEL_TYPE::HIGH:
            return "HIGH";
        case PHONE_lEVEL_TYPE::MIDDLE:
            return "MIDDLE";
        case PHONE_lEVEL_TYPE::LOW:
            return "LOW";
        case PHONE_lEVEL_TYPE::LJ:
            return "LJ";
    }
    // Reached for a value outside the enumerators; it is shown as its number.
    return std::to_string(static_cast<int>(level));
}

void ClientApp::OnInitUserPhoneLevelAndSetAdaptation() {
    if (!bUsedPhoneLevel) {
        return;
    }
    // A device the table does not know runs at full resolution; only a listed model is lowered.
    UserPhoneLevel = PHONE_lEVEL_TYPE::HIGH;
    // Without the table the tier stays HIGH and the resolution is untouched. Otherwise the tier
    // has to be chosen before SetAdaptation reads it.
    auto* table = engine::Resources::Load<PhoneMassageTable>(phoneMassagePrefabPath);
    if (!table) {
        return;
    }
    SetUserPhoneLevel(&table->phoneBrands);
    SetAdaptation();
}

void ClientApp::SetUserPhoneLevel(const std::vector<PhoneBrand>* PhoneBrandList) {
    if (!PhoneBrandList || PhoneBrandList->empty()) {
        return;
    }
    const std::string& reported = engine::Device::Facts().model;
    const std::string m = LowerNoSpace(reported);
    const PhoneBrand* brand = nullptr;
    for (const PhoneBrand& b : *PhoneBrandList) {
        // The brand may occur anywhere in the model name, and the first hit in list order wins.
        if (m.find(Lower(b.phoneBrand)) != std::string::npos) {
            brand = &b;
            break;
        }
    }
    // An unknown brand, or one without models, keeps the present tier and announces nothing. A
    // known brand with an unlisted model keeps it too, but is announced below.
    if (!brand || brand->phoneLevelUnitList.empty()) {
        return;
    }
    for (const PhoneLevelUnit& u : brand->phoneLevelUnitList) {
        // Also a substring match where the first hit wins: with "x1" listed ahead of "x10", a
        // model containing "x10" gets the tier of "x1", so longer names belong first.
        if (m.find(LowerNoSpace(u.PhoneType)) != std::string::npos) {
            UserPhoneLevel = u.PhoneLevel;
            AnnounceDevice("手机型号：" + m + " 设置等级：" + PhoneLevelName(UserPhoneLevel));
            return;
        }
    }
    AnnounceDevice("没有该型号手机：" + reported + "使用默认等级：" + PhoneLevelName(UserPhoneLevel));
}

// Scales from the recorded start size, not the current one, so repeated calls do not shrink the
// screen further. 1920 × 1080 becomes 1440 × 810 at MIDDLE and 960 × 540 at LOW or LJ; HIGH leaves
// the resolution alone.
void ClientApp::SetAdaptation() const {
    float factor = 1.0f;
    switch (UserPhoneLevel) {
        case PHONE_lEVEL_TYPE::MIDDLE:
            factor = 0.75f;
            break;
        case PHONE_lEVEL_TYPE::LOW:
        case PHONE_lEVEL_TYPE::LJ:
            factor = 0.5f;
            break;
        default:
            return;
    }
    engine::Screen::SetResolution(static_cast<int>(InitScreenSize.x * factor),
                                  static_cast<int>(InitScreenSize.y * factor));
}

// Smaller is stronger: 0 is the best result, 2 the weakest. Vendor and core count can settle on 2
// before memory is looked at.
std::int32_t ClientApp::GetDevicePerformanceLevel() const {
    const engine::DeviceFacts& f = engine::Device::Facts();
    if (f.graphicsVendorId == 0x8086) {
        return 2;
    }
    engine::Log::Info("CPU核心数:{}", f.processorCount);
    if (f.processorCount < 5) {
        return 2;
    }
    const int g = f.graphicsMemoryMB;
    const int s = f.systemMemoryMB;
    engine::Log::Info("显存:{}", g);
    engine::Log::Info("内存:{}", s);
    if (g < 6000) {
        // Below 6000 MB of graphics memory 0 is out of reach: 4000 MB with 6000 MB of system
        // memory gives 1, while 1500 MB gives 2 whatever the system has.
        return g < 2000 || s < 4000 ? 2 : 1;
    }
    if (s >= 8000) {
        return 0;
    }
    return s >= 4000 ? 1 : 2;
}

void ClientApp::PhoneShakeOpen(PublicConst::PHONE_SHAKE_TYPE type) {
    if (!PhoneShake::instance) {
        return;
    }
    const PhoneShakeData* preset = PhoneShake::instance->GetPhoneShakeData(type);
    if (!preset || !preset->phoneShakeKey || preset->phoneShakeTime <= 0.0f) {
        return;
    }
    // Two steps per second, with the fraction cut: 1.3 s gives 2.6, so 2 steps. Less than half a
    // second gives 0 and no vibration.
    const int n = static_cast<int>(preset->phoneShakeTime * 2.0f);
    if (n <= 0) {
        return;
    }
    engine::Sequence seq = engine::Tweens::NewSequence();
    // The callbacks run later and may outlast this object, so they hold a Ref and test it before
    // touching a field.
    const engine::Ref<ClientApp> self(this);
    for (int i = 0; i < n; ++i) {
        // The app sits at the origin, so the step only serves as its timer.
        seq.Append(engine::DOMove(transform(), {0, 0, 0}, kPulseSeconds)
                       .OnStart([self] {
                           engine::Device::Vibrate();
                           if (self) {
                               self->shakeLock = true;
                           }
                       })
                       .OnComplete([self] {
                           if (self) {
                               self->shakeLock = false;
                           }
                       }));
    }
    seq.SetTarget(this);
}
