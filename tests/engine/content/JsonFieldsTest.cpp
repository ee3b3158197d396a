/*
 * Checks the conversion of records to JSON and back, for good and bad input. FromJson reads into a
 * record that already holds its defaults, reports what it cannot use to a JsonDiagnostics and
 * carries on with the rest. The tests therefore judge a read by two things: the issues collected
 * and the fields still at their defaults. cEverything gathers the field kinds in one record,
 * MakeFilled gives it telling values and ExpectSame compares two of them. Two parameterised suites
 * cover single bad values and the limits of float.
 */
#include "engine/content/JsonFields.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The values have gaps, so a number in a document cannot be taken for a position in the name
// table: 5 means Jump, the third entry.
enum class Mode { Idle = 0, Run = 2, Jump = 5 };
// Has no name table, unlike Mode, so it covers enums without names, also as a map key.
enum class Plain : std::uint8_t { A, B, C };

}  // namespace

// A specialisation has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed for it. It must also come before the first conversion of a Mode.
template <>
struct engine::JsonEnumNames<Mode> {
    static constexpr std::pair<Mode, std::string_view> kNames[] = {
        {Mode::Idle, "Idle"}, {Mode::Run, "Run"}, {Mode::Jump, "Jump"}};
};

namespace {

struct cInner {
    int iValue = 7;
    std::string strLabel = "inner";
    SB_RECORD(cInner, iValue, strLabel)
};

struct cBase {
    int iID = 0;
    SB_RECORD(cBase, iID)
};

// The derived form of the macro names the base, so iID is read and written together with the
// fields listed here. Several defaults are not zero, which lets a test tell an untouched field
// from one read as 0.
struct cEverything : cBase {
    bool bFlag = false;
    std::int8_t i8 = 0;
    std::uint16_t u16 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float fSpeed = 1.5f;
    double dTime = 0.0;
    std::string strName = "default";
    Mode eMode = Mode::Idle;
    Plain ePlain = Plain::A;
    std::vector<int> listInts;
    std::vector<bool> listFlags;
    std::optional<std::vector<int>> optList;
    // Starts with a value, so a null that clears it differs visibly from a missing key that leaves
    // it alone.
    std::optional<int> optInt = 3;
    std::map<std::string, float> mapByName;
    std::unordered_map<int, std::string> mapById;
    std::map<Plain, int> mapByEnum;
    std::set<std::string> setNames;
    std::shared_ptr<cInner> ptrInner;
    // Stays null in MakeFilled, to carry an empty pointer through the round trip.
    std::shared_ptr<cInner> ptrNone;
    cInner inner;
    std::vector<cInner> listInner;
    engine::Vec2 v2{0, 0};
    engine::Vec3 v3{0, 0, 0};
    engine::Vec4 v4{0, 0, 0, 0};
    engine::Quat q{1, 0, 0, 0};
    engine::Color color = engine::Color::White();
    // Part of the record like the others, but set by none of the tests, so it must stay at 42.
    int iLeftOut = 42;
    SB_RECORD_DERIVED(cEverything, cBase, bFlag, i8, u16, i64, u64, fSpeed, dTime, strName, eMode, ePlain,
                      listInts, listFlags, optList, optInt, mapByName, mapById, mapByEnum, setNames, ptrInner,
                      ptrNone, inner, listInner, v2, v3, v4, q, color, iLeftOut)
};

struct cWide {
    std::int64_t i = 0;
    double d = 0;
    SB_RECORD(cWide, i, d)
};

struct cWithRef {
    engine::Ref<engine::GameObject> target;
    SB_RECORD(cWithRef, target)
};

cEverything MakeFilled() {
    cEverything e;
    e.iID = 9;
    e.bFlag = true;
    e.i8 = -100;
    e.u16 = 65000;
    e.i64 = -5000000000LL;
    // Above the largest signed 64-bit value of about 9.22e18, so it survives only if it is handled
    // as unsigned.
    e.u64 = 18000000000000000000ULL;
    e.fSpeed = 0.1f;
    // Has no exact decimal form, so the text must carry enough digits to give back the same
    // double.
    e.dTime = 1.0 / 3.0;
    e.strName = "跑者";
    e.eMode = Mode::Jump;
    e.ePlain = Plain::C;
    e.listInts = {1, 2, 3};
    e.listFlags = {true, false, true};
    // Present but empty, while optInt below is absent. The two states must not merge on the way
    // through JSON.
    e.optList = std::vector<int>{};
    e.optInt = std::nullopt;
    e.mapByName = {{"a", 1.5f}, {"b", -2.0f}};
    // JSON object keys are strings, so the integer keys have to pass through text, the negative
    // one included.
    e.mapById = {{-3, "minus three"}, {10, "ten"}};
    e.mapByEnum = {{Plain::B, 4}};
    e.setNames = {"x", "y"};
    e.ptrInner = std::make_shared<cInner>(cInner{11, "shared"});
    e.inner = {12, "nested"};
    e.listInner = {{1, "one"}, {2, "two"}};
    e.v2 = {1, 2};
    e.v3 = {1, 2, 3};
    e.v4 = {1, 2, 3, 4};
    e.q = engine::math::Euler(10, 20, 30);
    e.color = {0.25f, 0.5f, 0.75f, 0.5f};
    return e;
}

void ExpectSame(const cEverything& a, const cEverything& b) {
    EXPECT_EQ(a.iID, b.iID);
    EXPECT_EQ(a.bFlag, b.bFlag);
    EXPECT_EQ(a.i8, b.i8);
    EXPECT_EQ(a.u16, b.u16);
    EXPECT_EQ(a.i64, b.i64);
    EXPECT_EQ(a.u64, b.u64);
    EXPECT_EQ(a.fSpeed, b.fSpeed);
    EXPECT_EQ(a.dTime, b.dTime);
    EXPECT_EQ(a.strName, b.strName);
    EXPECT_EQ(a.eMode, b.eMode);
    EXPECT_EQ(a.ePlain, b.ePlain);
    EXPECT_EQ(a.listInts, b.listInts);
    EXPECT_EQ(a.listFlags, b.listFlags);
    EXPECT_EQ(a.optList, b.optList);
    EXPECT_EQ(a.optInt, b.optInt);
    EXPECT_EQ(a.mapByName, b.mapByName);
    EXPECT_EQ(a.mapById, b.mapById);
    EXPECT_EQ(a.mapByEnum, b.mapByEnum);
    EXPECT_EQ(a.setNames, b.setNames);
    // Compares just whether each side has an object, since a record read back owns a new one at
    // another address. Stopping here on a mismatch protects the accesses below.
    ASSERT_EQ(a.ptrInner == nullptr, b.ptrInner == nullptr);
    if (a.ptrInner) {
        EXPECT_EQ(a.ptrInner->iValue, b.ptrInner->iValue);
        EXPECT_EQ(a.ptrInner->strLabel, b.ptrInner->strLabel);
    }
    EXPECT_EQ(a.ptrNone == nullptr, b.ptrNone == nullptr);
    EXPECT_EQ(a.inner.iValue, b.inner.iValue);
    EXPECT_EQ(a.inner.strLabel, b.inner.strLabel);
    // Must hold before the loop, which indexes both lists by the size of the first.
    ASSERT_EQ(a.listInner.size(), b.listInner.size());
    for (std::size_t i = 0; i < a.listInner.size(); ++i) {
        EXPECT_EQ(a.listInner[i].iValue, b.listInner[i].iValue);
        EXPECT_EQ(a.listInner[i].strLabel, b.listInner[i].strLabel);
    }
    EXPECT_EQ(a.v2, b.v2);
    EXPECT_EQ(a.v3, b.v3);
    EXPECT_EQ(a.v4, b.v4);
    EXPECT_EQ(a.q, b.q);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.iLeftOut, b.iLeftOut);
}

