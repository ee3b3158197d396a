/*
 * Pins down how the event bus registers, fires and removes listeners, including changes made while
 * a dispatch is running. Most tests register handlers that append to a log, fire a ping and
 * compare the log with the expected order of calls. The bus is static, so the payload types are
 * private to these tests and the fixture remembers each id it registers for removal afterwards.
 * The last tests steer the id draw to show how ids are reused and how taken ones are passed over.
 */
#include "core/events/EventManager.h"

#include "tests/core/events/IdDrawAim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The value tells an outer firing from an inner one in the log.
struct E_TestPing final : IEvent {
    int value = 0;
};
struct E_TestPong final : IEvent {
    int value = 0;
};
// Must never be given a listener here, since a test checks that its group does not exist.
struct E_TestNobodyListens final : IEvent {};
struct E_TestShared final : IEvent {
    int number = 0;
    std::shared_ptr<std::vector<int>> list;
};
// Derives from the marker but is left open to derivation, which is what the payload check must
// refuse.
struct NotFinal : IEvent {};

static_assert(EventPayload<E_TestPing>);
static_assert(!EventPayload<IEvent>, "nobody listens to the marker itself");
static_assert(!EventPayload<NotFinal>, "a derivable payload could be fired under a base type");
static_assert(!EventPayload<int>);

// Listeners registered through the fixture are removed after each case: the bus lives for the process.
class EventManagerTest : public ::testing::Test {
protected:
    // The list may still hold ids a test has already removed; removing those again does nothing.
    void TearDown() override { EventManager::Remove(ids_); }

    template <class T>
    std::uint64_t Listen(std::function<void(T)> f) {
        ids_.push_back(EventManager::Register<T>(std::move(f)));
        return ids_.back();
    }
    // A listener that appends its name to the log.
    std::uint64_t Named(const std::string& name) {
        // Copies the name, because the handler outlives the argument.
        return Listen<E_TestPing>([this, name](E_TestPing) { log_.push_back(name); });
    }
    // A listener that logs name + value and, for value 0, fires value 1 from inside the dispatch.
    void RefireOnceAs(const std::string& name) {
        Listen<E_TestPing>([this, name](E_TestPing e) {
            log_.push_back(name + std::to_string(e.value));
            // Value 1 ends the recursion; without this test each firing would start another.
            if (e.value == 0) {
                E_TestPing inner;
                inner.value = 1;
                EventManager::Call(inner);
            }
        });
    }
    std::vector<std::string> Fire(int value = 0) {
        // Each call reports its own dispatch only, and returns a copy of the log.
        log_.clear();
        E_TestPing e;
        e.value = value;
        EventManager::Call(e);
        return log_;
    }

    std::vector<std::uint64_t> ids_;
    std::vector<std::string> log_;
};

using Names = std::vector<std::string>;

TEST_F(EventManagerTest, shouldRunListenersInRegistrationOrderAndTheSameHandlerOncePerRegistration) {
    Named("a");
    Named("b");
    // Typed as std::function so that Listen can deduce the payload without being told.
    std::function<void(E_TestPing)> same = [this](E_TestPing) { log_.push_back("same"); };
    Listen(same);
    Listen(same);
    EXPECT_EQ(Fire(), (Names{"a", "b", "same", "same"}));
}

TEST_F(EventManagerTest, shouldDeliverOnlyToListenersOfThePayloadsOwnType) {
    Named("ping");
    Listen<E_TestPong>([this](E_TestPong) { log_.push_back("pong"); });
    EXPECT_EQ(Fire(), Names{"ping"});
    log_.clear();
    EventManager::Call(E_TestPong{});
    EXPECT_EQ(log_, Names{"pong"});
}

TEST_F(EventManagerTest, shouldCreateNoGroupWhenFiringATypeNobodyListensTo) {
    EventManager::Call(E_TestNobodyListens{});
    // Firing looks a group up without creating it.
    EXPECT_FALSE(EventManager::HasGroup<E_TestNobodyListens>());
}

TEST_F(EventManagerTest, shouldGiveAnEmptyCallbackAnIdAndSkipItWhenFiring) {
    Named("a");
    // An empty callback still counts as a listener; only the call is left out.
    const std::uint64_t empty = Listen<E_TestPing>(nullptr);
    Named("b");
    EXPECT_TRUE(EventManager::IsLive(empty));
    EXPECT_EQ(EventManager::ListenerCount<E_TestPing>(), 3u);
    EXPECT_EQ(Fire(), (Names{"a", "b"}));
}

TEST_F(EventManagerTest, shouldIgnoreRemovalOfUnknownZeroOrAlreadyRemovedIdsAndKeepTheOrderOfTheRest) {
    Named("a");
    const std::uint64_t b = Named("b");
    Named("c");
    EventManager::Remove(0);
    // One above the top of the range, so no listener can hold it. The suffix makes the addition
    // 64-bit unsigned.
    EventManager::Remove(EventManager::ciEventIDMax + 1ull);
    EventManager::Remove(b);
    EventManager::Remove(b);
    EXPECT_FALSE(EventManager::IsLive(b));
    EXPECT_EQ(EventManager::ListenerCount<E_TestPing>(), 2u);
    EXPECT_EQ(Fire(), (Names{"a", "c"}));
}

