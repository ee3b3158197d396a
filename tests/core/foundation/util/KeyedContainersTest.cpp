/*
 * Pins down the behaviour of four keyed containers: two that index entries by a pair of unique
 * keys, a dictionary that also keeps its contents as a list, and a queue that hands out its
 * smallest element first. Each test builds its own containers, so none depends on what another
 * left behind. The checks centre on the edges: duplicate and missing keys, null contents, and
 * whether a returned list or a copied container follows later changes.
 */
#include "core/foundation/util/DictionaryList.h"
#include "core/foundation/util/DoubleKeyDictionary.h"
#include "core/foundation/util/KeyKeyDictionary.h"
#include "core/foundation/util/PriorityQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Thing = std::shared_ptr<int>;

TEST(DoubleKeyDictionary, shouldRejectAnEntryWhoseSecondKeyIsTakenAndChangeNothing) {
    PublicLib::DoubleKeyDictionary<int, std::string, int> dict;
    ASSERT_TRUE(dict.AddContent(1, "a", 10));

    // The first call collides on the second key alone and the next on the first key alone, so each
    // uniqueness check is exercised by itself.
    EXPECT_FALSE(dict.AddContent(2, "a", 20));
    EXPECT_FALSE(dict.AddContent(1, "b", 30));

    // A refused add must not leave half an entry: registering key 2 or "b" before the other key
    // was checked would show up here.
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_FALSE(dict.IfExistTKey1(2));
    EXPECT_FALSE(dict.IfExistTKey2("b"));
    EXPECT_EQ(dict.GetContentsByTKey2("a"), 10);
    EXPECT_EQ(dict.GetTKey1ByTKey2("a"), 1);
}

TEST(DoubleKeyDictionary, shouldFindAnEntryByEitherKeyAndRemoveItFromBothSides) {
    PublicLib::DoubleKeyDictionary<int, std::string, int> dict;
    dict.AddContent(1, "a", 10);
    dict.AddContent(2, "b", 20);

    EXPECT_EQ(dict.GetContentsByTKey1(2), 20);
    EXPECT_EQ(dict.GetTKey2ByTKey1(2), "b");
    // A miss answers 0 for an int content, which a stored 0 would give too; IfExistTKey1 tells the
    // two apart.
    EXPECT_EQ(dict.GetContentsByTKey1(9), 0);
    EXPECT_EQ(dict.GetTKey2ByTKey1(9), "");

    EXPECT_TRUE(dict.RemoveContentByTKey2("a"));
    EXPECT_FALSE(dict.RemoveContentByTKey2("a"));
    EXPECT_FALSE(dict.IfExistTKey1(1));
    EXPECT_THAT(dict.GetAllTkey1List(), ElementsAre(2));
    EXPECT_THAT(dict.GetAllTkey2List(), ElementsAre("b"));

    EXPECT_TRUE(dict.RemoveContentByTKey1(2));
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_TRUE(dict.AddContent(1, "b", 5));  // both keys are free again
}

TEST(DoubleKeyDictionary, shouldLeaveAbsentContentsOutOfTheListUnlessAsked) {
    PublicLib::DoubleKeyDictionary<int, int, Thing> dict;
    Thing a = std::make_shared<int>(1);
    dict.AddContent(1, 11, a);
    // A null content still occupies both of its keys; the filtering happens when the list is made.
    dict.AddContent(2, 22, nullptr);

    EXPECT_THAT(dict.GetListContents(false), ElementsAre(a));
    EXPECT_THAT(dict.GetListContents(true), ElementsAre(a, nullptr));

    dict.clear();
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_FALSE(dict.IfExistTKey2(11));
}

TEST(KeyKeyDictionary, shouldAnswerTheMissValuesGivenAtCreation) {
    PublicLib::KeyKeyDictionary<int, std::string> dict(-1, "none");
    dict.Add(1, "one");

    EXPECT_EQ(dict.FindKey2(1), "one");
    EXPECT_EQ(dict.FindKey1("one"), 1);
    EXPECT_EQ(dict.FindKey2(7), "none");
    EXPECT_EQ(dict.FindKey1("seven"), -1);
}

TEST(KeyKeyDictionary, shouldKeepBothKeysUniqueAndRemoveThePairFromEitherSide) {
    PublicLib::KeyKeyDictionary<int, int> dict(0, 0);
    EXPECT_TRUE(dict.Add(1, 10));
    // (1, 20) and (2, 10) each reuse one key. That (2, 20) succeeds afterwards shows the refused
    // adds reserved neither 2 nor 20.
    EXPECT_FALSE(dict.Add(1, 20));
    EXPECT_FALSE(dict.Add(2, 10));
    EXPECT_TRUE(dict.Add(2, 20));
    EXPECT_THAT(dict.GetAllKey1(), ElementsAre(1, 2));
    EXPECT_THAT(dict.GetAllKey2(), ElementsAre(10, 20));

    EXPECT_TRUE(dict.RemoveByKey2(10));
    EXPECT_FALSE(dict.IfExistKey1(1));
    EXPECT_FALSE(dict.RemoveByKey1(1));
    EXPECT_TRUE(dict.RemoveByKey1(2));
    EXPECT_FALSE(dict.IfExistKey2(20));
    EXPECT_EQ(dict.Count(), 0);

    dict.Add(3, 30);
    dict.Clear();
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_FALSE(dict.IfExistKey2(30));
}

