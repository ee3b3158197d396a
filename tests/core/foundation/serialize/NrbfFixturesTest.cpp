// Small streams spelled out record by record, as the binary format lays them down; each is written
// byte for byte by the serialiser and read back into the same record.
#include <gtest/gtest.h>

#include "core/data/save/WorkItemReward.h"
#include "core/foundation/serialize/NrbfTestBytes.h"
#include "core/foundation/serialize/SaveTestRecords.h"
#include "core/foundation/serialize/SerializeFunctions.h"

namespace {

using namespace nrbf_test;
using PublicLib::SerializeFunctions;

struct cPoint {
    std::int32_t iX = 0;
    bool bOn = false;
    std::int64_t lTicks = 0;
    float fScale = 0.0f;
    SB_RECORD(cPoint, iX, bOn, lTicks, fScale)
};

struct cLabel {
    std::string strName;
    std::string strLong;
    SB_RECORD(cLabel, strName, strLong)
};

struct cLeaf {
    std::int32_t iV = 0;
    SB_RECORD(cLeaf, iV)
};

struct cHolder {
    std::shared_ptr<cLeaf> kLeaf;
    std::optional<std::vector<std::string>> kNames;
    SB_RECORD(cHolder, kLeaf, kNames)
};

struct cTree {
    std::shared_ptr<cLeaf> kA;
    std::shared_ptr<cLeaf> kB;
    std::vector<std::shared_ptr<cLeaf>> kLeaves;
    SB_RECORD(cTree, kA, kB, kLeaves)
};

const std::string kLeafList = RecordList("cLeaf");

const Bytes kPointStream = Cat({
    Header(),
    Library(),
    // ClassWithMembersAndTypes: object 1, class "cPoint", 4 members
    {0x05},
    I32(1),
    Lps("cPoint"),
    I32(4),
    Lps("iX"),
    Lps("bOn"),
    Lps("lTicks"),
    Lps("fScale"),
    // BinaryTypeEnum of each member: Primitive
    {0x00, 0x00, 0x00, 0x00},
    // PrimitiveTypeEnum of each: Int32, Boolean, Int64, Single
    {0x08, 0x01, 0x09, 0x0B},
    // library id
    I32(2),
    // member values, in place: -2, true, 0x0102030405060708, 1.5f
    I32(-2),
    {0x01},
    {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
    {0x00, 0x00, 0xC0, 0x3F},
    MessageEnd(),
});

TEST(NrbfFixture, shouldLayOutAClassWithPrimitiveMembers) {
    const cPoint point{-2, true, 0x0102030405060708, 1.5f};
    EXPECT_EQ(SerializeFunctions::SerializeBinary(point), kPointStream);
    const auto back = SerializeFunctions::DeSerializeBinary<cPoint>(kPointStream);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->iX, -2);
    EXPECT_TRUE(back->bOn);
    EXPECT_EQ(back->lTicks, 0x0102030405060708);
    EXPECT_EQ(back->fScale, 1.5f);
}

TEST(NrbfFixture, shouldWriteStringsAsObjectsWithSevenBitLengths) {
    const cLabel label{"剑", std::string(200, 'x')};
    Bytes longString = {0xC8, 0x01};  // 200 = 0x48 | 0x80, then 1
    longString.insert(longString.end(), 200, 'x');
    const Bytes expected = Cat({
        Header(),
        Library(),
        // ClassWithMembersAndTypes: object 1, "cLabel", 2 members, both String (no additional info)
        {0x05},
        I32(1),
        Lps("cLabel"),
        I32(2),
        Lps("strName"),
        Lps("strLong"),
        {0x01, 0x01},
        I32(2),
        // BinaryObjectString 3: the UTF-8 bytes of "剑"
        {0x06},
        I32(3),
        {0x03, 0xE5, 0x89, 0x91},
        // BinaryObjectString 4: 200 bytes
        {0x06},
        I32(4),
        longString,
        MessageEnd(),
    });
    EXPECT_EQ(SerializeFunctions::SerializeBinary(label), expected);
    const auto back = SerializeFunctions::DeSerializeBinary<cLabel>(expected);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->strName, "剑");
    EXPECT_EQ(back->strLong, std::string(200, 'x'));
}

