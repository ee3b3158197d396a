// Vocabulary of the .NET Remoting Binary Format (MS-NRBF) as the save uses it: record and type
// enumerations, class layouts, the limits a reader enforces, and the little-endian byte writer.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace PublicLib::nrbf {

// Fixed-size values are copied as they lie in memory, which is the format's byte order only here.
static_assert(std::endian::native == std::endian::little,
              "the binary save form assumes a little-endian host");

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,  // not a primitive (no such code in the format)
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Bytes of a fixed-size primitive, 0 for the ones the save never holds.
constexpr int PrimitiveSize(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
            return 8;
        default:
            return 0;
    }
}

// The game's assembly: every record class lives in it.
inline constexpr std::string_view kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// How one member is declared: its binary type and the additional type information that goes with it.
struct MemberType {
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray; an enum's Class: its value__
    std::string className;                          // SystemClass, Class (always in the game's library)

    bool operator==(const MemberType&) const = default;
};

// The layout of one class as the C++ records describe it.
struct ClassSchema {
    std::string name;
    bool systemClass = false;  // a framework class (List`1): no library of its own
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
    bool valueType = false;  // an enum: written in place under a negative id, never referred to
};

// Every class a record type may bring into a stream, by name: the closed set a reader accepts.
using SchemaSet = std::unordered_map<std::string, ClassSchema>;

// Bounds on what a reader will build from a stream, whatever lengths the stream claims. A save holds a
// few thousand records; these leave ample room and keep a hostile stream to tens of megabytes.
struct Limits {
    static constexpr std::size_t kMaxRecords = 1u << 18;
    static constexpr int kMaxDepth = 64;
    static constexpr std::int32_t kMaxArrayLength = 1 << 20;
    static constexpr std::size_t kMaxTotalElements = 1u << 20;  // over all arrays of a stream
    static constexpr std::int32_t kMaxStringBytes = 1 << 20;
    static constexpr std::int32_t kMaxMembers = 1024;
    // Records and list entries built, a record reached again counted as all it holds: a snapshot copies
    // every reference in full.
    static constexpr std::size_t kMaxBoundValues = 1u << 20;
    static constexpr std::size_t kMaxBoundTextBytes = 1u << 24;  // text copied into records, likewise
};

// Little-endian writer of the format's primitive fields.
class ByteWriter {
public:
    std::vector<std::uint8_t>& Bytes() { return out_; }

    void U8(std::uint8_t v) { out_.push_back(v); }
    void Record(RecordType r) { U8(static_cast<std::uint8_t>(r)); }
    void I32(std::int32_t v) { Raw(&v, 4); }
    // Fixed-size value in the format's little-endian layout (the hosts we build for are little-endian).
    void Raw(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
    // LengthPrefixedString: UTF-8 bytes after their count in 7-bit groups, low group first.
    void String(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            U8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<std::uint8_t>(n));
        Raw(s.data(), s.size());
    }

private:
    std::vector<std::uint8_t> out_;
};

}  // namespace PublicLib::nrbf