TEST_F(EventManagerTest, shouldRemoveEveryIdOfAList) {
    const std::uint64_t a = Named("a");
    Named("b");
    const std::uint64_t c = Named("c");
    // Out of registration order and with an unknown id in the middle, which must not stop the rest
    // from being removed.
    const std::vector<std::uint64_t> some{c, 0, a};
    EventManager::Remove(some);
    EventManager::Remove(std::span<const std::uint64_t>{});
    EXPECT_EQ(Fire(), Names{"b"});
}

TEST_F(EventManagerTest, shouldGiveIdsInRangeAndUniqueAmongLiveListeners) {
    std::vector<std::uint64_t> seen;
    for (int i = 0; i < 200; ++i) {
        // The listeners stay registered through the loop, so each new id has to avoid the ones
        // before it.
        const std::uint64_t id = Listen<E_TestPong>(nullptr);
        EXPECT_GE(id, static_cast<std::uint64_t>(EventManager::ciEventIDMin));
        EXPECT_LE(id, static_cast<std::uint64_t>(EventManager::ciEventIDMax));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0);
        seen.push_back(id);
    }
}

// Removal during a dispatch: three listeners a, b, c; `remover` removes `victim` when its turn comes.
struct RemovalCase {
    std::string name;
    // Both are indexes into a, b, c.
    int remover;
    int victim;
    Names firstDispatch;
    Names nextDispatch;
};
void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

// The base fixture is already a test class, so only the parameter part is added.
class RemovalDuringDispatch : public EventManagerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringDispatch, shouldCallEachListenerStillRegisteredAtItsTurnExactlyOnce) {
    const RemovalCase& c = GetParam();
    const Names names{"a", "b", "c"};
    // Sized up front and filled before the first firing, because a handler may need the id of a
    // listener registered after it.
    std::vector<std::uint64_t> ids(3);
    bool removed = false;
    for (int i = 0; i < 3; ++i) {
        ids[i] = Listen<E_TestPing>([&, i](E_TestPing) {
            log_.push_back(names[i]);
            // The flag limits the removal to the first dispatch, as the remover may run again in
            // the second.
            if (i == c.remover && !removed) {
                removed = true;
                EventManager::Remove(ids[c.victim]);
            }
        });
    }
    EXPECT_EQ(Fire(), c.firstDispatch);
    EXPECT_EQ(EventManager::ListenerCount<E_TestPing>(), 2u);
    EXPECT_EQ(Fire(), c.nextDispatch);
}