TEST(JsonFields, shouldRoundTripEveryFieldKind) {
    const cEverything original = MakeFilled();
    nlohmann::json j = engine::ToJson(original);
    // Through text, as a file would carry it.
    nlohmann::json reparsed = nlohmann::json::parse(j.dump());
    cEverything back;
    engine::JsonDiagnostics diag("roundtrip.json");
    engine::FromJson(reparsed, back, diag);
    EXPECT_TRUE(diag.Clean());
    ExpectSame(original, back);
}

TEST(JsonFields, shouldKeepDefaultsOfMissingKeys) {
    cEverything e;
    engine::JsonDiagnostics diag("partial.json");
    // An explicit null for an optional is valid input and not an issue.
    engine::FromJson(nlohmann::json::parse(R"({"iID": 4, "optList": null})"), e, diag);
    EXPECT_TRUE(diag.Clean());
    EXPECT_EQ(e.iID, 4);
    EXPECT_EQ(e.iLeftOut, 42);
    EXPECT_EQ(e.fSpeed, 1.5f);
    EXPECT_EQ(e.strName, "default");
    EXPECT_EQ(e.optInt, 3);  // absent: untouched
    EXPECT_FALSE(e.optList.has_value());
    EXPECT_EQ(e.inner.iValue, 7);
}

