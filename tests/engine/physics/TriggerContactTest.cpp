// Trigger colliders telling the components of their object what entered and left them, once per
// fixed step.
#include "PhysicsTestScene.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerHandler.h"

#include <string>
#include <vector>

namespace engine::test {
namespace {

// Points at the running fixture's events between SetUp and TearDown and is null otherwise, so a
// recorder must not be called back outside that span.
std::vector<std::string>* gEvents = nullptr;

// "T3": built by appending, which GCC's -O3 string checks do not misread.
std::string Numbered(const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

// Writes one line per callback, its own object's name first and the other collider's last, so the
// order of the list is the order in which the callbacks came.
struct TriggerRecorder : Behaviour, ITriggerHandler {
    void OnTriggerEnter(Collider& other) override { gEvents->push_back(Name() + " enter " + other.Name()); }
    void OnTriggerExit(Collider& other) override { gEvents->push_back(Name() + " exit " + other.Name()); }
};

class TriggerContacts : public PhysicsScene {
protected:
    void SetUp() override { gEvents = &events; }
    void TearDown() override { gEvents = nullptr; }

    // A static trigger volume around the origin that records what it hears.
    BoxCollider* Volume() {
        // The size is the full edge length: the faces lie at -1 and 1 on each axis. A sphere of
        // radius 0.25 therefore touches it while its centre is within 1.25 along an axis.
        BoxCollider* box = Box("Volume", {0, 0, 0}, {2, 2, 2});
        box->SetIsTrigger(true);
        box->gameObject()->AddComponent<TriggerRecorder>();
        return box;
    }
    // A kinematic body far from the volume.
    static Rigidbody* Mover(const std::string& name = "Mover") {
        Rigidbody* rb = Sphere(name, {10, 0, 0}, 0.25f)->gameObject()->AddComponent<Rigidbody>();
        // Kinematic, so gravity does not carry it off and it stays where a test puts it.
        rb->SetIsKinematic(true);
        return rb;
    }
    // Moves the body first and steps after, so the first step already sees the new position. The
    // body jumps there; nothing in between is visited.
    void StepAt(Rigidbody* rb, const Vec3& position, int steps = 1) {
        rb->transform()->SetPosition(position);
        runtime_.Step(steps);
    }

    std::vector<std::string> events;
};

TEST_F(TriggerContacts, shouldReportEnterOnceWhileInsideAndExitWhenTheBodyLeaves) {
    Volume();
    Rigidbody* rb = Mover();
    runtime_.Step(2);
    EXPECT_TRUE(events.empty());
    // Three steps inside must give a single enter, not one for each step.
    StepAt(rb, {0.5f, 0, 0}, 3);
    EXPECT_EQ(events, std::vector<std::string>{"Volume enter Mover"});
    StepAt(rb, {10, 0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"Volume enter Mover", "Volume exit Mover"}));
}

// Only triggers someone listens to are tested; a listener that comes while a body is inside hears
// it enter at the next step, and one that goes hears nothing more.
TEST_F(TriggerContacts, shouldTellAListenerThatComesWhileInsideAndNothingAfterItGoes) {
    BoxCollider* box = Box("Volume", {0, 0, 0}, {2, 2, 2});
    box->SetIsTrigger(true);
    Rigidbody* rb = Mover();
    // The body is already inside here, but no component listens, so the overlap goes unreported.
    StepAt(rb, {0.5f, 0, 0}, 2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(box->gameObject()->HasTriggerHandler());
    auto* recorder = box->gameObject()->AddComponent<TriggerRecorder>();
    EXPECT_TRUE(box->gameObject()->HasTriggerHandler());
    runtime_.Step(2);
    EXPECT_EQ(events, std::vector<std::string>{"Volume enter Mover"});
    // The handler flag is read again only after a step has run. The body then leaves with nobody
    // listening, so the list still ends with the enter.
    Destroy(recorder);
    runtime_.Step();
    EXPECT_FALSE(box->gameObject()->HasTriggerHandler());
    StepAt(rb, {10, 0, 0});
    EXPECT_EQ(events, std::vector<std::string>{"Volume enter Mover"});
}

TEST_F(TriggerContacts, shouldIgnoreTwoCollidersWithoutARigidBody) {
    Volume();
    // Created outside and then moved into the volume, so the two really overlap. Neither has a
    // Rigidbody, and that alone must keep the pair silent.
    Sphere("Rock", {10, 0, 0})->transform()->SetPosition({0, 0, 0});
    runtime_.Step(3);
    EXPECT_TRUE(events.empty());
}

// The reverse of the usual roles: the trigger has the body and the wall has none. A body on either
// side is enough for a pair to count.
TEST_F(TriggerContacts, shouldReportAStaticColliderEnteringATriggerCarriedByABody) {
    Box("Wall", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = Mover("Sensor");
    auto* sensor = rb->GetComponent<SphereCollider>();
    sensor->SetIsTrigger(true);
    rb->gameObject()->AddComponent<TriggerRecorder>();
    StepAt(rb, {0.5f, 0, 0});
    EXPECT_EQ(events, std::vector<std::string>{"Sensor enter Wall"});
}

TEST_F(TriggerContacts, shouldDropAColliderDestroyedInsideWithoutAnExit) {
    Volume();
    Rigidbody* rb = Mover();
    StepAt(rb, {0, 0, 0});
    // Makes sure the body was heard entering; without this the count below could not tell a
    // dropped exit from a contact that never began.
    ASSERT_EQ(events.size(), 1u);
    Destroy(rb->gameObject());
    runtime_.Step(3);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TriggerContacts, shouldStaySilentForLayersThatDoNotMeet) {
    Volume();
    Rigidbody* rb = Mover();
    rb->gameObject()->SetLayer(8);
    // Set before the body goes in, so the pair is excluded from its first overlap on.
    Physics::IgnoreLayerCollision(0, 8);
    StepAt(rb, {0, 0, 0}, 2);
    EXPECT_TRUE(events.empty());
}

// The callback destroys an object while the step is still handing out contacts. A and B are both
// put inside before the step, so losing A must not cost B its enter.
TEST_F(TriggerContacts, shouldSurviveAHandlerThatDestroysWhatEntered) {
    struct Destroyer : Behaviour, ITriggerHandler {
        void OnTriggerEnter(Collider& other) override { Engine::Current().Destroy(other.gameObject()); }
        void OnTriggerExit(Collider&) override {}
    };
    // Added beside the TriggerRecorder that Volume() attaches, so both handlers on the object hear
    // the same contacts.
    Volume()->gameObject()->AddComponent<Destroyer>();
    Rigidbody* a = Mover("A");
    Rigidbody* b = Mover("B");
    a->transform()->SetPosition({0, 0, 0});
    b->transform()->SetPosition({0.5f, 0, 0});
    runtime_.Step(3);
    // One enter each for A and B. The later steps add nothing, as a collider destroyed inside
    // gives no exit.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TriggerContacts, shouldReportAnExitWhenTheTriggerFlagGoesWhileInsideAndAnEnterWhenItComesBack) {
    BoxCollider* volume = Volume();
    Rigidbody* rb = Mover();
    StepAt(rb, {0, 0, 0});
    // The body does not move in this test. Clearing the flag ends the contact as leaving would,
    // and setting it again starts a new one.
    volume->SetIsTrigger(false);
    runtime_.Step();
    volume->SetIsTrigger(true);
    runtime_.Step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"Volume enter Mover", "Volume exit Mover", "Volume enter Mover"}));
}

TEST_F(TriggerContacts, shouldCountACollidersBodyComingAndGoingWhileItStaysInside) {
    Volume();
    SphereCollider* crate = Sphere("Crate", {0, 0, 0}, 0.25f);
    runtime_.Step();
    EXPECT_TRUE(events.empty()) << "no body on either side";
    auto* rb = crate->gameObject()->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    runtime_.Step();
    // Removes only the Rigidbody; the collider stays inside the volume. That ends the contact with
    // an exit, unlike destroying the whole object, which ends it silently.
    Destroy(rb);
    runtime_.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"Volume enter Crate", "Volume exit Crate"}));
}

