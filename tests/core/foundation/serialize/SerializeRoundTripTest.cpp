/*
 * Checks that a save graph survives being written and read back as binary or JSON, plain or
 * gzipped. The parameterised fixture turns the flags of a Form into a matching Write and Read, and
 * its tests run once per form. The other tests look at what belongs to one form: shared objects
 * and stream output for binary; key names, non-finite numbers and unknown keys for JSON. Graphs
 * are mostly compared with DeepEqual, with direct checks added for what it cannot see.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/foundation/serialize/GZip.h"
#include "core/foundation/serialize/SaveTestRecords.h"
#include "core/foundation/serialize/SerializeFunctions.h"
#include "engine/core/Log.h"

namespace {

using PublicLib::GZip;
using PublicLib::SerializeFunctions;
using save_test::cTestSaveData;
using Bytes = std::vector<std::uint8_t>;

// The two forms the save can be written in, each plain and compressed.
struct Form {
    // Becomes the suffix of the test's name, so it must be unique among the forms and use only
    // characters GoogleTest accepts there.
    const char* name;
    bool json;
    bool gzip;
};

class SaveFormRoundTrip : public ::testing::TestWithParam<Form> {
protected:
    // Serialises first and compresses the result, so gzip wraps either format in the same way.
    Bytes Write(const cTestSaveData& save) const {
        Bytes bytes = GetParam().json ? SerializeFunctions::Serialize2JsonThen2Bytes(save)
                                      : SerializeFunctions::SerializeBinary(save);
        return GetParam().gzip ? GZip::Compress(bytes, 0, bytes.size()) : bytes;
    }
    // Undoes Write in reverse order: decompress, then parse. The result can be null, so callers
    // assert on it before dereferencing.
    std::shared_ptr<cTestSaveData> Read(const Bytes& file) const {
        const Bytes bytes = GetParam().gzip ? GZip::Decompress(file) : file;
        return GetParam().json ? SerializeFunctions::DeSerialize2JsonThen2object<cTestSaveData>(bytes)
                               : SerializeFunctions::DeSerializeBinary<cTestSaveData>(bytes);
    }
};

TEST_P(SaveFormRoundTrip, shouldReadBackAnEqualSaveGraph) {
    // Larger counts than the defaults, giving longer lists in each of the three generated
    // sections.
    const cTestSaveData save = save_test::MakeSave(100, 20, 50);
    const auto back = Read(Write(save));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(save_test::DeepEqual(save, *back));
    // DeepEqual says only that both sides agree. These checks pin the actual values, so a change
    // in MakeSave cannot quietly drop the null section, the absent list or the empty slot from the
    // test.
    EXPECT_EQ(back->playerVipCardUnitData, nullptr);
    EXPECT_FALSE(back->kOptionalTimes.has_value());
    EXPECT_EQ(back->kMyBackPackage->kItemsInPackage[1], nullptr);
    EXPECT_EQ(back->kPlayerNames[0], "剑客");
}

TEST_P(SaveFormRoundTrip, shouldReadBackAFreshRecordAndEmptyLists) {
    cTestSaveData fresh;
    fresh.kOptionalTimes.emplace();  // present but empty, unlike absent
    const auto back = Read(Write(fresh));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(save_test::DeepEqual(fresh, *back));
    ASSERT_TRUE(back->kOptionalTimes.has_value());
    EXPECT_TRUE(back->kOptionalTimes->empty());
}

TEST_P(SaveFormRoundTrip, shouldKeepExtremeNumbers) {
    cTestSaveData save;
    save.lFirstCreateSaveTimeStamp = std::numeric_limits<std::int64_t>::min();
    save.uFlags = std::numeric_limits<std::uint32_t>::max();
    // Equal to 0.0f under ==, so DeepEqual would miss a lost sign; the signbit check at the end
    // catches it.
    save.fCameraHight = -0.0f;
    // The smallest positive float. Flushing it to zero or printing too few digits would lose it.
    save.fMusicEffectVolume = std::numeric_limits<float>::denorm_min();
    save.dPlayTime = std::numeric_limits<double>::max();
    save.kOptionalTimes = std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::max(), -1};
    save.kMyBackPackage = std::make_shared<save_test::cItemPackage>();
    save.kMyBackPackage->ulSIDEquipedCloth = std::numeric_limits<std::uint64_t>::max();
    const auto back = Read(Write(save));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(save_test::DeepEqual(save, *back));
    EXPECT_TRUE(std::signbit(back->fCameraHight));
}

// Runs each TEST_P of the fixture in all four combinations of format and compression.
INSTANTIATE_TEST_SUITE_P(Forms, SaveFormRoundTrip,
                         ::testing::Values(Form{"Binary", false, false}, Form{"BinaryGzip", false, true},
                                           Form{"Json", true, false}, Form{"JsonGzip", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// DeepEqual would accept separate copies of the entries, so this test compares pointers instead.
TEST(BinarySaveForm, shouldShareARecordHeldTwice) {
    const cTestSaveData save = save_test::MakeSave();
    const auto back =
        SerializeFunctions::DeSerializeBinary<cTestSaveData>(SerializeFunctions::SerializeBinary(save));
    ASSERT_NE(back, nullptr);
    // Without this check, a reader that merged both sections into one object would pass the entry
    // checks below trivially.
    ASSERT_NE(back->kMyBeginnerGuideData, back->kGuideSnapshot);
    // The two guide sections are distinct, their entries are the same objects.
    EXPECT_EQ(back->kMyBeginnerGuideData->kAllFinishedGuidData[0],
              back->kGuideSnapshot->kAllFinishedGuidData[0]);
    EXPECT_EQ(back->kMyBeginnerGuideData->kAllFinishedGuidData[1],
              back->kGuideSnapshot->kAllFinishedGuidData[1]);
}

// The overload that fills a stream and the one that returns bytes must produce identical output.
TEST(BinarySaveForm, shouldWriteTheSameBytesIntoAStream) {
    const cTestSaveData save = save_test::MakeSave();
    std::ostringstream stream;
    SerializeFunctions::SerializeBinary(save, stream);
    const std::string written = stream.str();
    EXPECT_EQ(Bytes(written.begin(), written.end()), SerializeFunctions::SerializeBinary(save));
}

TEST(BinarySaveForm, shouldReportAStreamThatCannotTakeTheBytes) {
    std::ostringstream stream;
    // A standard stream in a failed state does not throw by default, so the expected exception has
    // to come from the serialiser noticing the failure.
    stream.setstate(std::ios::badbit);
    EXPECT_THROW(SerializeFunctions::SerializeBinary(save_test::MakeSave(), stream),
                 PublicLib::SerializationException);
}

TEST(SaveForms, shouldGiveNoneForNoBytes) {
    EXPECT_EQ(SerializeFunctions::DeSerializeBinary<cTestSaveData>({}), nullptr);
    EXPECT_EQ(SerializeFunctions::DeSerialize2JsonThen2object<cTestSaveData>({}), nullptr);
    // The JSON literal null is valid text, yet it gives the same null result as no bytes.
    EXPECT_EQ(SerializeFunctions::DeSerialize2JsonThen2object<cTestSaveData>({'n', 'u', 'l', 'l'}), nullptr);
    // The writing side matches: a null pointer becomes zero bytes, which read back as null.
    EXPECT_TRUE(SerializeFunctions::Serialize2JsonThen2Bytes(std::shared_ptr<cTestSaveData>()).empty());
}

TEST(JsonSaveForm, shouldWriteOneObjectKeyedByFieldNames) {
    cTestSaveData save;
    save.strLastSaveTime = "存档";
    save.playerGoldsUnitData = std::make_shared<save_test::GoldsUnitData>(save_test::GoldsUnitData{12});
    const Bytes bytes = SerializeFunctions::Serialize2JsonThen2Bytes(save);
    // Parsed with the JSON library and not with the project's reader, so an error made alike in
    // writing and reading cannot hide.
    const auto j = nlohmann::json::parse(bytes.begin(), bytes.end());
    EXPECT_EQ(j["strLastSaveTime"], "存档");
    EXPECT_EQ(j["playerGoldsUnitData"]["playerGoldsNum"], 12);
    EXPECT_TRUE(j["playerVipCardUnitData"].is_null());
    EXPECT_TRUE(j["kChapterIds"].is_array());
    // UTF-8 text as it stands, not escaped.
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("存档"), std::string::npos);
}

class JsonSaveNonFinite : public ::testing::TestWithParam<double> {};

TEST_P(JsonSaveNonFinite, shouldReadBackAsTheFieldsDefaultWithAWarning) {
    cTestSaveData save = save_test::MakeSave();
    // The narrowing keeps infinities and NaN as they are, so the float and the double field both
    // receive a non-finite value.
    save.fCameraHight = static_cast<float>(GetParam());
    save.dPlayTime = GetParam();
    // Created before the round trip so that warnings logged in either direction are captured.
    engine::LogCapture log(false);
    const auto back = SerializeFunctions::DeSerialize2JsonThen2object<cTestSaveData>(
        SerializeFunctions::Serialize2JsonThen2Bytes(save));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->fCameraHight, cTestSaveData{}.fCameraHight);
    EXPECT_EQ(back->dPlayTime, cTestSaveData{}.dPlayTime);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fCameraHight"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "dPlayTime"));
    // Everything else reads as written.
    save.fCameraHight = back->fCameraHight;
    save.dPlayTime = back->dPlayTime;
    // The two fields now hold what was read. With the originals this would fail, as an infinity
    // differs from the default and NaN does not equal itself.
    EXPECT_TRUE(save_test::DeepEqual(save, *back));
}

INSTANTIATE_TEST_SUITE_P(Values, JsonSaveNonFinite,
                         ::testing::Values(std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::quiet_NaN()));

TEST(JsonSaveForm, shouldReadAFloatPastItsRangeAsTheDefaultWithAWarning) {
    engine::LogCapture log(false);
    // 1e39 is an ordinary double but exceeds the float maximum of about 3.4e38. The fields on
    // either side check that one bad number does not spoil its neighbours.
    const std::string text = R"({"iSaveVerison": 2031, "fCameraHight": 1e39, "fMusicEffectVolume": 0.4})";
    const auto back =
        SerializeFunctions::DeSerialize2JsonThen2object<cTestSaveData>(Bytes(text.begin(), text.end()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->iSaveVerison, 2031);
    EXPECT_EQ(back->fCameraHight, 0.0f);
    EXPECT_EQ(back->fMusicEffectVolume, 0.4f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fCameraHight"));
}

TEST(JsonSaveForm, shouldSkipAndLogUnknownKeys) {
    engine::LogCapture log(false);
    // There is one unknown key at the top and one inside a section, so skipping is checked at both
    // depths.
    const std::string text =
        R"({"iSaveVerison": 2031, "kRetiredField": [1, 2], "playerGoldsUnitData": {"playerGoldsNum": 5, "old": 1}})";
    const auto back =
        SerializeFunctions::DeSerialize2JsonThen2object<cTestSaveData>(Bytes(text.begin(), text.end()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->iSaveVerison, 2031);
    EXPECT_EQ(back->playerGoldsUnitData->playerGoldsNum, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "kRetiredField"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "old"));
    // Keys the text leaves out keep their creation values.
    EXPECT_TRUE(back->bFirstCreateSaveFlag);
}

}  // namespace
