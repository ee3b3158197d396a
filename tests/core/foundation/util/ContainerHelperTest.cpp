/*
 * Pins down how the ContainerHelper functions treat odd input: null pointers, empty containers,
 * counts out of range, and a container passed as both source and target. Functions that change a
 * container do nothing when given null, while those that build a new one return an empty optional.
 * Vectors stand in for both lists and arrays; a list takes the length of what is copied into it,
 * an array keeps its own. The last test covers the small tuple types.
 */
#include "core/foundation/util/ContainerHelper.h"
#include "engine/reflect/Fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

using PublicLib::ContainerHelper;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Thing = std::shared_ptr<int>;
using IntStringMap = std::map<int, std::string>;
using AnyTable = std::map<int, std::any>;

// A count of -1 means the whole source, and 9 is cut to the five elements there are. The target
// starts as {9, 9} and is replaced, not extended, so a count of 0 leaves it empty.
struct CopyCountCase {
    int count;
    std::vector<int> expected;
};

class CopyListA2ListBCount : public ::testing::TestWithParam<CopyCountCase> {};

TEST_P(CopyListA2ListBCount, shouldCopyAtMostTheCountAndAtMostTheSource) {
    const std::vector<int> a{1, 2, 3, 4, 5};
    std::vector<int> b{9, 9};
    ContainerHelper::CopyListA2ListB(&a, &b, GetParam().count);
    EXPECT_EQ(b, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, CopyListA2ListBCount,
                         ::testing::ValuesIn(std::vector<CopyCountCase>{
                             {-1, {1, 2, 3, 4, 5}}, {2, {1, 2}}, {9, {1, 2, 3, 4, 5}}, {0, {}}}));

// The element type is spelled out because a bare nullptr gives the compiler nothing to deduce it
// from. In the last call b is the source, so it must come through that unchanged too.
TEST(ContainerHelper, shouldDoNothingWhenEitherListIsAbsent) {
    std::vector<int> b{1};
    ContainerHelper::CopyListA2ListB<int>(nullptr, &b, -1);
    ContainerHelper::AppendListA2ListB<int>(nullptr, &b);
    ContainerHelper::CopyArrayA2ListB<int>(nullptr, &b);
    ContainerHelper::CopyListA2ArrayB<int>(nullptr, &b);
    ContainerHelper::CopyArrayA2ArrayB<int>(nullptr, &b, -1);
    ContainerHelper::CopyListA2ListB<int>(&b, nullptr, -1);
    EXPECT_THAT(b, ElementsAre(1));
}

TEST(ContainerHelper, shouldAppendAListToItselfAsTwoCopies) {
    std::vector<std::string> a{"x", "y"};
    // The source grows while it is being read, so the append must stop at the original two
    // elements; running to the current end would never finish.
    ContainerHelper::AppendListA2ListB(&a, &a);
    EXPECT_THAT(a, ElementsAre("x", "y", "x", "y"));

    std::vector<std::string> b{"z"};
    ContainerHelper::AppendListA2ListB(&a, &b);
    EXPECT_THAT(b, ElementsAre("z", "x", "y", "x", "y"));
}

TEST(ContainerHelper, shouldCopyAListOntoItselfAsItsHead) {
    std::vector<int> a{1, 2, 3};
    // Clearing the target before reading would wipe the source as well, since they are one vector.
    ContainerHelper::CopyListA2ListB(&a, &a, 2);
    EXPECT_THAT(a, ElementsAre(1, 2));
}

struct ArrayCopyCase {
    int count;
    std::vector<int> b;
    std::vector<int> expected;
};

class CopyArrayA2ArrayBCount : public ::testing::TestWithParam<ArrayCopyCase> {};

TEST_P(CopyArrayA2ArrayBCount, shouldCopyTheSmallestOfCountAndBothLengths) {
    const std::vector<int> a{1, 2, 3};
    std::vector<int> b = GetParam().b;
    ContainerHelper::CopyArrayA2ArrayB(&a, &b, GetParam().count);
    EXPECT_EQ(b, GetParam().expected);
}

// The number copied is the smallest of the count, the source length and the target length, with -1
// setting no limit. In the first row three of four places are written and the last keeps its 0; in
// the third the target's two places are the limit.
INSTANTIATE_TEST_SUITE_P(Counts, CopyArrayA2ArrayBCount,
                         ::testing::ValuesIn(std::vector<ArrayCopyCase>{
                             {-1, {0, 0, 0, 0}, {1, 2, 3, 0}},
                             {2, {0, 0, 0, 0}, {1, 2, 0, 0}},
                             {-1, {0, 0}, {1, 2}},
                             {9, {0, 0, 0}, {1, 2, 3}},
                         }));

TEST(ContainerHelper, shouldReplaceTheListByTheArray) {
    const std::vector<int> a{4, 5};
    std::vector<int> b{1, 2, 3};
    ContainerHelper::CopyArrayA2ListB(&a, &b);
    EXPECT_THAT(b, ElementsAre(4, 5));
}

// Unlike the copy from array to array, this one is all or nothing: a target too short for the list
// gets no elements at all. In a longer target the places past the list keep their values.
TEST(ContainerHelper, shouldLeaveAnArrayShorterThanTheListUntouched) {
    const std::vector<int> a{1, 2, 3};
    std::vector<int> shortArray{7, 7};
    ContainerHelper::CopyListA2ArrayB(&a, &shortArray);
    EXPECT_THAT(shortArray, ElementsAre(7, 7));

    std::vector<int> longArray{7, 7, 7, 7};
    ContainerHelper::CopyListA2ArrayB(&a, &longArray);
    EXPECT_THAT(longArray, ElementsAre(1, 2, 3, 7));
}

TEST(ContainerHelper, shouldFillArraysAndRefillLists) {
    std::vector<int> array{1, 2, 3};
    ContainerHelper::DefaultSetArray(&array, 0);
    EXPECT_THAT(array, ElementsAre(0, 0, 0));
    ContainerHelper::DefaultSetArrayNR(array, 4);
    EXPECT_THAT(array, ElementsAre(4, 4, 4));
    ContainerHelper::DefaultSetArray<int>(nullptr, 4);

    std::vector<int> list{1, 2, 3};
    ContainerHelper::DefaultSetList(&list, 8, 2);
    EXPECT_THAT(list, ElementsAre(8, 8));
    // The fill value is an element of the list being refilled, so it has to survive the list being
    // emptied.
    ContainerHelper::DefaultSetListNR(list, list[0], 3);
    EXPECT_THAT(list, ElementsAre(8, 8, 8));
    ContainerHelper::DefaultSetList<int>(nullptr, 8, 2);
}

// Null and empty input give the same result, so callers must test the optional before using it.
TEST(ContainerHelper, shouldGiveNoneNotAnEmptyListForAnEmptyArray) {
    const std::vector<int> empty;
    const std::vector<int> some{1, 2};
    EXPECT_FALSE(ContainerHelper::GetArrayList(&empty).has_value());
    EXPECT_FALSE(ContainerHelper::GetArrayList<int>(nullptr).has_value());
    EXPECT_THAT(ContainerHelper::GetArrayList(&some).value(), ElementsAre(1, 2));
}

TEST(ContainerHelper, shouldListTheKeysValuesAndEntriesOfAMap) {
    const std::map<int, std::string> map{{1, "a"}, {2, "b"}};
    EXPECT_THAT(ContainerHelper::GetDictionaryKeyList(&map).value(), ElementsAre(1, 2));
    EXPECT_THAT(ContainerHelper::GetDictionaryList(&map).value(), ElementsAre("a", "b"));
    auto entries = ContainerHelper::GetDictionaryKeyValueList(&map).value();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].first, 2);
    EXPECT_EQ(entries[1].second, "b");

    // A typed null pointer lets the map type be deduced, which a plain nullptr would not.
    const std::map<int, std::string>* absent = nullptr;
    EXPECT_FALSE(ContainerHelper::GetDictionaryKeyList(absent).has_value());
    EXPECT_FALSE(ContainerHelper::GetDictionaryList(absent).has_value());
    EXPECT_FALSE(ContainerHelper::GetDictionaryKeyValueList(absent).has_value());

    const std::set<int> set{3, 1};
    // std::set keeps its elements sorted, so 1 comes out before 3 although 3 was given first.
    EXPECT_THAT(ContainerHelper::GetHashSetList(&set).value(), ElementsAre(1, 3));
    EXPECT_FALSE(ContainerHelper::GetHashSetList<std::set<int>>(nullptr).has_value());
}

