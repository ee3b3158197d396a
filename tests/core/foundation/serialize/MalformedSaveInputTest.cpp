// Input the save readers must refuse with an error, never a crash: cut-short, foreign, mistyped,
// oversized and corrupt streams of each form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "core/data/save/WorkItemReward.h"
#include "core/foundation/serialize/GZip.h"
#include "core/foundation/serialize/NrbfTestBytes.h"
#include "core/foundation/serialize/SaveTestRecords.h"
#include "core/foundation/serialize/SerializeFunctions.h"

namespace {

using namespace nrbf_test;
using PublicLib::SerializationException;
using PublicLib::SerializeFunctions;
using save_test::cTestSaveData;

// The plain target: one integer and one flag, read unless a case asks for another type.
struct cPoint {
    std::int32_t iX = 0;
    bool bOn = false;
    SB_RECORD(cPoint, iX, bOn)
};

// Has an enum member, which a stream may hold as a value object of its own instead of a bare
// number.
struct cKind {
    WORK_ITEM_REWARD_TYPE eType = WORK_ITEM_REWARD_TYPE::ITEM_REWARD_DEFFULTE;
    SB_RECORD(cKind, eType)
};

// A link to its own type, for the streams that refer back to themselves or nest too deeply.
struct cNode {
    std::int32_t iV = 0;
    std::shared_ptr<cNode> kNext;
    SB_RECORD(cNode, iV, kNext)
};

// With cMid and cOuter this forms lists within lists. The elements are held by value, so each
// reference to one object in a stream becomes a separate copy in memory.
struct cInner {
    std::int32_t iV = 0;
    SB_RECORD(cInner, iV)
};

struct cMid {
    std::vector<cInner> kInners;
    SB_RECORD(cMid, kInners)
};

struct cOuter {
    std::vector<cMid> kMids;
    SB_RECORD(cOuter, kMids)
};

// cPoint {iX, bOn} with the class head, member types and values given.
Bytes PointStream(const Bytes& classHead, const Bytes& types, const Bytes& values) {
    // The 2 after the types is the id of the library the class belongs to; it has to match the one
    // the library record declares.
    return Cat({Header(), Library(), classHead, types, I32(2), values, MessageEnd()});
}
// Object id 1 is the root that the header names. The member count of 2 must agree with the names
// that follow.
const Bytes kPointHead = Cat({{0x05}, I32(1), Lps("cPoint"), I32(2), Lps("iX"), Lps("bOn")});
// One kind for each member comes first, then the details of those that need them. A string needs
// none, so the cases that turn iX into a string give three bytes instead of four.
const Bytes kPointTypes = {0x00, 0x00, 0x08, 0x01};
const Bytes kPointValues = Cat({I32(3), {0x01}});

// cBag with the list object and its array given.
Bytes BagStream(const Bytes& listAndArray) {
    // The bag's only member refers to object 3, so the part passed in has to supply a list with id
    // 3 and, for a proper list, its array with id 4.
    return Cat({Header(), Library(), ClassWithOneList(1, "cBag", "kIds", kInt32List, 3), listAndArray,
                MessageEnd()});
}
// The list refers to array 4 and states its own size, here without regard to the array's real
// length. That lets a case contradict itself, such as size 3 over an array of 2.
Bytes ListHead(std::int32_t size) {
    return Cat({{0x04},
                I32(3),
                Lps(kInt32List),
                I32(3),
                Lps("_items"),
                Lps("_size"),
                Lps("_version"),
                {0x07, 0x00, 0x00},
                {0x08, 0x08, 0x08},
                {0x09},
                I32(4),
                I32(size),
                I32(0)});
}

// cKind {eType} with the member's type information and value given, and records after the root.
Bytes KindStream(const Bytes& typeInfo, const Bytes& value, const Bytes& after = {}) {
    // The records in after come behind the finished root but before the end record, so they are
    // still part of the stream and have to be checked.
    return Cat({Header(),
                Library(),
                {0x05},
                I32(1),
                Lps("cKind"),
                I32(1),
                Lps("eType"),
                typeInfo,
                I32(2),
                value,
                after,
                MessageEnd()});
}
// Names the enum's type and the library with id 2, as a class member's type information does.
const Bytes kEnumType = Cat({{0x04}, Lps("WORK_ITEM_REWARD_TYPE"), I32(2)});
// The enum's value-type object `id` with value__ of the given primitive type.
Bytes EnumObject(std::int32_t id, std::uint8_t primitive, const Bytes& value) {
    // An enum value is written as an object with the single member value__. The id and the
    // primitive type are parameters so that a case can get just one of them wrong.
    return Cat({{0x05},
                I32(id),
                Lps("WORK_ITEM_REWARD_TYPE"),
                I32(1),
                Lps("value__"),
                {0x00},
                {primitive},
                I32(2),
                value});
}

// The record type is a template argument and cannot be stored in a table, so each case carries
// this tag and the test switches on it.
enum class Target { Point, Bag, Kind };

struct BadBinary {
    const char* name;
    Bytes stream;
    const char* reason;             // a fragment of the error message
    Target readAs = Target::Point;  // the record type asked for
};

// Each stream is meant to break one rule, and its fragment ties it to that rule. String lengths
// use 7 bits per byte, lowest first: 0x80 0x08 is 8 * 128 = 1024 with two characters behind it,
// and four 0xFF bytes with 0x07 make 0x7FFFFFFF. Lengths and counts like these must be refused
// before memory is reserved for them. The null run of 3 goes into an array of 2. The pieces used
// here are defined above because namespace-scope objects of one source file are initialised in
// order.
const BadBinary kBadBinaries[] = {
    {"NoHeader", Cat({Library(), MessageEnd()}), "header"},
    {"WrongVersion", Cat({{0x00}, I32(1), I32(-1), I32(2), I32(0), MessageEnd()}), "version"},
    {"NoEndRecord", Cat({Header(), Library(), kPointHead, kPointTypes, I32(2), kPointValues}), "ends early"},
    {"BytesAfterTheEnd", Cat({PointStream(kPointHead, kPointTypes, kPointValues), {0x00}}), "follow the end"},
    {"ForeignLibrary",
     Cat({Header(),
          {0x0C},
          I32(2),
          Lps("System.Diagnostics.Process, System"),
          kPointHead,
          kPointTypes,
          I32(2),
          kPointValues,
          MessageEnd()}),
     "library"},
    {"UndeclaredLibrary", Cat({Header(), kPointHead, kPointTypes, I32(2), kPointValues, MessageEnd()}),
     "not declared"},
    {"ForeignClass",
     PointStream(Cat({{0x05}, I32(1), Lps("System.Diagnostics.Process"), I32(2), Lps("iX"), Lps("bOn")}),
                 kPointTypes, kPointValues),
     "not one the save holds"},
    {"RecordClassAsSystemClass",
     Cat({Header(),
          Library(),
          {0x04},
          I32(1),
          Lps("cPoint"),
          I32(2),
          Lps("iX"),
          Lps("bOn"),
          kPointTypes,
          kPointValues,
          MessageEnd()}),
     "not one the save holds"},
    {"UnknownMember",
     PointStream(Cat({{0x05}, I32(1), Lps("cPoint"), I32(2), Lps("iX"), Lps("bRoot")}), kPointTypes,
                 kPointValues),
     "no member 'bRoot'"},
    {"RepeatedMember",
     PointStream(Cat({{0x05}, I32(1), Lps("cPoint"), I32(2), Lps("iX"), Lps("iX")}), {0x00, 0x00, 0x08, 0x08},
                 Cat({I32(3), I32(4)})),
     "twice"},
    {"WrongPrimitiveType", PointStream(kPointHead, {0x00, 0x00, 0x09, 0x01}, Cat({I32(3), I32(0), {0x01}})),
     "wrong type"},
    {"StringInsteadOfPrimitive",
     PointStream(kPointHead, {0x01, 0x00, 0x01}, Cat({{0x06}, I32(3), Lps("x"), {0x01}})), "wrong type"},
    {"UntypedClassRecord",
     Cat({Header(),
          Library(),
          {0x03},
          I32(1),
          Lps("cPoint"),
          I32(2),
          Lps("iX"),
          Lps("bOn"),
          I32(2),
          kPointValues,
          MessageEnd()}),
     "without member types"},
    {"MethodCallRecord", Cat({Header(), {0x15}, I32(0), MessageEnd()}), "unexpected record type 21"},
    {"HugeMemberCount", PointStream(Cat({{0x05}, I32(1), Lps("cPoint"), I32(0x7FFFFFFF)}), {}, {}),
     "member count"},
    {"NegativeMemberCount", PointStream(Cat({{0x05}, I32(1), Lps("cPoint"), I32(-1)}), {}, {}),
     "member count"},
    {"HugeStringLength", Cat({Header(), {0x0C}, I32(2), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, MessageEnd()}),
     "longer than allowed"},
    {"StringLengthBeyondFiveBytes",
     Cat({Header(), {0x0C}, I32(2), {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, MessageEnd()}), "7-bit"},
    {"StringLongerThanTheStream", Cat({Header(), {0x0C}, I32(2), {0x80, 0x08}, {'A', 's'}}), "ends early"},
    {"HugeArrayLength", BagStream(Cat({ListHead(2), {0x0F}, I32(4), I32(0x7FFFFFFF), {0x08}})),
     "array length", Target::Bag},
    {"NegativeArrayLength", BagStream(Cat({ListHead(0), {0x0F}, I32(4), I32(-5), {0x08}})), "array length",
     Target::Bag},
    {"ArrayLongerThanTheStream", BagStream(Cat({ListHead(2), {0x0F}, I32(4), I32(1000), {0x08}, I32(1)})),
     "ends early", Target::Bag},
    {"ListLargerThanItsArray", BagStream(Cat({ListHead(3), {0x0F}, I32(4), I32(2), {0x08}, I32(7), I32(8)})),
     "has only 2 items", Target::Bag},
    {"NegativeListSize", BagStream(Cat({ListHead(-1), {0x0F}, I32(4), I32(0), {0x08}})), "negative",
     Target::Bag},
    {"ListArrayOfOtherPrimitive",
     BagStream(Cat({ListHead(1), {0x0F}, I32(4), I32(1), {0x09}, I32(7), I32(0)})), "holds an array",
     Target::Bag},
    {"ListItemsAString", BagStream(Cat({ListHead(1), {0x06}, I32(4), Lps("7")})), "holds a string",
     Target::Bag},
    {"NullRunPastTheArray", BagStream(Cat({ListHead(0), {0x11}, I32(4), I32(2), {0x0D, 0x03}})),
     "does not fit", Target::Bag},
    {"NullRunOutsideAnArray", PointStream(kPointHead, {0x01, 0x00, 0x01}, Cat({{0x0D, 0x02}, {0x01}})),
     "wrong type"},
    {"RepeatedObjectId", BagStream(Cat({ListHead(0), {0x0F}, I32(3), I32(0), {0x08}})), "repeated",
     Target::Bag},
    {"ReferenceToNothing", BagStream(Cat({{0x06}, I32(5), Lps("not the list")})), "no object with id 3",
     Target::Bag},
    {"RootOfAnotherClass",
     Cat({Header(),
          Library(),
          {0x05},
          I32(1),
          Lps("cBag"),
          I32(1),
          Lps("kIds"),
          {0x03},
          Lps(kInt32List),
          I32(2),
          {0x0A},
          MessageEnd()}),
     "not one the save holds"},
    {"RootIsAString", Cat({Header(), {0x06}, I32(1), Lps("cPoint"), MessageEnd()}), "holds a string"},
    {"RootMissing", Cat({Header(), MessageEnd()}), "root object"},
    {"UnknownClassMetadata", Cat({Header(), Library(), {0x01}, I32(1), I32(9), kPointValues, MessageEnd()}),
     "metadata 9"},
    {"EnumOfAnotherClass", KindStream(Cat({{0x04}, Lps("cKind"), I32(2)}), EnumObject(-3, 0x08, I32(1))),
     "wrong type", Target::Kind},
    {"EnumValueOfAnotherPrimitive", KindStream(kEnumType, EnumObject(-3, 0x09, Cat({I32(1), I32(0)}))),
     "wrong type", Target::Kind},
    {"EnumAsABarePrimitiveOfAnotherType", KindStream({0x00, 0x09}, Cat({I32(1), I32(0)})), "wrong type",
     Target::Kind},
    {"EnumAsAString", KindStream({0x01}, Cat({{0x06}, I32(3), Lps("2")})), "wrong type", Target::Kind},
    {"EnumHeldByAString", KindStream(kEnumType, Cat({{0x06}, I32(3), Lps("2")})), "found a string",
     Target::Kind},
    {"ReferenceToAnEnumValue", KindStream(kEnumType, Cat({{0x09}, I32(-3)})), "invalid id -3", Target::Kind},
    {"EnumValueOutsideAMember",
     KindStream(kEnumType, EnumObject(-3, 0x08, I32(1)), Cat({{0x01}, I32(-4), I32(-3), I32(2)})),
     "id -4 is invalid", Target::Kind},
    {"RecordInPlaceWithANegativeId",
     KindStream(kEnumType, Cat({{0x05},
                                I32(-3),
                                Lps("cKind"),
                                I32(1),
                                Lps("eType"),
                                kEnumType,
                                I32(2),
                                EnumObject(-4, 0x08, I32(1))})),
     "id -3 is invalid", Target::Kind},
};

class MalformedBinarySave : public ::testing::TestWithParam<BadBinary> {};

TEST_P(MalformedBinarySave, shouldBeRefusedWithAClearError) {
    try {
        // The object read is thrown away; only the refusal matters here.
        switch (GetParam().readAs) {
            case Target::Point:
                SerializeFunctions::DeSerializeBinary<cPoint>(GetParam().stream);
                break;
            case Target::Bag:
                SerializeFunctions::DeSerializeBinary<cBag>(GetParam().stream);
                break;
            case Target::Kind:
                SerializeFunctions::DeSerializeBinary<cKind>(GetParam().stream);
                break;
        }
        // Reached only if the read did not throw. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "accepted";
    } catch (const SerializationException& e) {
        // Looking for the fragment makes sure the stream was refused for its own fault and not for
        // some earlier one.
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, MalformedBinarySave, ::testing::ValuesIn(kBadBinaries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MalformedBinarySave, shouldRefuseEveryCutShortSave) {
    // A small save is enough, and it keeps the loop short: the stream is read again for each of
    // its lengths.
    const Bytes full = SerializeFunctions::SerializeBinary(save_test::MakeSave(3, 2, 2));
    // Stops before the full length, because the whole stream is valid. Since nothing may follow
    // the end record, no shorter piece can be complete.
    for (std::size_t n = 1; n < full.size(); ++n) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(SerializeFunctions::DeSerializeBinary<cTestSaveData>(cut), SerializationException) << n;
    }
}

// A changed byte need not break the format, as it may only alter a value. Both outcomes are
// therefore accepted, but not a crash, another exception type or a half-filled record.
TEST(MalformedBinarySave, shouldRefuseEveryFlippedByteOrReadItIntoAWholeRecord) {
    const cTestSaveData save = save_test::MakeSave(3, 2, 2);
    const Bytes full = SerializeFunctions::SerializeBinary(save);
    std::size_t refused = 0;
    std::size_t read = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        // 0x01 changes the lowest bit, giving a nearby value; 0xFF inverts the whole byte, giving
        // a distant one.
        for (std::uint8_t flip : {0x01, 0xFF}) {
            Bytes bad = full;
            bad[i] ^= flip;
            std::shared_ptr<cTestSaveData> back;
            try {
                back = SerializeFunctions::DeSerializeBinary<cTestSaveData>(bad);
            } catch (const SerializationException& e) {
                // The prefix shows that the reader itself refused the stream with its own message.
                EXPECT_TRUE(std::string_view(e.what()).starts_with("binary save: ")) << i << ": " << e.what();
                ++refused;
                continue;
            }
            // What reads is a whole record: written again, it reads back to the same bytes (bytes, so
            // that a flip into a NaN compares equal to itself).
            ASSERT_NE(back, nullptr) << i;
            // The comparison starts from the rewritten bytes and not from the damaged ones, since
            // the damaged stream may be readable without being what the writer would produce.
            const Bytes rewritten = SerializeFunctions::SerializeBinary(*back);
            const auto again = SerializeFunctions::DeSerializeBinary<cTestSaveData>(rewritten);
            ASSERT_NE(again, nullptr) << i;
            EXPECT_EQ(SerializeFunctions::SerializeBinary(*again), rewritten) << i;
            ++read;
        }
    }
    // Both counts must be above zero, or one of the two branches above would have checked nothing.
    EXPECT_GT(refused, 0u);
    EXPECT_GT(read, 0u);

    // A flip in the header is refused; one in a member's value changes that member and nothing else.
    Bytes header = full;
    header[0] ^= 0x01;
    EXPECT_THROW(SerializeFunctions::DeSerializeBinary<cTestSaveData>(header), SerializationException);
    const std::uint8_t flags[] = {0xEF, 0xBE, 0x0D, 0xF0};  // uFlags 0xF00DBEEF, little-endian
    // Finds the flags by their value, not at a fixed offset, so it keeps working when members are
    // added. It relies on this pattern not occurring earlier in the save.
    const auto at = std::search(full.begin(), full.end(), std::begin(flags), std::end(flags));
    ASSERT_NE(at, full.end());
    Bytes value = full;
    // Flips the lowest bit of the first byte, which is the lowest byte of the number: 0xEF becomes
    // 0xEE and 0xF00DBEEF becomes 0xF00DBEEE.
    value[static_cast<std::size_t>(at - full.begin())] ^= 0x01;
    const auto changed = SerializeFunctions::DeSerializeBinary<cTestSaveData>(value);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->uFlags, 0xF00DBEEEu);
    // Puts the one expected difference back, so that the deep comparison shows nothing else
    // changed.
    changed->uFlags = save.uFlags;
    EXPECT_TRUE(save_test::DeepEqual(save, *changed));
}

TEST(MalformedBinarySave, shouldRefuseASaveOfAnotherRecordType) {
    // Both streams are valid in themselves; only the type asked for is wrong. The test goes both
    // ways, small record for large and large for small.
    const Bytes point = SerializeFunctions::SerializeBinary(cPoint{1, true});
    EXPECT_THROW(SerializeFunctions::DeSerializeBinary<cTestSaveData>(point), SerializationException);
    const Bytes save = SerializeFunctions::SerializeBinary(save_test::MakeSave());
    EXPECT_THROW(SerializeFunctions::DeSerializeBinary<cPoint>(save), SerializationException);
}

// Object 1 is still being read when its own member refers to it. Following the reference would
// recurse without end, and linking it would leave shared pointers that keep each other alive.
TEST(MalformedBinarySave, shouldRefuseARecordThatRefersBackToItself) {
    // cNode 1 whose kNext is a MemberReference to itself.
    const Bytes stream = Cat({Header(),
                              Library(),
                              {0x05},
                              I32(1),
                              Lps("cNode"),
                              I32(2),
                              Lps("iV"),
                              Lps("kNext"),
                              {0x00, 0x04},
                              {0x08},
                              Lps("cNode"),
                              I32(2),
                              I32(2),
                              I32(7),
                              {0x09},
                              I32(1),
                              MessageEnd()});
    try {
        SerializeFunctions::DeSerializeBinary<cNode>(stream);
        FAIL() << "accepted";
    } catch (const SerializationException& e) {
        EXPECT_NE(std::string(e.what()).find("refers back"), std::string::npos) << e.what();
    }
}

TEST(MalformedBinarySave, shouldRefuseRecordsNestedPastTheDepthBound) {
    auto head = std::make_shared<cNode>();
    // Puts a new head in front 200 times, so the chain has 201 records, each nested in the one
    // before it.
    for (int i = 0; i < 200; ++i) {
        auto next = std::make_shared<cNode>();
        next->iV = i;
        next->kNext = head;
        head = next;
    }
    // The writer accepts this depth; it is the reader that has to stop.
    const Bytes stream = SerializeFunctions::SerializeBinary(*head);
    try {
        SerializeFunctions::DeSerializeBinary<cNode>(stream);
        FAIL() << "accepted";
    } catch (const SerializationException& e) {
        EXPECT_NE(std::string(e.what()).find("nest too deeply"), std::string::npos) << e.what();
    }
    // Unwind the chain one link at a time rather than by recursive destruction.
    while (head) {
        // exchange empties the link of the old head before head is reassigned, so the record
        // released here has nothing left to destroy after it.
        head = std::exchange(head->kNext, nullptr);
    }
}

// 2048 * 2048 is 4,194,304 copies. A limit on the stream's length or on its records would not
// catch this, so the values built have to be counted.
TEST(MalformedBinarySave, shouldRefuseAStreamThatCopiesOneRecordPastTheValueBound) {
    // 2048 references to one cMid whose list holds 2048 references to one cInner: a 20 KB stream that
    // would build over four million records held by value.
    const std::string midList = RecordList("cMid");
    const std::string innerList = RecordList("cInner");
    const auto listOf = [](std::int32_t id, const std::string& name, const char* element,
                           std::int32_t items) {
        // A list that claims 2048 entries and refers to the array with id items. The cMid and
        // cInner lists differ only in names and ids.
        return Cat({{0x04},
                    I32(id),
                    Lps(name),
                    I32(3),
                    Lps("_items"),
                    Lps("_size"),
                    Lps("_version"),
                    {0x04, 0x00, 0x00},
                    Lps(element),
                    I32(2),
                    {0x08, 0x08},
                    {0x09},
                    I32(items),
                    I32(2048),
                    I32(0)});
    };
    const auto arrayOf = [](std::int32_t id, const char* element, std::int32_t target) {
        // The entries are 2048 references to the same target, at 5 bytes each. The two arrays
        // together therefore take about 20 KB.
        Bytes b = Cat({{0x07}, I32(id), {0x00}, I32(1), I32(2048), {0x04}, Lps(element), I32(2)});
        for (int i = 0; i < 2048; ++i) {
            const Bytes ref = Cat({{0x09}, I32(target)});
            b.insert(b.end(), ref.begin(), ref.end());
        }
        return b;
    };
    // The ids form a chain: cOuter 1, its list 3, array 4, cMid 5, its list 6, array 7 and cInner
    // 8. Id 2 is left out because it is the library's.
    const Bytes stream = Cat({
        Header(),
        Library(),
        ClassWithOneList(1, "cOuter", "kMids", midList, 3),
        listOf(3, midList, "cMid[]", 4),
        arrayOf(4, "cMid", 5),
        ClassWithOneList(5, "cMid", "kInners", innerList, 6),
        listOf(6, innerList, "cInner[]", 7),
        arrayOf(7, "cInner", 8),
        {0x05},
        I32(8),
        Lps("cInner"),
        I32(1),
        Lps("iV"),
        {0x00},
        {0x08},
        I32(2),
        I32(1),
        MessageEnd(),
    });
    // Guards the point of the test: the input must stay small while its result would be huge.
    ASSERT_LT(stream.size(), 32u * 1024u);
    try {
        SerializeFunctions::DeSerializeBinary<cOuter>(stream);
        FAIL() << "accepted";
    } catch (const SerializationException& e) {
        EXPECT_NE(std::string(e.what()).find("more values than allowed"), std::string::npos) << e.what();
    }
}

// Holds its strings by value, so a string referred to many times is copied as often.
struct cNames {
    std::vector<std::string> kNames;
    SB_RECORD(cNames, kNames)
};

TEST(MalformedBinarySave, shouldRefuseAStreamThatCopiesOneTextPastTheTextBound) {
    // A list of 200 references to one 100 KB string: a 100 KB stream that would build 20 MB of text.
    const std::string stringList =
        "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";
    // 200 entries of 100,000 characters make 20,000,000 characters, though the stream holds the
    // text once.
    constexpr std::int32_t kEntries = 200;
    Bytes stream = Cat({
        Header(),
        Library(),
        ClassWithOneList(1, "cNames", "kNames", stringList, 3),
        // the list 3: _items StringArray, _size and _version Int32; _items 4, _size 200, _version 0
        {0x04},
        I32(3),
        Lps(stringList),
        I32(3),
        Lps("_items"),
        Lps("_size"),
        Lps("_version"),
        {0x06, 0x00, 0x00},
        {0x08, 0x08},
        {0x09},
        I32(4),
        I32(kEntries),
        I32(0),
        // ArraySingleString 4: the string 5 in place, then references to it
        {0x11},
        I32(4),
        I32(kEntries),
        {0x06},
        I32(5),
        LongLps(std::string(100'000, 'x')),
    });
    // Starts at 1 because the string itself fills entry 0. The array promised 200 entries, so
    // exactly 199 references have to follow.
    for (std::int32_t i = 1; i < kEntries; ++i) {
        const Bytes reference = Cat({{0x09}, I32(5)});
        stream.insert(stream.end(), reference.begin(), reference.end());
    }
    stream.push_back(0x0B);  // MessageEnd
    try {
        SerializeFunctions::DeSerializeBinary<cNames>(stream);
        FAIL() << "accepted";
    } catch (const SerializationException& e) {
        EXPECT_NE(std::string(e.what()).find("more text than allowed"), std::string::npos) << e.what();
    }
}

TEST(MalformedBinarySave, shouldRefuseMoreRecordsOrArrayElementsThanTheBounds) {
    using PublicLib::nrbf::Limits;
    // One string array holding more (empty) BinaryObjectString records than a stream may have.
    const auto strings = static_cast<std::int32_t>(Limits::kMaxRecords + 1);
    Bytes manyRecords = Cat({Header(), {0x11}, I32(1), I32(strings)});
    for (std::int32_t i = 0; i < strings; ++i) {
        // Id 1 belongs to the array, so the strings count from 2. A repeated id would be refused
        // for that reason before the bound is reached.
        const Bytes record = Cat({{0x06}, I32(i + 2), {0x00}});
        manyRecords.insert(manyRecords.end(), record.begin(), record.end());
    }
    // Byte arrays whose lengths each pass but together exceed the element bound.
    const auto half = static_cast<std::int32_t>(Limits::kMaxTotalElements / 2 + 1);
    Bytes manyElements = Header();
    for (std::int32_t id = 1; id <= 2; ++id) {
        manyElements = Cat({manyElements, {0x0F}, I32(id), I32(half), {0x02}, Bytes(half, 0)});
    }
    for (const auto& [stream, reason] :
         {std::pair{manyRecords, "too many records"}, std::pair{manyElements, "too many elements"}}) {
        try {
            // The root of both streams is an array and not a cBag. The expected messages show that
            // the bounds are checked before the root's type.
            SerializeFunctions::DeSerializeBinary<cBag>(stream);
            // Does not leave the function, unlike FAIL, so the second stream is still tested if
            // the first is accepted.
            ADD_FAILURE() << "accepted";
        } catch (const SerializationException& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

// One text the JSON reader must refuse, with the name its test gets.
struct BadJson {
    const char* name;
    std::string text;
};

// Some texts are not JSON, others are valid JSON that does not fit the record. 4294967296 is 2 to
// the power of 32 and does not fit in 32 bits, and ulSID is given a negative number. In the last
// text the byte C3 opens a two-byte UTF-8 character, but 28 cannot continue one.
const BadJson kBadJson[] = {
    {"CutShort", R"({"iSaveVerison": 2031, "kChapterIds": [1, 2)"},
    {"NotJson", "GameDataThreadSave"},
    {"Whitespace", "  \n "},
    {"AnArray", "[1, 2, 3]"},
    {"AString", R"("cTestSaveData")"},
    {"WrongMemberType", R"({"iSaveVerison": "2031"})"},
    {"NumberOutOfRange", R"({"iSaveVerison": 4294967296})"},
    {"FractionForAnInteger", R"({"lFirstCreateSaveTimeStamp": 1.5})"},
    {"ObjectForAList", R"({"kChapterIds": {"0": 1}})"},
    {"WrongTypeInANestedSection", R"({"kMyBackPackage": {"kItemsInPackage": [{"ulSID": -1}]}})"},
    {"ListForASection", R"({"playerGoldsUnitData": [5]})"},
    {"InvalidUtf8", "{\"strLastLoadTime\": \"\xC3\x28\"}"},
};

class MalformedJsonSave : public ::testing::TestWithParam<BadJson> {};

TEST_P(MalformedJsonSave, shouldBeRefusedWithAClearError) {
    const Bytes bytes(GetParam().text.begin(), GetParam().text.end());
    // Only the exception's type is checked. An error from the JSON library itself would not match,
    // so the reader has to turn it into its own exception.
    EXPECT_THROW(SerializeFunctions::DeSerialize2JsonThen2object<cTestSaveData>(bytes),
                 SerializationException);
}

INSTANTIATE_TEST_SUITE_P(Texts, MalformedJsonSave, ::testing::ValuesIn(kBadJson),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MalformedJsonSave, shouldRefuseEveryCutShortSave) {
    const Bytes full = SerializeFunctions::Serialize2JsonThen2Bytes(save_test::MakeSave(3, 2, 2));
    // No cut may parse, which holds only while the writer puts nothing after the root's closing
    // brace; with a newline there, the longest cut would still be a whole object.
    for (std::size_t n = 1; n < full.size(); ++n) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(SerializeFunctions::DeSerialize2JsonThen2object<cTestSaveData>(cut),
                     SerializationException)
            << n;
    }
}

TEST(MalformedCompressedSave, shouldRefuseAGzipSaveCutShortOrCorrupt) {
    const Bytes raw = SerializeFunctions::SerializeBinary(save_test::MakeSave());
    const Bytes gz = PublicLib::GZip::Compress(raw, 0, raw.size());
    // Steps of 7 keep the number of runs down while still cutting in the header and at many places
    // in the content.
    for (std::size_t n = 1; n < gz.size(); n += 7) {
        const Bytes cut(gz.begin(), gz.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(PublicLib::GZip::Decompress(cut), PublicLib::GZipException) << n;
    }
    // A plain binary save read as compressed.
    EXPECT_THROW(PublicLib::GZip::Decompress(raw), PublicLib::GZipException);
}

}  // namespace
