/*
 * Checks gzip compression and decompression by round trips, by looking at the bytes of the stream
 * and by feeding in damaged streams. Two helpers make the inputs, readable text and repeatable
 * noise, and a table of named builders derives each bad stream, mostly from one good one. Slices
 * outside the input, broken streams and content over the size cap must all end in GZipException.
 * The cap is tested from both sides, with exactly the allowed size and with one byte more.
 */
#include "core/foundation/serialize/GZip.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using PublicLib::GZip;
using PublicLib::GZipException;
using Bytes = std::vector<std::uint8_t>;

Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// The fixed seed gives the same bytes on each run. Noise hardly compresses, so the stream stays
// about as long as its input.
Bytes Noise(std::size_t n) {
    std::mt19937 rng(7);
    Bytes b(n);
    for (auto& x : b) {
        x = static_cast<std::uint8_t>(rng());
    }
    return b;
}

TEST(GZip, shouldRoundTripContentOfAnySize) {
    // Covers no content, multi-byte text, lengths just below 4096 and just above three times that,
    // and a long run that shrinks greatly.
    for (const Bytes& raw :
         {Bytes{}, Text("存档损坏！"), Noise(4095), Noise(4096 * 3 + 1), Bytes(200000, 'a')}) {
        const Bytes gz = GZip::Compress(raw, 0, raw.size());
        EXPECT_EQ(GZip::Decompress(gz), raw) << raw.size() << " bytes";
    }
}

TEST(GZip, shouldWriteAStandardGzipMemberWithItsTrailer) {
    const Bytes raw = Text("hello hello hello");
    const Bytes gz = GZip::Compress(raw, 0, raw.size());
    // A gzip header takes 10 bytes and the trailer 8, so no member can be shorter than 18.
    ASSERT_GE(gz.size(), 18u);
    EXPECT_EQ(gz[0], 0x1f);
    EXPECT_EQ(gz[1], 0x8b);
    EXPECT_EQ(gz[2], 8);  // deflate
    // ISIZE, the last four bytes: the content length.
    const std::uint32_t isize = gz[gz.size() - 4] | gz[gz.size() - 3] << 8 | gz[gz.size() - 2] << 16 |
                                static_cast<std::uint32_t>(gz[gz.size() - 1]) << 24;
    EXPECT_EQ(isize, raw.size());
}

TEST(GZip, shouldCompressOnlyTheGivenSlice) {
    const Bytes raw = Text("0123456789");
    EXPECT_EQ(GZip::Decompress(GZip::Compress(raw, 3, 4)), Text("3456"));
    // A start equal to the length is allowed as long as the slice is empty.
    EXPECT_EQ(GZip::Decompress(GZip::Compress(raw, 10, 0)), Bytes{});
}

TEST(GZip, shouldRefuseASliceOutsideTheBytes) {
    const Bytes raw = Text("0123456789");
    // Start 11 is past the end even for an empty slice, and 5 + 6 is 11 of 10 bytes. In the last
    // case 1 plus the largest size_t wraps to 0, so a check that adds start and count would let it
    // pass.
    EXPECT_THROW(GZip::Compress(raw, 11, 0), GZipException);
    EXPECT_THROW(GZip::Compress(raw, 5, 6), GZipException);
    EXPECT_THROW(GZip::Compress(raw, 1, std::numeric_limits<std::size_t>::max()), GZipException);
}

TEST(GZip, shouldReadMembersOneAfterAnother) {
    Bytes gz = GZip::Compress(Text("first "), 0, 6);
    const Bytes second = GZip::Compress(Text("second"), 0, 6);
    gz.insert(gz.end(), second.begin(), second.end());
    EXPECT_EQ(GZip::Decompress(gz), Text("first second"));
}

TEST(GZip, shouldGiveNoBytesForNoBytes) {
    EXPECT_TRUE(GZip::Decompress({}).empty());
}

struct BadStream {
    const char* name;
    Bytes (*make)();
};

// Noise keeps the compressed data long, so a cut or a changed byte in the middle falls into the
// content and not into the header or trailer.
Bytes Valid() {
    const Bytes raw = Noise(10000);
    return GZip::Compress(raw, 0, raw.size());
}

const BadStream kBadStreams[] = {
    {"NotGzip", [] { return Text("{\"iSaveVerison\":2031}"); }},
    {"BinarySaveWithoutCompression",
     [] { return Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff}; }},
    {"HeaderOnly",
     [] {
         Bytes b = Valid();
         // Keeps the header alone.
         b.resize(10);
         return b;
     }},
    {"CutInTheMiddle",
     [] {
         Bytes b = Valid();
         b.resize(b.size() / 2);
         return b;
     }},
    {"TrailerMissing",
     [] {
         Bytes b = Valid();
         // Removes the checksum and the length, 4 bytes each, and leaves the content whole.
         b.resize(b.size() - 8);
         return b;
     }},
    {"CorruptContent",
     [] {
         Bytes b = Valid();
         b[b.size() / 2] ^= 0x5a;
         return b;
     }},
    {"WrongChecksum",
     [] {
         Bytes b = Valid();
         // The checksum takes the bytes from size - 8 to size - 5, so this changes only the
         // checksum.
         b[b.size() - 6] ^= 1;
         return b;
     }},
    {"WrongLength",
     [] {
         Bytes b = Valid();
         // The lowest byte of the stored length; content and checksum still agree.
         b[b.size() - 4] ^= 1;
         return b;
     }},
    {"GarbageAfterTheMember",
     [] {
         Bytes b = Valid();
         b.push_back(0x42);
         b.push_back(0x42);
         return b;
     }},
};

class GZipBadStream : public ::testing::TestWithParam<BadStream> {};

TEST_P(GZipBadStream, shouldRefuseTheStream) {
    EXPECT_THROW(GZip::Decompress(GetParam().make()), GZipException);
}

INSTANTIATE_TEST_SUITE_P(Streams, GZipBadStream, ::testing::ValuesIn(kBadStreams),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GZip, shouldAcceptContentUpToTheCap) {
    const Bytes raw(GZip::kMaxDecompressedBytes, 0);
    EXPECT_EQ(GZip::Decompress(GZip::Compress(raw, 0, raw.size())).size(), GZip::kMaxDecompressedBytes);
}

TEST(GZip, shouldRefuseContentBeyondTheCap) {
    // About 64 KiB of stream that would inflate to more than 64 MiB.
    const Bytes raw(GZip::kMaxDecompressedBytes + 1, 0);
    const Bytes bomb = GZip::Compress(raw, 0, raw.size());
    // Shows that the stream itself is small, so the refusal must come from counting the output.
    ASSERT_LT(bomb.size(), 1u << 20);
    try {
        GZip::Decompress(bomb);
        FAIL() << "no error";
    } catch (const GZipException& e) {
        EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
    }
}

}  // namespace
