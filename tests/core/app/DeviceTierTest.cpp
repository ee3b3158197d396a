/*
 * Checks how the app grades a device, lowers the screen resolution by that grade and turns shake
 * presets into vibrations. Device facts, screen size and the vibration count are static engine
 * state, so the fixture resets the count before a test and lifts the faked facts after it. Tests
 * set the inputs directly on the ClientApp or PhoneShake component, call it or raise an event,
 * then read the result back from the component or the engine. Three parameterized suites hold the
 * cases as tables.
 */
#include "core/app/ClientApp.h"
#include "core/app/PhoneMassageTable.h"
#include "core/app/PhoneShake.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Level = PHONE_lEVEL_TYPE;

class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The count outlives a test, so without this reset VibrationTable would add up the pulses
        // of earlier cases.
        engine::Device::ResetVibrationCount();
        app_ = engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
        rt_.Step();
    }
    // Runs while rt_ still exists; a model left overridden here would leak into the next test.
    void TearDown() override { engine::Device::OverrideFacts(std::nullopt); }
    // Sets the model alone; the other facts keep their defaults.
    void Model(const std::string& model) {
        engine::DeviceFacts f;
        f.model = model;
        engine::Device::OverrideFacts(f);
    }
    engine::HeadlessRuntime rt_;
    ClientApp* app_ = nullptr;
};

// Keeps the units in the order given, which firstMatchingUnitWins depends on.
PhoneBrand Brand(std::string name, std::vector<std::pair<std::string, Level>> units) {
    PhoneBrand b;
    b.phoneBrand = std::move(name);
    for (auto& [type, level] : units) {
        PhoneLevelUnit u;
        u.PhoneType = type;
        u.PhoneLevel = level;
        b.phoneLevelUnitList.push_back(u);
    }
    return b;
}

// The test starts from HIGH, so an expected HIGH means that no entry matched and the level was
// left as it was.
struct TierCase {
    std::string name;
    std::string model;
    std::vector<PhoneBrand> table;
    Level expected;
};

class DeviceTierTable : public DeviceFixture, public ::testing::WithParamInterface<TierCase> {};

TEST_P(DeviceTierTable, shouldTakeTheFirstMatchingBrandAndModel) {
    const TierCase& c = GetParam();
    Model(c.model);
    app_->UserPhoneLevel = Level::HIGH;  // what the set-up starts from
    app_->SetUserPhoneLevel(&c.table);
    EXPECT_EQ(app_->UserPhoneLevel, c.expected);
}

// Matching ignores case, and spaces in model and type: "SM G9910" begins with "SM G991" once both
// are closed up, while "SM-G991" keeps its hyphen and fails. A type of blanks alone fits whatever
// model the brand has. Table order decides between candidates: "HuaweiHonor X" names both brands,
// and honor wins because it is listed first.
INSTANTIATE_TEST_SUITE_P(
    Models, DeviceTierTable,
    ::testing::ValuesIn(std::vector<TierCase>{
        {"spaceInModelIgnored", "SM G9910", {Brand("sm", {{"SM G991", Level::MIDDLE}})}, Level::MIDDLE},
        {"hyphenStaysInComparison", "SM G9910", {Brand("sm", {{"SM-G991", Level::MIDDLE}})}, Level::HIGH},
        {"emptyTypeMatchesEveryModel", "Pixel 7", {Brand("pixel", {{"  ", Level::LJ}})}, Level::LJ},
        {"earlierBrandWins",
         "HuaweiHonor X",
         {Brand("honor", {{"", Level::LOW}}), Brand("huawei", {{"", Level::MIDDLE}})},
         Level::LOW},
        {"brandWithSpaceNeverMatches", "Galaxy S", {Brand("galaxy s", {{"", Level::LOW}})}, Level::HIGH},
        {"firstMatchingUnitWins",
         "ABC 123",
         {Brand("abc", {{"abc1", Level::MIDDLE}, {"abc", Level::LOW}})},
         Level::MIDDLE},
        {"unknownDeviceStaysHigh", "Some Laptop", {Brand("sm", {{"", Level::LOW}})}, Level::HIGH},
        {"brandWithoutUnits", "sm x", {Brand("sm", {})}, Level::HIGH},
        {"emptyTable", "sm x", {}, Level::HIGH},
    }),
    [](const auto& info) { return info.param.name; });

struct ResolutionCase {
    std::string name;
    Level level;
    int w, h;
    int ew, eh;
};

class ResolutionTable : public DeviceFixture, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionTable, shouldLowerTheResolutionByTier) {
    const ResolutionCase& c = GetParam();
    // A size that none of the scaled cases yields, so finding 7 x 7 afterwards shows that the HIGH
    // tier left the resolution alone.
    engine::Screen::SetResolution(7, 7);
    app_->InitScreenSize = {static_cast<float>(c.w), static_cast<float>(c.h)};
    app_->UserPhoneLevel = c.level;
    app_->SetAdaptation();
    EXPECT_EQ(engine::Screen::Width(), c.ew);
    EXPECT_EQ(engine::Screen::Height(), c.eh);
}