TEST_F(TriggerContacts, shouldFollowTheLayerMatrixWhileInside) {
    Volume();
    Rigidbody* rb = Mover();
    rb->gameObject()->SetLayer(8);
    StepAt(rb, {0, 0, 0});
    // The contact has already begun, so this checks that the matrix is consulted again during a
    // contact, not just at its start. Passing false below lets the layers meet again.
    Physics::IgnoreLayerCollision(0, 8);
    runtime_.Step();
    Physics::IgnoreLayerCollision(0, 8, false);
    runtime_.Step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"Volume enter Mover", "Volume exit Mover", "Volume enter Mover"}));
}

TEST_F(TriggerContacts, shouldReportABodyTheSimulationCarriesIn) {
    Volume();
    Sphere("Ball", {0, 3, 0}, 0.25f)->gameObject()->AddComponent<Rigidbody>();
    // The ball first touches the volume with its centre at 1.25, after falling 1.75, and is clear
    // of it below -1.25, after falling 4.25. The first 30 steps must end between those two points
    // and the next 30 beyond the second.
    runtime_.Step(30);  // falls 3 units in about 0.8 s
    ASSERT_EQ(events, std::vector<std::string>{"Volume enter Ball"});
    runtime_.Step(30);
    EXPECT_EQ(events, (std::vector<std::string>{"Volume enter Ball", "Volume exit Ball"}))
        << "fell out below";
}