TEST(JsonFields, shouldTellNoneFromEmptyList) {
    cEverything e;
    engine::JsonDiagnostics diag;
    engine::FromJson(nlohmann::json::parse(R"({"optList": [], "optInt": null})"), e, diag);
    ASSERT_TRUE(e.optList.has_value());
    EXPECT_TRUE(e.optList->empty());
    EXPECT_FALSE(e.optInt.has_value());
    // Writing keeps the difference too: no value becomes null, an empty list becomes an array.
    EXPECT_TRUE(engine::ToJson(e)["optInt"].is_null());
    EXPECT_TRUE(engine::ToJson(e)["optList"].is_array());
}

struct AlternateFormCase {
    const char* json;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*check)(const cEverything&);
};

TEST(JsonFields, shouldAcceptAlternateForms) {
    const AlternateFormCase cases[] = {
        {R"({"v3": {"x": 1, "z": 3}})", [](const cEverything& e) { EXPECT_EQ(e.v3, engine::Vec3(1, 0, 3)); }},
        {R"({"v2": [4, 5.5]})", [](const cEverything& e) { EXPECT_EQ(e.v2, engine::Vec2(4, 5.5f)); }},
        {R"({"q": [0, 90, 0]})",
         [](const cEverything& e) {
             // Three numbers are read as Euler angles. The check takes the angle between the two
             // rotations, which allows for rounding.
             EXPECT_NEAR(engine::math::Angle(e.q, engine::math::Euler(0, 90, 0)), 0, 1e-3);
         }},
        {R"({"q": {"x": 0, "y": 0, "z": 0, "w": 1}})",
         [](const cEverything& e) { EXPECT_EQ(e.q, engine::Quat(1, 0, 0, 0)); }},
        {R"({"color": [1, 0, 0]})", [](const cEverything& e) { EXPECT_EQ(e.color, engine::Color::Red()); }},
        {R"({"color": {"g": 0}})",
         [](const cEverything& e) {
             // Keys left out keep the value the field had: white with g set to 0 gives (1, 0, 1,
             // 1).
             EXPECT_EQ(e.color, (engine::Color{1, 0, 1, 1}));
         }},
        {R"({"eMode": "Run"})", [](const cEverything& e) { EXPECT_EQ(e.eMode, Mode::Run); }},
        {R"({"eMode": 5})", [](const cEverything& e) { EXPECT_EQ(e.eMode, Mode::Jump); }},
        {R"({"fSpeed": 3})", [](const cEverything& e) { EXPECT_EQ(e.fSpeed, 3.0f); }},
        {R"({"ptrInner": {"iValue": 1}})",
         [](const cEverything& e) {
             ASSERT_TRUE(e.ptrInner);
             EXPECT_EQ(e.ptrInner->iValue, 1);
             // The pointer was null, so reading creates a new cInner, and the label missing from
             // the JSON has that record's default.
             EXPECT_EQ(e.ptrInner->strLabel, "inner");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new record for each case, so no value from an earlier one can satisfy a check.
        cEverything e;
        engine::JsonDiagnostics diag;
        engine::FromJson(nlohmann::json::parse(c.json), e, diag);
        EXPECT_TRUE(diag.Clean());
        c.check(e);
    }
}

struct BadValueCase {
    const char* json;
    const char* path;  // where the warning must point
};

class JsonFieldsBadValue : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(JsonFieldsBadValue, shouldWarnWithFileAndPathAndGoOn) {
    const BadValueCase& c = GetParam();
    engine::LogCapture log(false);
    cEverything e;
    // The second argument is the place of this record within the larger document. Paths of issues
    // are appended to it.
    engine::JsonDiagnostics diag("Scenes/Test.json", "/objects/3/components/0");
    engine::FromJson(nlohmann::json::parse(c.json), e, diag);
    ASSERT_EQ(diag.Issues().size(), 1u) << c.json;
    EXPECT_EQ(diag.Issues()[0].path, c.path);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("Scenes/Test.json: ") + c.path));
    // The good key next to the bad one is still read, the bad one keeps its default.
    EXPECT_EQ(e.iID, 8);
    // These are the fields that several of the bad values aim at. None may be changed by a value
    // that was refused.
    EXPECT_EQ(e.fSpeed, 1.5f);
    EXPECT_EQ(e.u16, 0);
    EXPECT_EQ(e.eMode, Mode::Idle);
}