// MIDDLE scales both sides by three quarters (1080 to 810, 2400 to 1800), LOW and LJ by half.
// Fractions are cut off: 1081 halves to 540.5 and gives 540.
INSTANTIATE_TEST_SUITE_P(Tiers, ResolutionTable,
                         ::testing::ValuesIn(std::vector<ResolutionCase>{
                             {"middle", Level::MIDDLE, 1080, 2400, 810, 1800},
                             {"lowTruncates", Level::LOW, 1081, 2401, 540, 1200},
                             {"ljLikeLow", Level::LJ, 1080, 2400, 540, 1200},
                             {"highKeeps", Level::HIGH, 1080, 2400, 7, 7},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(DeviceFixture, shouldEstimateTheTierFromHardware) {
    engine::DeviceFacts f;
    f.processorCount = 8;
    f.graphicsMemoryMB = 6000;
    f.systemMemoryMB = 8000;
    engine::Device::OverrideFacts(f);
    EXPECT_EQ(app_->GetDevicePerformanceLevel(), 0);
    // The same struct is changed step by step, so values not set again carry over: the last check
    // still has 8 processors and 4000 MB of graphics memory.
    f.graphicsMemoryMB = 4000;
    f.systemMemoryMB = 3999;
    engine::Device::OverrideFacts(f);
    EXPECT_EQ(app_->GetDevicePerformanceLevel(), 2);
    f.graphicsVendorId = 0x8086;
    // Ample system memory does not lift the result back from 2 with this vendor id and graphics
    // memory.
    f.systemMemoryMB = 16000;
    engine::Device::OverrideFacts(f);
    EXPECT_EQ(app_->GetDevicePerformanceLevel(), 2);
}

struct PulseCase {
    float seconds;
    int pulses;
};

class VibrationTable : public DeviceFixture, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(VibrationTable, shouldVibrateOncePerHalfSecondOfThePreset) {
    auto* shake = engine::GameObject::Create("PhoneShake")->AddComponent<PhoneShake>();
    PhoneShakeData d;
    d.nAME = PublicConst::PHONE_SHAKE_TYPE::PLAYER_GET_HURT;
    d.phoneShakeKey = true;
    d.phoneShakeTime = GetParam().seconds;
    shake->phoneShakeDatas = {d};
    rt_.Step();
    EventManager::Call(EventDefine::E_PhoneShake(PublicConst::PHONE_SHAKE_TYPE::PLAYER_GET_HURT));
    EventManager::Call(EventDefine::E_PhoneShake(PublicConst::PHONE_SHAKE_TYPE::BOMB_1));  // no preset
    // Outlasts the longest preset, 2.0 s, so the shake has ended and the lock must be free again.
    rt_.RunFor(3.0);
    EXPECT_EQ(engine::Device::VibrationCount(), GetParam().pulses);
    EXPECT_FALSE(app_->shakeLock);
}

// Only full half seconds count: 1.3 s holds two, with 0.3 s left over, and 0.49 s holds none.
INSTANTIATE_TEST_SUITE_P(Presets, VibrationTable,
                         ::testing::ValuesIn(std::vector<PulseCase>{
                             {0.49f, 0}, {0.5f, 1}, {1.3f, 2}, {2.0f, 4}}));

TEST_F(DeviceFixture, shouldUseTheFirstPresetOfACauseAndForgetTheInstanceWhenItGoes) {
    auto* go = engine::GameObject::Create("PhoneShake");
    auto* shake = go->AddComponent<PhoneShake>();
    PhoneShakeData a;
    a.nAME = PublicConst::PHONE_SHAKE_TYPE::BOMB_2;
    a.phoneShakeTime = 1;
    // The copy shares the cause and differs only in time, so the 1.0 read below can come only from
    // the first entry.
    PhoneShakeData b = a;
    b.phoneShakeTime = 2;
    shake->phoneShakeDatas = {a, b};
    rt_.Step();
    ASSERT_EQ(PhoneShake::instance, shake);
    EXPECT_FLOAT_EQ(shake->GetPhoneShakeData(PublicConst::PHONE_SHAKE_TYPE::BOMB_2)->phoneShakeTime, 1.0f);
    EXPECT_EQ(shake->GetPhoneShakeData(PublicConst::PHONE_SHAKE_TYPE::BOMB_3), nullptr);
    engine::Destroy(go);
    // The instance is checked only after a frame has passed since the destroy request.
    rt_.Step();
    EXPECT_EQ(PhoneShake::instance, nullptr);
    // Has no expectation of its own: raising the event with the component gone must simply return.
    EventManager::Call(EventDefine::E_PhoneShake(PublicConst::PHONE_SHAKE_TYPE::BOMB_2));
}

}  // namespace
