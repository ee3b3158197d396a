// Named messages sent to an object's handlers, including handlers that register, destroy or send
// while a send is under way.
#include "engine/core/Engine.h"
#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Receiver : engine::Behaviour {};

const engine::Message kPing = [] {
    engine::Message m;
    m.name = "Ping";
    return m;
}();

class MessagesTest : public ::testing::Test {
protected:
    // A handler on a new component of the target that logs its label, then does `then`.
    Receiver* On(const std::string& label, std::function<void()> then = nullptr) {
        auto* owner = target->AddComponent<Receiver>();
        engine::Messages::Register(owner, "Ping", [this, label, then](const engine::Message&) {
            log.push_back(label);
            if (then) {
                then();
            }
        });
        return owner;
    }
    bool Ping() { return engine::Messages::Send(target, kPing); }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    engine::HeadlessRuntime rt;
    engine::GameObject* target = engine::GameObject::Create("Target");
    std::vector<std::string> log;
};

TEST_F(MessagesTest, shouldCallHandlersAddedDuringASendFromTheNextSendOn) {
    bool added = false;
    On("a", [&] {
        if (!added) {
            added = true;
            On("b");
        }
    });
    EXPECT_TRUE(Ping());
    EXPECT_EQ(Take(), (std::vector<std::string>{"a"}));
    Ping();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(MessagesTest, shouldSkipAHandlerWhoseOwnerWasDestroyedEarlierInTheSameSend) {
    engine::Ref<Receiver> b;
    On("a", [&] {
        if (Receiver* r = b.Get()) {
            engine::Destroy(r);
        }
    });
    b = On("b");
    On("c");
    Ping();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a", "c"}));
    rt.Step();  // b goes
    EXPECT_FALSE(b);
    Ping();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(MessagesTest, shouldDeliverANestedSendCompletelyAndThenGoOnWithTheOuterOne) {
    int depth = 0;
    On("a", [&] {
        if (++depth == 1) {
            Ping();
        }
    });
    On("b");
    Ping();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a", "a", "b", "b"}));
}

TEST_F(MessagesTest, shouldKeepARunningHandlerIntactWhileItRegistersManyMore) {
    bool added = false;
    auto* owner = target->AddComponent<Receiver>();
    // Two pointers: small enough to live inside the handler object itself, so it must not move
    // while it runs.
    engine::Messages::Register(owner, "Ping", [self = this, done = &added](const engine::Message&) {
        if (!*done) {
            *done = true;
            for (int i = 0; i < 100; ++i) {
                self->On("late");
            }
        }
        self->log.push_back("first");  // reads the captures after the list has grown
    });
    Ping();
    EXPECT_EQ(Take(), (std::vector<std::string>{"first"}));
    Ping();
    EXPECT_EQ(Take().size(), 101u);
}

TEST_F(MessagesTest, shouldReportWhetherAnyHandlerHeardIt) {
    EXPECT_FALSE(Ping());
    Receiver* a = On("a");
    EXPECT_TRUE(Ping());
    engine::Destroy(a);
    EXPECT_FALSE(Ping()) << "its owner is going";
    EXPECT_FALSE(engine::Messages::Send(nullptr, kPing));
}

}  // namespace