// A std::queue can only be read by popping it, so listing uses up the caller's queue. Elements
// come out in the order they were pushed, not sorted.
TEST(ContainerHelper, shouldLeaveTheQueueEmptyWhenListingIt) {
    std::queue<int> queue;
    queue.push(3);
    queue.push(1);
    queue.push(2);
    EXPECT_THAT(ContainerHelper::GetQueueList(&queue).value(), ElementsAre(3, 1, 2));
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(ContainerHelper::GetQueueList(static_cast<std::queue<int>*>(nullptr)).has_value());
}

TEST(ContainerHelper, shouldSortValuesByKeyNaturallyOrByTheComparer) {
    const std::map<int, std::string> map{{2, "b"}, {1, "a"}, {3, "c"}};
    EXPECT_THAT(ContainerHelper::GetSortedDictionaryList(&map).value(), ElementsAre("a", "b", "c"));
    // The comparer works on the keys, not the values: 3, 2, 1 gives c, b, a.
    EXPECT_THAT(ContainerHelper::GetSortedDictionaryList(&map, std::greater<>{}).value(),
                ElementsAre("c", "b", "a"));
    // The alias is needed inside the macro, since the comma in the full map type would be read as
    // separating two macro arguments.
    EXPECT_FALSE(ContainerHelper::GetSortedDictionaryList<IntStringMap>(nullptr).has_value());
}