// A trigger moved by game code, as a blade or a bullet is, through a row of bodies: in the step it
// leaves one and reaches the next, the exit comes first.
TEST_F(TriggerContacts, shouldTellABladeMovedByGameCodeWhatItPassesThroughInOrder) {
    SphereCollider* blade = Sphere("Blade", {-2, 0, 0}, 0.5f);
    blade->SetIsTrigger(true);
    blade->gameObject()->AddComponent<TriggerRecorder>();
    for (int i = 0; i < 3; ++i) {
        Mover(Numbered("B", i))->transform()->SetPosition({static_cast<float>(i) * 1.5f, 0, 0});
    }
    // Blade and body touch within 0.5 + 0.25 = 0.75. At x = -0.5 the blade enters B0; at 0.25 it
    // is still inside; at 1.0 it is 1.0 from B0 and 0.5 from B1, so exit and enter fall in the
    // same step. The last exit comes at x = 4.0.
    for (float x = -2; x <= 5.0f; x += 0.75f) {
        blade->transform()->SetPosition({x, 0, 0});
        runtime_.Step();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Blade enter B0", "Blade exit B0", "Blade enter B1",
                                                "Blade exit B1", "Blade enter B2", "Blade exit B2"}));
}

TEST_F(TriggerContacts, shouldTellEveryTriggerOfARowOnceAsABodyRunsThroughIt) {
    constexpr int kTriggers = 40;
    for (int i = 0; i < kTriggers; ++i) {
        BoxCollider* box = Box(Numbered("T", i), {static_cast<float>(i) * 2, 0, 0}, {1, 1, 1});
        box->SetIsTrigger(true);
        box->gameObject()->AddComponent<TriggerRecorder>();
    }
    Rigidbody* rb = Mover();
    // Trigger i is centred at 2i and is touched within 0.5 + 0.25 = 0.75. The body is inside at 2i
    // - 0.5, 2i and 2i + 0.5 and outside at 2i + 1, so it leaves each trigger before it reaches
    // the next. The last one, at 78, is left at 79, before the loop ends at 80.
    for (float x = -1; x <= kTriggers * 2.0f; x += 0.5f) {
        StepAt(rb, {x, 0, 0});
    }
    std::vector<std::string> expected;
    for (int i = 0; i < kTriggers; ++i) {
        expected.push_back(Numbered("T", i) + " enter Mover");
        expected.push_back(Numbered("T", i) + " exit Mover");
    }
    EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace engine::test