TEST(DictionaryList, shouldRemoveOneCopyByKeyButEveryCopyByContent) {
    PublicLib::DictionaryList<std::string, Thing> dict;
    Thing obj = std::make_shared<int>(7);
    dict.AddContent("a", obj);
    dict.AddContent("b", obj);

    // One object under two keys makes two list entries. Taking out both here would lose the
    // content still held under "b".
    dict.RemoveContent("a");
    EXPECT_FALSE(dict.ContainsKey("a"));
    EXPECT_TRUE(dict.ContainsKey("b"));
    EXPECT_THAT(*dict.GetListContents(true), ElementsAre(obj));

    dict.AddContent("c", obj);
    dict.RemoveContentByContent(obj);
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_THAT(*dict.GetListContents(true), IsEmpty());
}

TEST(DictionaryList, shouldMatchContentsByIdentityForObjects) {
    PublicLib::DictionaryList<int, Thing> dict;
    Thing one = std::make_shared<int>(1);
    // Equal value but another object: shared_ptr equality compares addresses, so only key 2 may
    // go.
    Thing lookalike = std::make_shared<int>(1);
    dict.AddContent(1, one);
    dict.AddContent(2, lookalike);

    dict.RemoveContentByContent(lookalike);
    EXPECT_TRUE(dict.ContainsKey(1));
    EXPECT_EQ(dict.GetContent(1), one);
    EXPECT_EQ(dict.GetContent(2), nullptr);
    EXPECT_THAT(*dict.GetListContents(true), ElementsAre(one));
}

TEST(DictionaryList, shouldRemoveAnAbsentContentByContent) {
    PublicLib::DictionaryList<int, Thing> dict;
    dict.AddContent(1, nullptr);
    dict.AddContent(2, std::make_shared<int>(2));

    dict.RemoveContentByContent(nullptr);
    EXPECT_FALSE(dict.ContainsKey(1));
    EXPECT_EQ(dict.GetListContents(true)->size(), 1u);
}

TEST(DictionaryList, shouldShowLaterChangesOnlyInTheLiveList) {
    PublicLib::DictionaryList<int, int> dict;
    dict.AddContent(1, 10);
    // Passing false hands out the live list, which follows later adds and clear(); passing true
    // hands out a snapshot.
    auto live = dict.GetListContents(false);
    auto copy = dict.GetListContents(true);

    EXPECT_TRUE(dict.AddContent(2, 20));
    // The refused duplicate must leave the list alone as well, or 30 would appear in the live
    // view.
    EXPECT_FALSE(dict.AddContent(2, 30));

    EXPECT_THAT(*live, ElementsAre(10, 20));
    EXPECT_THAT(*copy, ElementsAre(10));
    dict.clear();
    EXPECT_THAT(*live, IsEmpty());
}

TEST(DictionaryList, shouldGiveACopyItsOwnList) {
    PublicLib::DictionaryList<int, int> dict;
    dict.AddContent(1, 10);
    PublicLib::DictionaryList<int, int> other = dict;
    // If the copy shared its list with the source, 20 would turn up in dict's live list too.
    other.AddContent(2, 20);

    EXPECT_THAT(*dict.GetListContents(false), ElementsAre(10));
    EXPECT_THAT(*other.GetListContents(false), ElementsAre(10, 20));
}

TEST(PriorityQueue, shouldDequeueInAscendingOrder) {
    PublicLib::PriorityQueue<int> queue;
    queue.Enqueue(5);
    queue.Enqueue(1);
    queue.Enqueue(3);
    // Copied before the queue is drained, so its count of 3 below shows that the dequeues didn't
    // reach it.
    PublicLib::PriorityQueue<int> copy(queue);

    EXPECT_EQ(queue.Peek(), 1);
    EXPECT_TRUE(queue.Contains(3));
    EXPECT_FALSE(queue.Contains(4));
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_EQ(queue.Dequeue(), 3);
    EXPECT_EQ(queue.Dequeue(), 5);
    EXPECT_EQ(queue.Count(), 0);

    EXPECT_EQ(copy.Count(), 3);
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
}

TEST(PriorityQueue, shouldLogAndAnswerTheDefaultWhenTakingFromAnEmptyQueue) {
    engine::LogCapture log(false);
    PublicLib::PriorityQueue<int> queue;

    // Each call on an empty queue logs one error, which makes the two counted below. A queued 0
    // gives the same answer, so the value alone doesn't reveal emptiness.
    EXPECT_EQ(queue.Dequeue(), 0);
    EXPECT_EQ(queue.Peek(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
