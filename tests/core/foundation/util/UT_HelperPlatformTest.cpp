// Platform folders, the install identifier, code units as text, and the DES string routine.
#include "core/foundation/serialize/EncryptByDES.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A fresh data directory for each test, with the store read from it.
class DataDirTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("swiftblade-uthelper-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir);
        engine::DataDirectory::Set(dir.string());
        // Reloading comes after the directory is set, so values held in memory from an earlier
        // test give way to those of the new, still empty folder.
        engine::Preferences::Reload();
    }
    void TearDown() override {
        // The engine is pointed elsewhere before the folder and all in it are deleted.
        engine::DataDirectory::Set("");
        std::filesystem::remove_all(dir);
    }
};

using PlatformHelpers = DataDirTest;

TEST_F(PlatformHelpers, shouldAnswerTheDataDirectoryAndTheAssetsRoot) {
    EXPECT_EQ(UT_Helper::GetPersistentDataPath(), dir.string());
    EXPECT_EQ(UT_Helper::GetStreamingAssetsPath(), engine::Assets::Root().string());
}

TEST_F(PlatformHelpers, shouldNotCountThisDesktopAsAMobilePlayer) {
    EXPECT_FALSE(UT_Helper::IfCurrentMobileSystem());
}

TEST_F(PlatformHelpers, shouldKeepOneRandomInstallIdAcrossCallsAndReloads) {
    const std::string id = UT_Helper::GetAndroidID();
    ASSERT_EQ(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(UT_Helper::GetAndroidID(), id);
    // Reads the store again, so the same id afterwards shows that the first call had stored it
    // without the test saving anything.
    engine::Preferences::Reload();
    EXPECT_EQ(UT_Helper::GetAndroidID(), id);
    EXPECT_EQ(engine::Preferences::GetString(UT_Helper::csInstallIdKey), id);
}

TEST_F(PlatformHelpers, shouldMakeADifferentIdForAnotherInstall) {
    const std::string first = UT_Helper::GetAndroidID();
    engine::Preferences::DeleteAll();
    engine::Preferences::Save();
    const std::string second = UT_Helper::GetAndroidID();
    EXPECT_NE(first, second);
    EXPECT_NE(second, "none");
}

struct CharCase {
    int code;
    std::string text;
};
class GetIntASCII2Char : public ::testing::TestWithParam<CharCase> {};
TEST_P(GetIntASCII2Char, shouldGiveOneCodeUnitAsUtf8) {
    EXPECT_EQ(UT_Helper::GetIntASCII2Char(GetParam().code), GetParam().text);
}
// 0 needs the sized constructor, because a literal would end at the null and give empty text.
// 0x10041 keeps only 0x0041, which is 65 or A, and -1 becomes 0xFFFF, three bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(Cases, GetIntASCII2Char,
                         ::testing::ValuesIn(std::vector<CharCase>{
                             {65, "A"},
                             {0, std::string(1, '\0')},
                             {0xE9, "\xC3\xA9"},
                             {0x4F60, "你"},
                             {0x10041, "A"},  // cut to 16 bits
                             {-1, "\xEF\xBF\xBF"},
                         }));

// --- DES ---------------------------------------------------------------------------------------------------

EncryptByDES::Block Hex(const char* hex) {
    EncryptByDES::Block b{};
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Each byte takes two digits, so for 0123 the second round reads 23 and stores 0x23.
        // Cutting out the pair stops stoi from reading on. The text must hold two digits for each
        // byte of the block.
        b[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
    }
    return b;
}