// Each case pairs a good iID with exactly one fault. List positions in the paths count from 0, so
// "two" in [1, "two", 3] is at listInts/1. A slash inside a key is written as ~1, as JSON Pointer
// asks, so "a/b" ends in a~1b. 70000 is past the 65535 of a 16-bit field, and 1e39 is past the
// largest float of about 3.4e38.
const BadValueCase kBadValues[] = {
    {R"({"iID": 8, "fSpeeed": 2})", "/objects/3/components/0/fSpeeed"},
    {R"({"iID": 8, "fSpeed": "fast"})", "/objects/3/components/0/fSpeed"},
    {R"({"iID": 8, "u16": 1.5})", "/objects/3/components/0/u16"},
    {R"({"iID": 8, "u16": -1})", "/objects/3/components/0/u16"},
    {R"({"iID": 8, "u16": 70000})", "/objects/3/components/0/u16"},
    {R"({"iID": 8, "bFlag": 1})", "/objects/3/components/0/bFlag"},
    {R"({"iID": 8, "eMode": "Fly"})", "/objects/3/components/0/eMode"},
    {R"({"iID": 8, "listInts": [1, "two", 3]})", "/objects/3/components/0/listInts/1"},
    {R"({"iID": 8, "listInner": [{}, {"iValu": 1}]})", "/objects/3/components/0/listInner/1/iValu"},
    {R"({"iID": 8, "mapById": {"x": "y"}})", "/objects/3/components/0/mapById/x"},
    {R"({"iID": 8, "v3": [1, 2]})", "/objects/3/components/0/v3"},
    {R"({"iID": 8, "v3": {"x": 1, "q": 2}})", "/objects/3/components/0/v3/q"},
    {R"({"iID": 8, "inner": 5})", "/objects/3/components/0/inner"},
    {R"({"iID": 8, "a/b": 5})", "/objects/3/components/0/a~1b"},
    {R"({"iID": 8, "fSpeed": 1e39})", "/objects/3/components/0/fSpeed"},
    {R"({"iID": 8, "fSpeed": null})", "/objects/3/components/0/fSpeed"},
    {R"({"iID": 8, "v3": [1, 1e39, 3]})", "/objects/3/components/0/v3/1"},
};

INSTANTIATE_TEST_SUITE_P(BadValues, JsonFieldsBadValue, ::testing::ValuesIn(kBadValues));

struct FloatRangeCase {
    const char* json;
    float fSpeed;      // read, or the default 1.5 when kept
    bool keptDefault;  // a warning that leaves the document good
};

