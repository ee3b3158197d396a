// The save's JSON form meets the engine's depth limit: a chain of sections nested past it is refused
// before the reader walks it (it recurses once per section).
#include <gtest/gtest.h>

#include "core/foundation/serialize/SerializeFunctions.h"
#include "engine/content/JsonParse.h"

#include <string>

namespace {

using PublicLib::SerializationException;
using PublicLib::SerializeFunctions;

struct cLink {
    std::int32_t iV = 0;
    std::shared_ptr<cLink> kNext;
    SB_RECORD(cLink, iV, kNext)
};

SerializeFunctions::Bytes Chain(int links) {
    std::string text;
    for (int i = 0; i < links; ++i) {
        text += R"({"iV": 1, "kNext": )";
    }
    text += "null";
    text += std::string(static_cast<std::size_t>(links), '}');
    return {text.begin(), text.end()};
}

TEST(JsonSaveDepth, shouldReadAChainWithinTheLimitWhole) {
    auto head = SerializeFunctions::DeSerialize2JsonThen2object<cLink>(Chain(engine::kMaxJsonDepth));
    int links = 0;
    for (const cLink* l = head.get(); l; l = l->kNext.get()) {
        ++links;
    }
    EXPECT_EQ(links, engine::kMaxJsonDepth);
}

TEST(JsonSaveDepth, shouldRefuseAChainPastTheLimitWithAClearError) {
    try {
        SerializeFunctions::DeSerialize2JsonThen2object<cLink>(Chain(10000));
        ADD_FAILURE() << "accepted";
    } catch (const SerializationException& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 128 levels"), std::string::npos) << e.what();
    }
}

}  // namespace