TEST(ContainerHelper, shouldGiveNoneForUntypedValuesOfAnotherType) {
    Thing first = std::make_shared<int>(1);
    Thing third = std::make_shared<int>(3);
    const std::map<int, std::any> table{{3, third}, {1, first}, {2, std::string("not a thing")}};
    // The string under key 2 yields null in its own place and is not dropped, so positions still
    // match the sorted keys 1, 2, 3.
    EXPECT_THAT(ContainerHelper::GetSortedHashTableList<Thing>(&table).value(),
                ElementsAre(first, nullptr, third));
    EXPECT_FALSE(
        ContainerHelper::GetSortedHashTableList<Thing>(static_cast<const AnyTable*>(nullptr)).has_value());
}

// Key 1 is in both maps and keeps the value from the first. One null map counts as empty; only
// when both are null is there no result.
TEST(ContainerHelper, shouldLetMapOneWinWhenCombiningMaps) {
    const std::map<int, std::string> one{{1, "a"}};
    const std::map<int, std::string> two{{1, "b"}, {2, "c"}};
    const IntStringMap expected{{1, "a"}, {2, "c"}};
    EXPECT_EQ(ContainerHelper::Combine2Dictionary(&one, &two).value(), expected);
    EXPECT_EQ(ContainerHelper::Combine2Dictionary<IntStringMap>(nullptr, &two).value(), two);
    EXPECT_FALSE(ContainerHelper::Combine2Dictionary<IntStringMap>(nullptr, nullptr).has_value());
}

// Null pointers count as absent, so a list of nothing else is empty despite its size of 2. Plain
// integers are always present, even when they are 0.
TEST(ContainerHelper, shouldCountAListOfOnlyAbsentElementsAsEmpty) {
    const std::vector<Thing> absentOnly{nullptr, nullptr};
    const std::vector<Thing> oneThing{nullptr, std::make_shared<int>(1)};
    const std::vector<Thing> none;
    const std::vector<int> zeros{0, 0};
    EXPECT_TRUE(ContainerHelper::IfListEmpty(&absentOnly));
    EXPECT_TRUE(ContainerHelper::IfListEmpty(&none));
    EXPECT_TRUE(ContainerHelper::IfListEmpty<Thing>(nullptr));
    EXPECT_FALSE(ContainerHelper::IfListEmpty(&oneThing));
    EXPECT_FALSE(ContainerHelper::IfArrayEmpty(&zeros));
    EXPECT_TRUE(ContainerHelper::IfArrayEmpty(&absentOnly));
}