const Bytes kBagStream = Cat({
    Header(),
    Library(),
    // ClassWithMembersAndTypes: object 1, "cBag", member kIds of SystemClass List`1[[System.Int32]]
    {0x05},
    I32(1),
    Lps("cBag"),
    I32(1),
    Lps("kIds"),
    {0x03},
    Lps(kInt32List),
    I32(2),
    // MemberReference to the list, object 3
    {0x09},
    I32(3),
    // SystemClassWithMembersAndTypes: object 3, the list: _items Int32[], _size and _version Int32
    {0x04},
    I32(3),
    Lps(kInt32List),
    I32(3),
    Lps("_items"),
    Lps("_size"),
    Lps("_version"),
    {0x07, 0x00, 0x00},
    {0x08, 0x08, 0x08},
    // _items: MemberReference to object 4; _size 2; _version 0
    {0x09},
    I32(4),
    I32(2),
    I32(0),
    // ArraySinglePrimitive: object 4, 2 Int32 elements
    {0x0F},
    I32(4),
    I32(2),
    {0x08},
    I32(7),
    I32(8),
    MessageEnd(),
});

TEST(NrbfFixture, shouldLayOutAListAsTheFrameworkListWithItsArray) {
    EXPECT_EQ(SerializeFunctions::SerializeBinary(cBag{{7, 8}}), kBagStream);
    const auto back = SerializeFunctions::DeSerializeBinary<cBag>(kBagStream);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kIds, (std::vector<std::int32_t>{7, 8}));
}

TEST(NrbfFixture, shouldUseOnlyTheListSizeOfALargerArray) {
    // A list's array may be longer than the list (its capacity); the rest is not part of the list.
    Bytes stream = kBagStream;
    const Bytes capacity = Cat({{0x0F}, I32(4), I32(3), {0x08}, I32(7), I32(8), I32(0)});
    const auto at = stream.size() - 1 - (1 + 4 + 4 + 1 + 8);
    stream.erase(stream.begin() + static_cast<std::ptrdiff_t>(at), stream.end() - 1);
    stream.insert(stream.end() - 1, capacity.begin(), capacity.end());
    const auto back = SerializeFunctions::DeSerializeBinary<cBag>(stream);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kIds, (std::vector<std::int32_t>{7, 8}));
}

TEST(NrbfFixture, shouldWriteEmptySectionsAsNull) {
    const Bytes expected = Cat({
        Header(),
        Library(),
        // ClassWithMembersAndTypes: object 1, "cHolder": kLeaf of Class cLeaf, kNames of
        // List`1[[System.String]]
        {0x05},
        I32(1),
        Lps("cHolder"),
        I32(2),
        Lps("kLeaf"),
        Lps("kNames"),
        {0x04, 0x03},
        Lps("cLeaf"),
        I32(2),
        Lps("System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
            "PublicKeyToken=b77a5c561934e089]]"),
        I32(2),
        // ObjectNull, ObjectNull
        {0x0A, 0x0A},
        MessageEnd(),
    });
    EXPECT_EQ(SerializeFunctions::SerializeBinary(cHolder{}), expected);
    cHolder filled;
    filled.kLeaf = std::make_shared<cLeaf>();
    filled.kNames.emplace();
    const auto back = SerializeFunctions::DeSerializeBinary<cHolder>(expected);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kLeaf, nullptr);
    EXPECT_FALSE(back->kNames.has_value());
}

// ClassWithMembersAndTypes: object 1, "cTree": kA, kB of Class cLeaf, kLeaves of List`1[[cLeaf]]
const Bytes kTreeHead = Cat({
    {0x05},
    I32(1),
    Lps("cTree"),
    I32(3),
    Lps("kA"),
    Lps("kB"),
    Lps("kLeaves"),
    {0x04, 0x04, 0x03},
    Lps("cLeaf"),
    I32(2),
    Lps("cLeaf"),
    I32(2),
    Lps(kLeafList),
    I32(2),
});

// SystemClassWithMembersAndTypes `id`: List`1[[cLeaf]], _items of Class cLeaf[], _size and _version Int32
Bytes LeafListHead(std::int32_t id) {
    return Cat({
        {0x04},
        I32(id),
        Lps(kLeafList),
        I32(3),
        Lps("_items"),
        Lps("_size"),
        Lps("_version"),
        {0x04, 0x00, 0x00},
        Lps("cLeaf[]"),
        I32(2),
        {0x08, 0x08},
    });
}

