/*
 * Checks that JSON nested past a fixed depth is turned away, first by the parse functions and then
 * by engine code that reads JSON files. Small text builders make documents at, just past and far
 * past the limit, and two tables pair them with what should happen. The second half writes each
 * document below a temporary root, points the data and asset directories there, and runs one
 * reader per case. A reader passes when it takes nothing from the file and a single log line names
 * both the file and the limit.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Assets.h"
#include "engine/content/JsonParse.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// `depth` levels of `open` around `inner`, each closed by `close`.
std::string Nest(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    // Nest(2, "[", "", "]") gives [[]], and a depth of 0 gives inner alone.
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

std::string Arrays(int depth) {
    return Nest(depth, "[", "", "]");
}

// A scene object whose children nest `depth` objects deep: two JSON levels per object.
std::string ChildrenChain(int depth) {
    // The innermost children array stays empty, so ChildrenChain(3000) is well-formed JSON 6000
    // levels deep.
    return Nest(depth, R"({"name": "Link", "children": [)", "", "]}");
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct DepthCase {
    const char* name;
    std::string text;
    bool refused;
};

std::vector<DepthCase> DepthCases() {
    // With the limit at 128, 64 objects that each hold an array come to exactly 128 levels, and
    // the siblings reach 1 + 127 because a closed array no longer counts. Brackets inside a string
    // do not count, so it matters where the string ends: after an escaped quote the braces are
    // still text, but after an escaped backslash the next quote closes the string and the arrays
    // make 1 + 128 = 129.
    return {
        {"ArraysAtTheLimit", Arrays(engine::kMaxJsonDepth), false},
        {"ArraysPastTheLimit", Arrays(engine::kMaxJsonDepth + 1), true},
        {"ObjectsPastTheLimit", Nest(engine::kMaxJsonDepth + 1, R"({"a": )", "1", "}"), true},
        {"MixedAtTheLimit", Nest(engine::kMaxJsonDepth / 2, R"({"a": [)", "", "]}"), false},
        {"ChainOfThreeThousandChildren", ChildrenChain(3000), true},
        {"BracketsInsideAString", "[\"" + std::string(1000, '[') + "\"]", false},
        {"EscapedQuoteKeepsTheStringOpen", "[\"\\\"" + std::string(1000, '{') + "\"]", false},
        {"EscapedBackslashEndsTheString", "[\"\\\\\", " + Arrays(engine::kMaxJsonDepth) + "]", true},
        {"SiblingsDoNotAddUp",
         "[" + Arrays(engine::kMaxJsonDepth - 1) + ", " + Arrays(engine::kMaxJsonDepth - 1) + "]", false},
    };
}

class JsonDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepthTest, shouldRefuseOnlyDocumentsNestedPastTheLimit) {
    const DepthCase& c = GetParam();
    if (c.refused) {
        EXPECT_NE(engine::FindJsonTooDeep(c.text), std::string_view::npos);
        EXPECT_THROW(engine::ParseJson(c.text), engine::JsonTooDeepError);
    } else {
        EXPECT_EQ(engine::FindJsonTooDeep(c.text), std::string_view::npos);
        // An accepted text must also be well-formed, since a plain syntax error would throw here
        // too.
        EXPECT_NO_THROW(engine::ParseJson(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonDepthTest, ::testing::ValuesIn(DepthCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonParseTest, shouldNameTheLimitAndTheBracketPastItAndReadStreamsTheSameWay) {
    // The two spaces shift the offsets: the 129th bracket stands at 2 + 128 = 130, counted from 0,
    // which is the byte the message gives.
    std::istringstream in("  " + Arrays(engine::kMaxJsonDepth + 1));
    try {
        engine::ParseJson(in);
        ADD_FAILURE() << "accepted";
    } catch (const nlohmann::json::exception& e) {
        // It is caught as the library's base exception, so code that already handles nlohmann
        // errors handles this one as well.
        EXPECT_STREQ(e.what(), "JSON nested deeper than 128 levels (at byte 130)");
    }
    std::istringstream ok(R"({"a": [1, "]"]})");
    EXPECT_EQ(engine::ParseJson(ok)["a"][1], "]");
    EXPECT_THROW(engine::ParseJson("[1,"), nlohmann::json::parse_error)
        << "malformed text is still the parser's";
}

// Every reader of a file: it refuses a document nested too deep and names the file.
struct ReaderCase {
    const char* name;
    const char* file;                   // under the test's root: assets/... or data/...
    std::function<std::string()> text;  // the document
    std::function<bool()> read;         // true when the reader took anything from it
};

std::vector<ReaderCase> ReaderCases() {
    return {
        {"Template", "assets/Resources/Prefabs/Deep.json",
         [] { return R"({"object": )" + ChildrenChain(10000) + "}"; },
         [] { return engine::Resources::LoadTemplate("Prefabs/Deep") != nullptr; }},
        {"ControllerBehaviourFields", "assets/Resources/Controllers/Deep.json",
         [] {
             // The seven closers at the end match the seven brackets opened before the value of
             // fields, which keeps the document well-formed around its 10000 nested objects.
             return R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "T", "fields": )" +
                    Nest(10000, R"({"f": )", "1", "}") + "}]}]}]}";
         },
         [] { return engine::AnimatorController::Load("Controllers/Deep") != nullptr; }},
        {"Settings", "data/settings.json", [] { return R"({"k": "v", "deep": )" + Arrays(10000) + "}"; },
         [] { return engine::Settings::Find("k").has_value(); }},
        {"Preferences", "data/prefs.json", [] { return R"({"k": {"i": 1}, "deep": )" + Arrays(10000) + "}"; },
         [] {
             // The file is written after the fixture is set up, so the preferences have to be read
             // again before the key is asked for.
             engine::Preferences::Reload();
             return engine::Preferences::HasKey("k");
         }},
        {"ClipList", "assets/Audio/clips.json",
         [] { return R"({"clips": [], "deep": )" + Arrays(10000) + "}"; },
         [] {
             engine::AudioClipLibrary clips;
             return clips.LoadList((engine::Assets::Root() / "Audio" / "clips.json").string());
         }},
    };
}

// rt_ is built with the fixture, before SetUp points the directories at root_, and it is destroyed
// only after TearDown has put them back.
class JsonReaderDepthTest : public ::testing::TestWithParam<ReaderCase> {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("sb_depth_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 GetParam().name);
        // Clears what an interrupted run may have left under the same name.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "assets" / "Resources");
        engine::DataDirectory::Set((root_ / "data").string());
        assets_ = std::make_unique<engine::ScopedAssetsRoot>(root_ / "assets");
    }
    void TearDown() override {
        // The scoped root ends before the directory it refers to is deleted.
        assets_.reset();
        engine::DataDirectory::Set("");
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
    std::unique_ptr<engine::ScopedAssetsRoot> assets_;
    engine::HeadlessRuntime rt_;
};

TEST_P(JsonReaderDepthTest, shouldRefuseADocumentNestedTooDeepNamingTheFile) {
    const ReaderCase& c = GetParam();
    const std::filesystem::path file = root_ / c.file;
    // SetUp makes only data and assets/Resources; Prefabs, Controllers and Audio come from the
    // case's own path.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(file) << c.text();
    engine::LogCapture log(false);
    EXPECT_FALSE(c.read());
    bool named = false;
    for (const engine::LogLine& line : log.Lines()) {
        // One line has to meet all three conditions; a file name in one message and the limit in
        // another do not add up, and an Info line does not count.
        named = named || (line.level != engine::LogLevel::Info &&
                          line.text.find(file.filename().string()) != std::string::npos &&
                          line.text.find("nested deeper than 128") != std::string::npos);
    }
    EXPECT_TRUE(named) << "a warning or error names the file and the limit";
}

INSTANTIATE_TEST_SUITE_P(Readers, JsonReaderDepthTest, ::testing::ValuesIn(ReaderCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