TEST(ContainerHelper, shouldReverseAndTrimListsInPlace) {
    std::vector<int> list{1, 2, 3};
    ContainerHelper::InvertedOrder_List(&list);
    EXPECT_THAT(list, ElementsAre(3, 2, 1));

    // The list is {3, 2, 1} by now, so its head is 3 and its tail 1. The copy is taken because
    // trimming changes the vector itself.
    std::vector<int> head = list;
    ContainerHelper::KeepListHeadContent(&head);
    EXPECT_THAT(head, ElementsAre(3));
    ContainerHelper::KeepListTailContent(&list);
    EXPECT_THAT(list, ElementsAre(1));

    // An empty list has no first or last element to keep, so trimming must leave it as it is.
    std::vector<int> empty;
    ContainerHelper::KeepListTailContent(&empty);
    ContainerHelper::KeepListHeadContent(&empty);
    ContainerHelper::InvertedOrder_List<int>(nullptr);
    EXPECT_THAT(empty, IsEmpty());
}

TEST(ContainerHelper, shouldSplitIntoBlocksOfPresentElements) {
    Thing a = std::make_shared<int>(1);
    Thing b = std::make_shared<int>(2);
    Thing c = std::make_shared<int>(3);
    const std::vector<Thing> list{a, nullptr, b, c, nullptr};

    // Blocks are cut by position first and absent elements removed afterwards: [a, null], [b, c],
    // [null] becomes [a], [b, c], and the block left empty is dropped. Removing the absent ones
    // first would give [a, b], [c] instead.
    auto blocks = ContainerHelper::SplitListByNum(&list, 2);
    ASSERT_TRUE(blocks.has_value());
    ASSERT_EQ(blocks->size(), 2u);
    EXPECT_THAT((*blocks)[0], ElementsAre(a));
    EXPECT_THAT((*blocks)[1], ElementsAre(b, c));

    const std::vector<Thing> absentOnly{nullptr, nullptr};
    EXPECT_FALSE(ContainerHelper::SplitListByNum(&absentOnly, 2).has_value());
    // A block size of 0 could never get through the list, so it gives no result, the same as null
    // input or a list of absent elements.
    EXPECT_FALSE(ContainerHelper::SplitListByNum(&list, 0).has_value());
    EXPECT_FALSE(ContainerHelper::SplitListByNum<Thing>(nullptr, 2).has_value());

    const std::vector<int> numbers{1, 2, 3, 4, 5};
    auto numberBlocks = ContainerHelper::SplitListByNum(&numbers, 2).value();
    EXPECT_THAT(numberBlocks, ElementsAre(ElementsAre(1, 2), ElementsAre(3, 4), ElementsAre(5)));
}

TEST(ContainerHelper, shouldExchangeTheTwoContainers) {
    std::vector<int> a{1};
    std::vector<int> b{2, 3};
    ContainerHelper::Switch2Lists(a, b);
    EXPECT_THAT(a, ElementsAre(2, 3));
    EXPECT_THAT(b, ElementsAre(1));
    // The second exchange undoes the first, so a holds its original element again.
    ContainerHelper::Switch2Arrays(a, b);
    EXPECT_THAT(a, ElementsAre(1));
}

// Checked at compile time: if Pair stopped meeting the Record concept, this file would not build.
static_assert(engine::reflect::Record<PublicLib::Pair<int, std::string>>, "pairs are saved as records");

TEST(PublicLibTuples, shouldBuildEmptyByValuesAndAsShallowCopies) {
    // The default constructor must set both members to their zero values; an int left
    // uninitialised would make the check below unreliable.
    PublicLib::Pair<int, Thing> empty;
    EXPECT_EQ(empty.first, 0);
    EXPECT_EQ(empty.second, nullptr);

    PublicLib::Quadra<int, float, Thing, std::string> quadra(1, 2.5f, std::make_shared<int>(3), "four");
    PublicLib::Quadra<int, float, Thing, std::string> copy(quadra);
    EXPECT_EQ(copy.third, quadra.third);  // the same object, not a clone
    EXPECT_EQ(copy.forth, "four");

    PublicLib::Triple<int, int, int> triple(1, 2, 3);
    EXPECT_EQ(triple.third, 3);

    PublicLib::PairIntInt pair(4, 5);
    EXPECT_EQ(pair.kPairUse.first, 4);
    EXPECT_EQ(pair.kPairUse.second, 5);
}

}  // namespace