class JsonFieldsFloatRange : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(JsonFieldsFloatRange, shouldReadWhatRoundsToAFiniteFloatAndKeepTheDefaultForTheRest) {
    engine::LogCapture log(false);
    cEverything e;
    engine::JsonDiagnostics diag;
    engine::FromJson(nlohmann::json::parse(GetParam().json), e, diag);
    // Exact comparison is intended, since the result is either the nearest float or the untouched
    // default.
    EXPECT_EQ(e.fSpeed, GetParam().fSpeed);
    if (GetParam().keptDefault) {
        ASSERT_EQ(diag.Issues().size(), 1u);
        EXPECT_TRUE(diag.Issues()[0].keptDefault);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    } else {
        EXPECT_TRUE(diag.Clean());
    }
}

// The limit is where rounding ends up, not the largest float itself: 3.4028235e38 still rounds
// down to it, while 3.4028236e38 lies more than half a step beyond and would become infinite. At
// the small end 1e-50 rounds to 0, which is finite and thus accepted without a warning.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonFieldsFloatRange,
    ::testing::Values(
        // The shortest text of the largest float, a little past it as a double.
        FloatRangeCase{R"({"fSpeed": 3.4028235e38})", std::numeric_limits<float>::max(), false},
        FloatRangeCase{R"({"fSpeed": -3.4028235e38})", -std::numeric_limits<float>::max(), false},
        FloatRangeCase{R"({"fSpeed": 3.4028236e38})", 1.5f, true},
        FloatRangeCase{R"({"fSpeed": -1e300})", 1.5f, true},
        FloatRangeCase{R"({"fSpeed": 1e-50})", 0.0f, false}));

TEST(JsonFields, shouldWriteNonFiniteFloatsAsNullAndReadThemBackAsTheDefault) {
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        cEverything e;
        e.fSpeed = static_cast<float>(value);
        e.dTime = value;
        e.v3.y = static_cast<float>(value);
        // JSON has no notation for infinity or NaN, so null takes their place, for a single
        // component of a vector as well.
        const nlohmann::json j = engine::ToJson(e);
        EXPECT_TRUE(j["fSpeed"].is_null());
        EXPECT_TRUE(j["dTime"].is_null());
        EXPECT_TRUE(j["v3"][1].is_null());

        engine::LogCapture log(false);
        cEverything back;
        // Differs from the default of 0, which shows that a refused null leaves the value already
        // there instead of resetting it.
        back.dTime = 4.0;
        engine::JsonDiagnostics diag;
        engine::FromJson(nlohmann::json::parse(j.dump()), back, diag);
        EXPECT_EQ(back.fSpeed, 1.5f);
        EXPECT_EQ(back.dTime, 4.0);
        EXPECT_EQ(back.v3, (engine::Vec3{0, 0, 0}));
        // One each for fSpeed, dTime and the y of v3.
        ASSERT_EQ(diag.Issues().size(), 3u);
        for (const engine::JsonIssue& issue : diag.Issues()) {
            EXPECT_TRUE(issue.keptDefault) << issue.path;
        }
    }
}

TEST(JsonFields, shouldReadIntegersIntoWiderTypes) {
    cWide w;
    engine::JsonDiagnostics diag;
    // 2147483648 is one more than a signed 32-bit integer can hold, and 12 is a whole number going
    // into a double.
    engine::FromJson(nlohmann::json::parse(R"({"i": 2147483648, "d": 12})"), w, diag);
    EXPECT_TRUE(diag.Clean());
    EXPECT_EQ(w.i, 2147483648LL);
    EXPECT_EQ(w.d, 12.0);
}

TEST(JsonFields, shouldWarnOnReferenceOutsideDocument) {
    cWithRef r;
    engine::LogCapture log(false);
    engine::JsonDiagnostics diag("loose.json");
    // Read by itself, the record has no document whose objects the name could be looked up in. The
    // result is one issue and a null reference, which is written back as null.
    engine::FromJson(nlohmann::json::parse(R"({"target": "Body"})"), r, diag);
    EXPECT_EQ(diag.Issues().size(), 1u);
    EXPECT_TRUE(r.target.IsNull());
    EXPECT_TRUE(engine::ToJson(r)["target"].is_null());
}

}  // namespace