const Bytes kTreeStream = Cat({
    Header(),
    Library(),
    kTreeHead,
    // kA: MemberReference 3; kB: the same object, MemberReference 3; kLeaves: MemberReference 4
    {0x09},
    I32(3),
    {0x09},
    I32(3),
    {0x09},
    I32(4),
    // ClassWithMembersAndTypes: object 3, "cLeaf", iV Int32 = 5
    {0x05},
    I32(3),
    Lps("cLeaf"),
    I32(1),
    Lps("iV"),
    {0x00},
    {0x08},
    I32(2),
    I32(5),
    // SystemClassWithMembersAndTypes: object 4, the list: _items of Class cLeaf[], _size, _version
    LeafListHead(4),
    // _items: MemberReference 5; _size 4; _version 0
    {0x09},
    I32(5),
    I32(4),
    I32(0),
    // BinaryArray: object 5, Single, rank 1, length 4, of Class cLeaf in library 2
    {0x07},
    I32(5),
    {0x00},
    I32(1),
    I32(4),
    {0x04},
    Lps("cLeaf"),
    I32(2),
    // elements: MemberReference 3 (kA again), ObjectNullMultiple256 of 2, MemberReference 6
    {0x09},
    I32(3),
    {0x0D, 0x02},
    {0x09},
    I32(6),
    // ClassWithId: object 6 laid out as object 3's class; iV = 6
    {0x01},
    I32(6),
    I32(3),
    I32(6),
    MessageEnd(),
});

TEST(NrbfFixture, shouldWriteARecordHeldTwiceOnceAndReferToIt) {
    cTree tree;
    tree.kA = std::make_shared<cLeaf>(cLeaf{5});
    tree.kB = tree.kA;
    tree.kLeaves = {tree.kA, nullptr, nullptr, std::make_shared<cLeaf>(cLeaf{6})};
    EXPECT_EQ(SerializeFunctions::SerializeBinary(tree), kTreeStream);

    const auto back = SerializeFunctions::DeSerializeBinary<cTree>(kTreeStream);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->kA, nullptr);
    EXPECT_EQ(back->kA->iV, 5);
    EXPECT_EQ(back->kA, back->kB);
    ASSERT_EQ(back->kLeaves.size(), 4u);
    EXPECT_EQ(back->kLeaves[0], back->kA);
    EXPECT_EQ(back->kLeaves[1], nullptr);
    EXPECT_EQ(back->kLeaves[2], nullptr);
    ASSERT_NE(back->kLeaves[3], nullptr);
    EXPECT_EQ(back->kLeaves[3]->iV, 6);
}

TEST(NrbfFixture, shouldReadTheOtherNullRunAndObjectArrays) {
    // Same tree with its array as ArraySingleObject and the nulls as one ObjectNullMultiple record.
    const Bytes stream = Cat({
        Header(),
        Library(),
        kTreeHead,
        // kA null, kB null, kLeaves MemberReference 4
        {0x0A, 0x0A},
        {0x09},
        I32(4),
        LeafListHead(4),
        {0x09},
        I32(5),
        I32(3),
        I32(0),
        // ArraySingleObject: object 5, length 3: ObjectNullMultiple of 2, then the leaf written in place
        {0x10},
        I32(5),
        I32(3),
        {0x0E},
        I32(2),
        {0x05},
        I32(6),
        Lps("cLeaf"),
        I32(1),
        Lps("iV"),
        {0x00},
        {0x08},
        I32(2),
        I32(9),
        MessageEnd(),
    });
    const auto back = SerializeFunctions::DeSerializeBinary<cTree>(stream);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kA, nullptr);
    ASSERT_EQ(back->kLeaves.size(), 3u);
    EXPECT_EQ(back->kLeaves[0], nullptr);
    EXPECT_EQ(back->kLeaves[1], nullptr);
    ASSERT_NE(back->kLeaves[2], nullptr);
    EXPECT_EQ(back->kLeaves[2]->iV, 9);
}

struct cRewardKinds {
    WORK_ITEM_REWARD_TYPE eFirst = WORK_ITEM_REWARD_TYPE::ITEM_REWARD_DEFFULTE;
    WORK_ITEM_REWARD_TYPE eSecond = WORK_ITEM_REWARD_TYPE::ITEM_REWARD_DEFFULTE;
    std::int32_t iCount = 0;
    SB_RECORD(cRewardKinds, eFirst, eSecond, iCount)
};

