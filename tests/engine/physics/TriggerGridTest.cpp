// The grid of small triggers finds what a look at every item finds, each item once, while items come,
// move across cells, teleport and go (the last item taking the freed slot), and for boxes and rays of
// every size, including ones that reach past every item.
#include "engine/physics/world/TriggerGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace engine::test {
namespace {

struct Item {
    int id = 0;
    std::uint32_t gridSlot = TriggerGrid<Item>::kNoSlot;
    Vec3 lo{0, 0, 0};
    Vec3 hi{0, 0, 0};
};

bool Meets(const Item& item, const Vec3& lo, const Vec3& hi) {
    return item.lo.x <= hi.x && item.hi.x >= lo.x && item.lo.y <= hi.y && item.hi.y >= lo.y &&
           item.lo.z <= hi.z && item.hi.z >= lo.z;
}

class TriggerGridTest : public ::testing::Test {
protected:
    std::mt19937 rng{5};
    TriggerGrid<Item> grid;
    std::vector<std::unique_ptr<Item>> live;
    int nextId = 0;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    void Place(Item& item, const Vec3& centre) {
        const Vec3 half(Uniform(0.05f, TriggerGrid<Item>::kMaxReach));
        item.lo = centre - half;
        item.hi = centre + half;
    }
    Vec3 Anywhere() { return {Uniform(-30, 30), Uniform(-6, 6), Uniform(-30, 30)}; }

    void Add() {
        auto item = std::make_unique<Item>();
        item->id = nextId++;
        Place(*item, Anywhere());
        grid.Insert(*item, item->lo, item->hi);
        live.push_back(std::move(item));
    }

    void RemoveAt(std::size_t i) {
        grid.Remove(*live[i]);
        EXPECT_EQ(live[i]->gridSlot, TriggerGrid<Item>::kNoSlot);
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }

    static std::vector<int> Sorted(std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    void ExpectBoxFinds(const Vec3& lo, const Vec3& hi) {
        std::vector<int> expected;
        for (const auto& item : live) {
            if (Meets(*item, lo, hi)) {
                expected.push_back(item->id);
            }
        }
        std::vector<int> found;
        grid.Query(lo, hi, [&](Item& item) { found.push_back(item.id); });
        // Each once: sorted lists compared, duplicates included.
        EXPECT_EQ(Sorted(found), Sorted(expected));
    }

    // Every item the segment crosses must be found, each once; a candidate the segment misses is
    // allowed (the caller tests exactly).
    void ExpectRayFinds(const Vec3& origin, const Vec3& dir, float length) {
        std::vector<int> found;
        grid.QueryRay(origin, dir, length, [&](Item& item) { found.push_back(item.id); });
        std::vector<int> sorted = Sorted(found);
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an item found twice";
        for (const auto& item : live) {
            float enter = 0.0f;
            float exit = length;
            if (TriggerGrid<Item>::Clip(origin, dir, item->lo, item->hi, enter, exit)) {
                EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), item->id))
                    << "item " << item->id << " missed";
            }
        }
    }

    void ExpectQueriesAgree() {
        for (int q = 0; q < 20; ++q) {
            const Vec3 c = Anywhere();
            const Vec3 half(Uniform(0.0f, q % 5 == 0 ? 40.0f : 3.0f));
            ExpectBoxFinds(c - half, c + half);
            Vec3 dir = Anywhere();
            if (math::Magnitude(dir) < 1e-3f) {
                dir = {1, 0, 0};
            }
            dir = math::Normalized(dir);
            ExpectRayFinds(c, dir, q % 4 == 0 ? 1.0e30f : Uniform(0.0f, 20.0f));
        }
        // Along an axis, where the ray's box is flat.
        ExpectRayFinds({-40, 0.5f, 0.5f}, {1, 0, 0}, 80.0f);
    }
};

TEST_F(TriggerGridTest, QueriesFindWhatALookAtEveryItemFinds) {
    for (int i = 0; i < 300; ++i) {
        Add();
    }
    ExpectQueriesAgree();
    grid.FitBounds();
    for (int step = 0; step < 30; ++step) {
        for (std::size_t i = 0; i < live.size(); ++i) {
            Item& item = *live[i];
            // Most drift a little, some across a cell, a few teleport.
            const int kind = static_cast<int>(i + static_cast<std::size_t>(step)) % 10;
            const Vec3 centre = kind == 0 ? Anywhere()
                                          : (item.lo + item.hi) * 0.5f +
                                                Vec3(Uniform(-1, 1), Uniform(-0.2f, 0.2f), Uniform(-1, 1)) *
                                                    (kind == 1 ? 5.0f : 0.5f);
            Place(item, centre);
            grid.Move(item, item.lo, item.hi);
        }
        for (int k = 0; k < 15; ++k) {
            RemoveAt(static_cast<std::size_t>(Uniform(0, static_cast<float>(live.size()) - 0.01f)));
        }
        for (int k = 0; k < 15; ++k) {
            Add();
        }
        if (step % 3 == 0) {
            grid.FitBounds();
        }
        ExpectQueriesAgree();
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(live[i]->gridSlot < grid.Size(), true);
    }
    while (!live.empty()) {
        RemoveAt(live.size() / 2);
    }
    EXPECT_TRUE(grid.Empty());
    ExpectBoxFinds(Vec3(-100), Vec3(100));
}

}  // namespace
}  // namespace engine::test
