// The query forms that fill a caller's list: the same answer as the forms that return a new list,
// the list emptied first, and its memory kept from one call to the next.
#include "PhysicsTestScene.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

std::string Names(const std::vector<RaycastHit>& hits) {
    std::string out;
    for (const RaycastHit& h : hits) {
        out += (out.empty() ? "" : " ") + h.gameObject()->Name();
    }
    return out;
}

std::string Names(const std::vector<Ref<Collider>>& found) {
    std::string out;
    for (const Ref<Collider>& c : found) {
        out += (out.empty() ? "" : " ") + c->gameObject()->Name();
    }
    return out;
}

// One query in both forms. `fill` runs the filling form with the given validity into the list it is
// handed and returns the count; `names` and `data` read that list.
struct BufferCase {
    const char* name;
    std::function<std::string()> returned;
    std::function<std::size_t(bool valid)> fill;
    std::function<std::string()> names;
    std::function<const void*()> data;
};

void PrintTo(const BufferCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<RaycastHit> gHits;
std::vector<Ref<Collider>> gFound;

const BufferCase kCases[] = {
    {"raycastAll",
     [] {
         return Names(Physics::RaycastAll({0, 0, -10}, {0, 0, 1}));
     },
     [](bool valid) {
         return Physics::RaycastAll({0, 0, -10}, {0, 0, valid ? 1.0f : 0.0f}, gHits);
     },
     [] { return Names(gHits); }, [] { return static_cast<const void*>(gHits.data()); }},
    {"overlapSphere",
     [] {
         return Names(Physics::OverlapSphere({0, 0, 0}, 3));
     },
     [](bool valid) {
         return Physics::OverlapSphere({0, 0, 0}, valid ? 3.0f : -1.0f, gFound);
     },
     [] { return Names(gFound); }, [] { return static_cast<const void*>(gFound.data()); }},
    {"overlapBox",
     [] {
         return Names(Physics::OverlapBox({0, 0, 0}, {1, 1, 3}));
     },
     [](bool valid) {
         return Physics::OverlapBox({0, 0, 0}, {1, 1, valid ? 3.0f : std::numeric_limits<float>::infinity()},
                                    gFound);
     },
     [] { return Names(gFound); }, [] { return static_cast<const void*>(gFound.data()); }},
};

class QueryBuffer : public PhysicsScene, public ::testing::WithParamInterface<BufferCase> {
protected:
    void SetUp() override {
        Box("near", {0, 0, -2});
        Sphere("middle", {0, 0, 0});
        Capsule("far", {0, 0, 2}, 0.5f, 2, 1)->SetIsTrigger(true);
        Box("aside", {20, 0, 0});
        // Left over from some earlier use of the lists.
        gHits.assign(5, RaycastHit{});
        gFound.assign(5, Ref<Collider>());
    }
    void TearDown() override {
        gHits = {};
        gFound = {};
    }
};

TEST_P(QueryBuffer, shouldFillTheListWithWhatTheReturningFormFinds) {
    const BufferCase& c = GetParam();
    const std::string expected = c.returned();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(c.fill(true), 3u);
    EXPECT_EQ(c.names(), expected);
}

TEST_P(QueryBuffer, shouldKeepTheListsMemoryForTheNextCall) {
    const BufferCase& c = GetParam();
    c.fill(true);
    const void* memory = c.data();
    GameObject::Find("middle")->transform()->SetPosition({0, 0, 0.5f});  // found in the same order
    c.fill(true);
    EXPECT_EQ(c.data(), memory);
    EXPECT_EQ(c.names(), c.returned());
}

TEST_P(QueryBuffer, shouldLeaveTheListEmptyForAQueryThatCannotFindAnything) {
    const BufferCase& c = GetParam();
    EXPECT_EQ(c.fill(false), 0u);
    EXPECT_EQ(c.names(), "");
}

INSTANTIATE_TEST_SUITE_P(Queries, QueryBuffer, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BufferCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::test