TEST(NrbfFixture, shouldWriteEnumValuesAsObjectsOfTheirTypeInPlace) {
    const Bytes expected = Cat({
        Header(),
        Library(),
        // ClassWithMembersAndTypes: object 1, "cRewardKinds": eFirst and eSecond of Class
        // WORK_ITEM_REWARD_TYPE in library 2, iCount Int32
        {0x05},
        I32(1),
        Lps("cRewardKinds"),
        I32(3),
        Lps("eFirst"),
        Lps("eSecond"),
        Lps("iCount"),
        {0x04, 0x04, 0x00},
        Lps("WORK_ITEM_REWARD_TYPE"),
        I32(2),
        Lps("WORK_ITEM_REWARD_TYPE"),
        I32(2),
        {0x08},
        I32(2),
        // eFirst: ClassWithMembersAndTypes in place, object -3 (a value type: negative id), one member
        // value__ of Primitive Int32, library 2; value__ = 2 (ITEM_REWARD_EQ_TETTER)
        {0x05},
        I32(-3),
        Lps("WORK_ITEM_REWARD_TYPE"),
        I32(1),
        Lps("value__"),
        {0x00},
        {0x08},
        I32(2),
        I32(2),
        // eSecond: ClassWithId, object -4 laid out as object -3; value__ = -1 (ITEM_REWARD_DEFFULTE)
        {0x01},
        I32(-4),
        I32(-3),
        I32(-1),
        // iCount = 5
        I32(5),
        MessageEnd(),
    });
    const cRewardKinds kinds{WORK_ITEM_REWARD_TYPE::ITEM_REWARD_EQ_TETTER,
                             WORK_ITEM_REWARD_TYPE::ITEM_REWARD_DEFFULTE, 5};
    EXPECT_EQ(SerializeFunctions::SerializeBinary(kinds), expected);
    const auto back = SerializeFunctions::DeSerializeBinary<cRewardKinds>(expected);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->eFirst, WORK_ITEM_REWARD_TYPE::ITEM_REWARD_EQ_TETTER);
    EXPECT_EQ(back->eSecond, WORK_ITEM_REWARD_TYPE::ITEM_REWARD_DEFFULTE);
    EXPECT_EQ(back->iCount, 5);
}

TEST(NrbfFixture, shouldReadEnumsStoredAsTheBarePrimitiveOfEarlierSaves) {
    // The same record as this project wrote it before: both enums as Primitive Int32 members.
    const Bytes stream = Cat({
        Header(),
        Library(),
        {0x05},
        I32(1),
        Lps("cRewardKinds"),
        I32(3),
        Lps("eFirst"),
        Lps("eSecond"),
        Lps("iCount"),
        {0x00, 0x00, 0x00},
        {0x08, 0x08, 0x08},
        I32(2),
        I32(3),
        I32(0),
        I32(7),
        MessageEnd(),
    });
    const auto back = SerializeFunctions::DeSerializeBinary<cRewardKinds>(stream);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->eFirst, WORK_ITEM_REWARD_TYPE::ITEM_REWARD_EQUIP);
    EXPECT_EQ(back->eSecond, WORK_ITEM_REWARD_TYPE::ITEM_REWARD_GOLD);
    EXPECT_EQ(back->iCount, 7);
}

// A later version of cPoint: one member more, members in another order.
struct cPointV2 {
    std::int32_t iX = 0;
    std::int32_t iAdded = 77;
    bool bOn = false;
    std::int64_t lTicks = 0;
    float fScale = 0.0f;
    SB_RECORD(cPoint, lTicks, iAdded, fScale, bOn, iX)
};

TEST(NrbfFixture, shouldReadMembersInAnyOrderAndKeepMissingOnesAtTheirCreationValues) {
    const auto back = SerializeFunctions::DeSerializeBinary<cPointV2>(kPointStream);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->iX, -2);
    EXPECT_TRUE(back->bOn);
    EXPECT_EQ(back->lTicks, 0x0102030405060708);
    EXPECT_EQ(back->fScale, 1.5f);
    EXPECT_EQ(back->iAdded, 77);
}

}  // namespace
