// Platform folders, the install identifier, and the DES string routine.
#include "core/foundation/serialize/EncryptByDES.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/content/Assets.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"

#include <fmt/format.h>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include <exception>
#include <random>

namespace {

constexpr const char* kNone = "none";

// 64 random bits as 16 lower-case hex digits, the shape of an Android ID.
std::string NewInstallId() {
    std::random_device device;
    const std::uint64_t high = device();
    const std::uint64_t low = device();
    return fmt::format("{:016x}", (high << 32) | low);
}

}  // namespace

std::string UT_Helper::GetStreamingAssetsPath() {
    return engine::Assets::Root().string();
}

std::string UT_Helper::GetPersistentDataPath() {
    return engine::DataDirectory::Path();
}

bool UT_Helper::IfCurrentMobileSystem() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return true;
#else
    return false;
#endif
}

bool UT_Helper::IfCurrentPCSystem() {
#if defined(_WIN32) || (defined(__APPLE__) && !(defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE))
    return true;
#else
    return false;
#endif
}

std::string UT_Helper::GetAndroidID() {
    try {
        std::string id = engine::Preferences::GetString(csInstallIdKey);
        if (id.empty()) {
            id = NewInstallId();
            engine::Preferences::SetString(csInstallIdKey, id);
            // A failed write is logged by the store; the id is still kept for its next save.
            engine::Preferences::Save();
        }
        return id;
    } catch (const std::exception&) {
        // std::random_device throws when the system has no source of randomness.
        engine::Log::Error("获取平台SID失败~！");
        return kNone;
    }
}

std::string UT_Helper::GetIntASCII2Char(int _iCode) {
    const auto unit = static_cast<std::uint32_t>(_iCode) & 0xFFFFu;
    std::string out;
    if (unit < 0x80u) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800u) {
        out += static_cast<char>(0xC0u | (unit >> 6));
        out += static_cast<char>(0x80u | (unit & 0x3Fu));
    } else {
        // Surrogate halves too take three bytes, as a lone UTF-16 unit would.
        out += static_cast<char>(0xE0u | (unit >> 12));
        out += static_cast<char>(0x80u | ((unit >> 6) & 0x3Fu));
        out += static_cast<char>(0x80u | (unit & 0x3Fu));
    }
    return out;
}

std::string UT_Helper::GetEncryptKey() {
    return engine::Settings::Get("des.key");
}

std::string UT_Helper::EncrptyDecryptStringByUsingDES(std::string_view _strIn, bool _bEncrypt) {
    if (_strIn.empty()) {
        return {};
    }
    const std::string key = GetEncryptKey();
    return _bEncrypt ? EncryptByDES::EncryptDES(_strIn, key) : EncryptByDES::DecryptDES(_strIn, key);
}