// A victim whose turn is still to come is left out at once, one that already ran stays in the
// first log. When a removes b, c must still get its turn, giving a, c; a list that closed the gap
// too early would skip it.
INSTANTIATE_TEST_SUITE_P(EventManager, RemovalDuringDispatch,
                         ::testing::ValuesIn(std::vector<RemovalCase>{
                             {"firstRemovesItself", 0, 0, {"a", "b", "c"}, {"b", "c"}},
                             {"middleRemovesItself", 1, 1, {"a", "b", "c"}, {"a", "c"}},
                             {"lastRemovesItself", 2, 2, {"a", "b", "c"}, {"a", "b"}},
                             {"laterRemovesEarlier", 1, 0, {"a", "b", "c"}, {"b", "c"}},
                             {"earlierRemovesNext", 0, 1, {"a", "c"}, {"a", "c"}},
                             {"earlierRemovesLast", 0, 2, {"a", "b"}, {"a", "b"}},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(EventManagerTest, shouldDeliverTheSamePayloadToAListenerAddedDuringTheDispatch) {
    std::vector<int> late;
    bool added = false;
    Listen<E_TestPing>([&](E_TestPing) {
        log_.push_back("a");
        // Without the flag, each further firing would add 64 more listeners.
        if (!added) {
            added = true;
            // Enough new listeners to make the list grow while this handler runs.
            for (int i = 0; i < 64; ++i) {
                Listen<E_TestPing>([&late, i](E_TestPing e) { late.push_back(i * 1000 + e.value); });
            }
        }
    });
    Fire(7);
    ASSERT_EQ(late.size(), 64u);
    // Index and value are packed together: 0 * 1000 + 7 for the first and 63 * 1000 + 7 for the
    // last, so both the order and the payload are checked.
    EXPECT_EQ(late.front(), 7);
    EXPECT_EQ(late.back(), 63007);
}

TEST_F(EventManagerTest, shouldRunAnInnerFiringOfTheSameTypeFullyBeforeTheOuterGoesOn) {
    RefireOnceAs("a");
    Listen<E_TestPing>([this](E_TestPing e) { log_.push_back("b" + std::to_string(e.value)); });
    // a0 fires value 1 before it returns, so a1 and b1 come before the outer dispatch reaches b0.
    EXPECT_EQ(Fire(0), (Names{"a0", "a1", "b1", "b0"}));
}

TEST_F(EventManagerTest, shouldNotCallInTheOuterDispatchAListenerRemovedByAnInnerOne) {
    // Declared before the registration, so that the handler can read its own id by reference once
    // it is assigned.
    std::uint64_t b = 0;
    RefireOnceAs("a");
    b = Listen<E_TestPing>([&](E_TestPing e) {
        log_.push_back("b" + std::to_string(e.value));
        EventManager::Remove(b);
    });
    Named("c");
    // The inner dispatch logs a1, b1 and c, and b removes itself there. The outer one then passes
    // over b and calls c a second time.
    EXPECT_EQ(Fire(0), (Names{"a0", "a1", "b1", "c", "c"}));
    EXPECT_EQ(Fire(0), (Names{"a0", "a1", "c", "c"}));
}

TEST_F(EventManagerTest, shouldPassAThrowingHandlersFailureToTheFirerAndKeepTheBusWhole) {
    bool fail = true;
    const std::uint64_t a = Named("a");
    Listen<E_TestPing>([&](E_TestPing) {
        log_.push_back("thrower");
        EventManager::Remove(a);  // removed inside the failing dispatch: must still go
        if (fail) {
            throw std::runtime_error("handler failed");
        }
    });
    Named("c");
    // Cleared by hand, because the exception would keep Fire from returning the log.
    log_.clear();
    EXPECT_THROW(EventManager::Call(E_TestPing{}), std::runtime_error);
    // The exception ends the dispatch, so c is not reached.
    EXPECT_EQ(log_, (Names{"a", "thrower"}));
    // The removal of a took effect despite the exception, leaving the thrower and c.
    EXPECT_EQ(EventManager::ListenerCount<E_TestPing>(), 2u);
    fail = false;
    EXPECT_EQ(Fire(), (Names{"thrower", "c"}));
    // Removal works at once again: no dispatch is thought to be running.
    Named("d");
    EventManager::Remove(ids_.back());
    EXPECT_EQ(Fire(), (Names{"thrower", "c"}));
}

TEST_F(EventManagerTest, shouldGiveEachHandlerItsOwnCopyButShareWhatAFieldPointsTo) {
    std::vector<int> numbersSeen;
    std::vector<std::size_t> sizesSeen;
    auto record = [&](E_TestShared e) {
        numbersSeen.push_back(e.number);
        sizesSeen.push_back(e.list->size());
        // Changes this handler's copy to 11, so the next handler still reads 1. The push below
        // goes to the shared list, which the next handler finds with one element.
        e.number += 10;
        e.list->push_back(e.number);
    };
    Listen<E_TestShared>(record);
    Listen<E_TestShared>(record);
    E_TestShared e;
    e.number = 1;
    e.list = std::make_shared<std::vector<int>>();
    EventManager::Call(e);
    EXPECT_EQ(numbersSeen, (std::vector<int>{1, 1}));
    EXPECT_EQ(sizesSeen, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(e.number, 1);
    EXPECT_EQ(*e.list, (std::vector<int>{11, 11}));
}

class EventIdReuseTest : public EventManagerTest {
protected:
    IdDrawAim aim_;
};

TEST_F(EventIdReuseTest, shouldHandOutAFreedIdAgainAndRemoveTheNewListenerWithIt) {
    // Day 0 takes the seconds out of the draw, so they cannot shift the aimed id.
    ASSERT_EQ(aim_.Clock().Now().DayOfWeek(), 0);
    aim_.AimNextDrawAt(5000);
    const std::uint64_t first = Named("old");
    ASSERT_EQ(first, 5000u);
    EventManager::Remove(first);
    aim_.AimNextDrawAt(5000);
    const std::uint64_t second = Named("new");
    EXPECT_EQ(second, first);
    EXPECT_EQ(Fire(), Names{"new"});
    // The old id now names the new listener, so an id kept after its removal can remove somebody
    // else's handler.
    EventManager::Remove(first);
    EXPECT_EQ(Fire(), Names{});
}

TEST_F(EventIdReuseTest, shouldTakeTheNextFreeIdUpwardAndWrapFromTheTopOfTheRangeToItsBottom) {
    const std::uint64_t top = EventManager::ciEventIDMax;
    const std::uint64_t bottom = EventManager::ciEventIDMin;
    std::vector<std::uint64_t> got;
    for (int i = 0; i < 4; ++i) {
        // Aimed afresh in each round, since a draw moves the seed. The first round gets top - 1;
        // the others find it taken and move on to top, then bottom, then bottom + 1.
        aim_.AimNextDrawAt(top - 1);
        got.push_back(Listen<E_TestPong>(nullptr));
    }
    EXPECT_EQ(got, (std::vector<std::uint64_t>{top - 1, top, bottom, bottom + 1}));
}

}  // namespace