struct DesVector {
    const char* key;
    const char* plain;
    const char* cipher;
};
class DesBlock : public ::testing::TestWithParam<DesVector> {};
TEST_P(DesBlock, shouldMatchThePublishedVectorInTheFirstBlock) {
    const EncryptByDES::Block plain = Hex(GetParam().plain);
    // CBC mixes the vector into the first block by XOR. Zeros leave that block as it is, so the
    // result can be compared with vectors given for a single block.
    const EncryptByDES::Block zero{};
    const auto out = EncryptByDES::EncryptCbc(plain, Hex(GetParam().key), zero);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 16u);  // a whole block of padding follows
    const EncryptByDES::Block first = Hex(GetParam().cipher);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), out->begin()));
    const auto back = EncryptByDES::DecryptCbc(*out, Hex(GetParam().key), zero);
    ASSERT_TRUE(back);
    // Giving both ends of both ranges also compares the lengths, which proves that the padding was
    // removed.
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), back->begin(), back->end()));
}
INSTANTIATE_TEST_SUITE_P(Published, DesBlock,
                         ::testing::ValuesIn(std::vector<DesVector>{
                             {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
                             {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
                         }));

class DesText : public DataDirTest {
protected:
    // Environment variables belong to the whole process and would reach the next test, so they are
    // cleared here even after a failed check. The base version must still be called to remove the
    // folder.
    void TearDown() override {
        unsetenv("SWIFTBLADE_DES_KEY");
        unsetenv("SWIFTBLADE_DES_IV");
        DataDirTest::TearDown();
    }
};

TEST_F(DesText, shouldEncryptToTheCipherTextOfCbcWithPkcs7Padding) {
    // Computed separately (openssl enc -des-cbc) with key "SwBlade8" and vector 1234567890ABCDEF.
    setenv("SWIFTBLADE_DES_IV", "1234567890ABCDEF", 1);
    // 16 bytes of text gain a full padding block, so 24 bytes come out as 32 Base64 characters.
    EXPECT_EQ(EncryptByDES::EncryptDES("hello swiftblade", "SwBlade8"), "HvbWT7stzgGIVomxz0WtGbI6/dpquFCK");
    EXPECT_EQ(EncryptByDES::EncryptDES("你好", "SwBlade8"), "g1/GQyBz7/4=");
    EXPECT_EQ(EncryptByDES::EncryptDES("12345678", "SwBlade8"), "EWtu4+Q7x//Q/jpa5x6jwg==");
    // Only the first 8 characters of an encryption key count.
    EXPECT_EQ(EncryptByDES::EncryptDES("12345678", "SwBlade8 and more"), "EWtu4+Q7x//Q/jpa5x6jwg==");
    EXPECT_EQ(EncryptByDES::DecryptDES("HvbWT7stzgGIVomxz0WtGbI6/dpquFCK", "SwBlade8"), "hello swiftblade");
}

TEST_F(DesText, shouldRoundTripThroughTheConfiguredKey) {
    // The texts cover part of a block, an exact block, characters of several bytes and a run of
    // many blocks.
    for (const std::string& text :
         std::vector<std::string>{"a", "12345678", "存档 save text", std::string(100, 'x')}) {
        const std::string cipher = UT_Helper::EncrptyDecryptStringByUsingDES(text, true);
        EXPECT_FALSE(cipher.empty());
        EXPECT_NE(cipher, text);
        EXPECT_EQ(UT_Helper::EncrptyDecryptStringByUsingDES(cipher, false), text);
    }
}

TEST_F(DesText, shouldTakeTheKeyAndVectorFromTheEnvironmentFirst) {
    const std::string withDefaults = UT_Helper::EncrptyDecryptStringByUsingDES("text", true);
    setenv("SWIFTBLADE_DES_KEY", "Other8ch", 1);
    const std::string withOtherKey = UT_Helper::EncrptyDecryptStringByUsingDES("text", true);
    EXPECT_NE(withOtherKey, withDefaults);
    EXPECT_EQ(withOtherKey, EncryptByDES::EncryptDES("text", "Other8ch"));
    setenv("SWIFTBLADE_DES_IV", "0000000000000000", 1);
    // Compared with the text made under the same key, so only the new vector can cause the
    // difference. Both variables take effect at the next call, without a reload.
    EXPECT_NE(UT_Helper::EncrptyDecryptStringByUsingDES("text", true), withOtherKey);
}

TEST_F(DesText, shouldReadSettingsOfTheDataDirectoryBeforeTheShippedOnes) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // settings are read.
    std::ofstream(dir / "settings.json") << R"({"des.key": "DataDir8"})";
    EXPECT_EQ(engine::Settings::Get("des.key"), "DataDir8");
    // The variable name is the setting name in capitals, with the dot as an underscore and a fixed
    // prefix.
    EXPECT_EQ(engine::Settings::EnvironmentName("des.key"), "SWIFTBLADE_DES_KEY");
    // Relies on the key variable being unset, because the environment comes before this file.
    EXPECT_EQ(UT_Helper::EncrptyDecryptStringByUsingDES("text", true),
              EncryptByDES::EncryptDES("text", "DataDir8"));
}

TEST_F(DesText, shouldGiveEmptyTextForEmptyInputWithoutALog) {
    engine::LogCapture capture(false);
    EXPECT_EQ(UT_Helper::EncrptyDecryptStringByUsingDES("", true), "");
    EXPECT_EQ(UT_Helper::EncrptyDecryptStringByUsingDES("", false), "");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

struct DesFailure {
    const char* name;
    bool encrypt;
    std::string text;
    std::string key;
};
// TestWithParam would bring in a second Test base beside the one in DataDirTest, so only the
// parameter interface is added.
class DesFailures : public DataDirTest, public ::testing::WithParamInterface<DesFailure> {};
TEST_P(DesFailures, shouldLogAnErrorAndGiveEmptyTextNeverTheInput) {
    const auto& c = GetParam();
    engine::LogCapture capture(false);
    const std::string out =
        c.encrypt ? EncryptByDES::EncryptDES(c.text, c.key) : EncryptByDES::DecryptDES(c.text, c.key);
    EXPECT_EQ(out, "");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    for (const auto& line : capture.Lines()) {
        EXPECT_EQ(line.text.find(c.key), std::string::npos) << "the key must never be logged";
    }
}
// Encryption cuts a long key to 8 characters, but decryption refuses one of 9. The wide key has 8
// characters but 24 bytes in UTF-8, so counting characters is not enough. Eight bytes of 0x01 form
// a key with which encrypting twice gives back the plain text. AAAA decodes to 3 bytes, which is
// no multiple of 8. The wrong key passes the checks on length and shows only in the padding after
// decryption.
INSTANTIATE_TEST_SUITE_P(Cases, DesFailures,
                         ::testing::ValuesIn(std::vector<DesFailure>{
                             {"short key", true, "text", "Short7k"},
                             {"wide key", true, "text", "密钥密钥密钥密钥"},
                             {"weak key", true, "text", std::string(8, '\x01')},
                             {"decrypt key of 9", false, "HvbWT7stzgGIVomxz0WtGbI6/dpquFCK", "SwBlade8x"},
                             {"wrong key", false, "HvbWT7stzgGIVomxz0WtGbI6/dpquFCK", "WrongKey"},
                             {"not base64", false, "plain text!", "SwBlade8"},
                             {"not whole blocks", false, "AAAA", "SwBlade8"},
                             {"no bytes", false, "====", "SwBlade8"},
                         }),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so the
                             // spaces must go. The names must also differ from one another.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(DesText, shouldRefuseAVectorThatIsNotEightBytesOfHex) {
    setenv("SWIFTBLADE_DES_IV", "12345", 1);
    engine::LogCapture capture(false);
    EXPECT_EQ(UT_Helper::EncrptyDecryptStringByUsingDES("text", true), "");
    EXPECT_GE(capture.Count(engine::LogLevel::Error), 1u);
    // This one has the right 16 characters but two that are not hex digits, where 12345 fails by
    // its length.
    setenv("SWIFTBLADE_DES_IV", "zz34567890ABCDEF", 1);
    EXPECT_FALSE(EncryptByDES::Keys());
}

}  // namespace
