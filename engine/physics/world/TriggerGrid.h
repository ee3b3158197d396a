// Small trigger colliders no body carries, kept out of Bullet's broadphase in a uniform grid. In a busy
// level they are most of what moves (bullets, pickups): Bullet re-sorts each into its tree as it moves
// and walks the bigger tree for every query, so their cost grew faster than their number; here each
// move and each query costs the same however many there are.
//
// Each item is filed in the one cell that holds its box's centre; a query reaches out by the largest
// half size of any item filed, so it finds every item whose box meets its own. The cells are an
// open-addressing table holding the first item of each cell; an item links to the next of its cell.
#pragma once

#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

// T has a std::uint32_t gridSlot, kept equal to the item's slot here (kNoSlot when not filed).
template <class T>
class TriggerGrid {
public:
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
    static constexpr float kCell = 4.0f;
    // Only items reaching no further than this from their centre are filed: a query reaches out as
    // far as the furthest-reaching item.
    static constexpr float kMaxReach = kCell / 2;

    bool Empty() const { return items_.empty(); }
    std::size_t Size() const { return items_.size(); }

    void Insert(T& payload, const Vec3& lo, const Vec3& hi) {
        const auto slot = static_cast<std::uint32_t>(items_.size());
        Item& item = items_.emplace_back();
        item.payload = &payload;
        payload.gridSlot = slot;
        SetBox(item, lo, hi);
        item.cell = CellOf(item);
        Link(slot);
    }

    void Move(T& payload, const Vec3& lo, const Vec3& hi) {
        const std::uint32_t slot = payload.gridSlot;
        Item& item = items_[slot];
        SetBox(item, lo, hi);
        const Key cell = CellOf(item);
        if (cell != item.cell) {
            Unlink(slot);
            item.cell = cell;
            Link(slot);
        }
    }

    void Remove(T& payload) {
        const std::uint32_t slot = payload.gridSlot;
        Unlink(slot);
        payload.gridSlot = kNoSlot;
        const auto last = static_cast<std::uint32_t>(items_.size() - 1);
        if (slot != last) {
            // The last item takes the freed slot; its neighbours and its cell follow.
            Item& moved = items_[slot] = items_[last];
            if (moved.prev != kNoSlot) {
                items_[moved.prev].next = slot;
            } else {
                cells_[Find(moved.cell)].head = slot;
            }
            if (moved.next != kNoSlot) {
                items_[moved.next].prev = slot;
            }
            moved.payload->gridSlot = slot;
        }
        items_.pop_back();
    }

    // The box around every item's box, exact again after each call of FitBounds.
    void FitBounds() {
        boundsLo_ = Vec3(kFar);
        boundsHi_ = Vec3(-kFar);
        for (const Item& item : items_) {
            boundsLo_ = glm::min(boundsLo_, item.lo);
            boundsHi_ = glm::max(boundsHi_, item.hi);
        }
    }
    const Vec3& BoundsLo() const { return boundsLo_; }
    const Vec3& BoundsHi() const { return boundsHi_; }

    // f(payload) for every item whose box meets [lo, hi], each once.
    template <class F>
    void Query(const Vec3& lo, const Vec3& hi, F&& f) const {
        if (items_.empty()) {
            return;
        }
        const Vec3 qlo = glm::max(lo, boundsLo_);
        const Vec3 qhi = glm::min(hi, boundsHi_);
        if (qlo.x > qhi.x || qlo.y > qhi.y || qlo.z > qhi.z) {
            return;
        }
        const Key from = CellOf(qlo - Vec3(reach_));
        const Key to = CellOf(qhi + Vec3(reach_));
        const double cellCount = (static_cast<double>(to.x) - from.x + 1) *
                                 (static_cast<double>(to.y) - from.y + 1) *
                                 (static_cast<double>(to.z) - from.z + 1);
        if (cellCount > static_cast<double>(items_.size())) {
            // A query bigger than the crowd: a look at each item costs less than at each cell.
            for (const Item& item : items_) {
                if (Meets(item, qlo, qhi)) {
                    f(*item.payload);
                }
            }
            return;
        }
        VisitCells(
            from, to, Key{0, 0, 0}, Key{-1, -1, -1}, [&](const Item& item) { return Meets(item, qlo, qhi); },
            f);
    }

    // f(payload) for every item whose box the segment from origin along the unit direction over
    // [0, length] may cross, each once; its exact test is the caller's.
    template <class F>
    void QueryRay(const Vec3& origin, const Vec3& dir, float length, F&& f) const {
        if (items_.empty()) {
            return;
        }
        float enter = 0.0f;
        float exit = length;
        if (!Clip(origin, dir, boundsLo_, boundsHi_, enter, exit)) {
            return;
        }
        const int pieces = static_cast<int>(std::min(1.0e6f, std::ceil((exit - enter) / kCell)));
        auto crosses = [&](const Item& item) {
            float a = enter;
            float b = exit;
            return Clip(origin, dir, item.lo, item.hi, a, b);
        };
        if (static_cast<std::size_t>(pieces) * 8 > items_.size()) {
            for (const Item& item : items_) {
                if (crosses(item)) {
                    f(*item.payload);
                }
            }
            return;
        }
        // Piece by piece, each a cell long; a cell the last piece visited is not visited again (the
        // pieces' cell ranges only move one way on each axis), and each item is tested against the
        // whole ray.
        Key lastFrom{0, 0, 0};
        Key lastTo{-1, -1, -1};
        for (int i = 0; i < pieces; ++i) {
            const float t0 = enter + static_cast<float>(i) * kCell;
            const float t1 = std::min(exit, t0 + kCell);
            const Vec3 a = origin + dir * t0;
            const Vec3 b = origin + dir * t1;
            const Vec3 lo = glm::min(a, b);
            const Vec3 hi = glm::max(a, b);
            const Key from = CellOf(lo - Vec3(reach_));
            const Key to = CellOf(hi + Vec3(reach_));
            VisitCells(from, to, lastFrom, lastTo, crosses, f);
            lastFrom = from;
            lastTo = to;
        }
    }

    // Whether the ray over [enter, exit] meets the box; narrows the two to the part inside it.
    static bool Clip(const Vec3& origin, const Vec3& dir, const Vec3& lo, const Vec3& hi, float& enter,
                     float& exit) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(dir[i]) < 1e-12f) {
                if (origin[i] < lo[i] || origin[i] > hi[i]) {
                    return false;
                }
                continue;
            }
            float t1 = (lo[i] - origin[i]) / dir[i];
            float t2 = (hi[i] - origin[i]) / dir[i];
            if (t1 > t2) {
                std::swap(t1, t2);
            }
            enter = std::max(enter, t1);
            exit = std::min(exit, t2);
        }
        return enter <= exit;
    }

private:
    static constexpr float kFar = 3.0e38f;
    // Cells far from the origin share the outermost ones.
    static constexpr float kCellLimit = 1 << 28;

    struct Key {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t z = 0;
        bool operator==(const Key&) const = default;
    };
    struct Item {
        Vec3 lo{0, 0, 0};
        Vec3 hi{0, 0, 0};
        T* payload = nullptr;
        Key cell;
        std::uint32_t prev = kNoSlot;  // the item before and after it in its cell
        std::uint32_t next = kNoSlot;
    };
    struct Cell {
        Key key;
        std::uint32_t head = kNoSlot;  // kNoSlot: a free place in the table
    };

    static std::int32_t CellCoord(float v) {
        float c = std::floor(v * (1.0f / kCell));
        if (!(c > -kCellLimit)) {
            c = -kCellLimit;  // NaN too
        } else if (c > kCellLimit) {
            c = kCellLimit;
        }
        return static_cast<std::int32_t>(c);
    }
    static Key CellOf(const Vec3& p) { return {CellCoord(p.x), CellCoord(p.y), CellCoord(p.z)}; }
    static Key CellOf(const Item& item) { return CellOf((item.lo + item.hi) * 0.5f); }
    static bool Meets(const Item& item, const Vec3& lo, const Vec3& hi) {
        return item.lo.x <= hi.x && item.hi.x >= lo.x && item.lo.y <= hi.y && item.hi.y >= lo.y &&
               item.lo.z <= hi.z && item.hi.z >= lo.z;
    }
    static bool Inside(const Key& c, const Key& from, const Key& to) {
        return c.x >= from.x && c.x <= to.x && c.y >= from.y && c.y <= to.y && c.z >= from.z && c.z <= to.z;
    }
    std::size_t Home(const Key& k) const {
        std::uint64_t h = static_cast<std::uint32_t>(k.x) * 0x9E3779B1u;
        h ^= static_cast<std::uint32_t>(k.y) * 0x85EBCA77u;
        h ^= static_cast<std::uint32_t>(k.z) * 0xC2B2AE3Du;
        h ^= h >> 15;
        return static_cast<std::size_t>(h) & (cells_.size() - 1);
    }
    // The table's place of the cell, or of the free place where it would go.
    std::size_t Find(const Key& k) const {
        std::size_t i = Home(k);
        while (cells_[i].head != kNoSlot && !(cells_[i].key == k)) {
            i = (i + 1) & (cells_.size() - 1);
        }
        return i;
    }

    void SetBox(Item& item, const Vec3& lo, const Vec3& hi) {
        item.lo = lo;
        item.hi = hi;
        boundsLo_ = glm::min(boundsLo_, lo);
        boundsHi_ = glm::max(boundsHi_, hi);
        const Vec3 half = (hi - lo) * 0.5f;
        reach_ = std::max({reach_, half.x, half.y, half.z});
    }

    void Link(std::uint32_t slot) {
        if ((used_ + 1) * 2 > cells_.size()) {
            Grow();
        }
        Item& item = items_[slot];
        const std::size_t at = Find(item.cell);
        Cell& cell = cells_[at];
        if (cell.head == kNoSlot) {
            cell.key = item.cell;
            ++used_;
        } else {
            items_[cell.head].prev = slot;
        }
        item.prev = kNoSlot;
        item.next = cell.head;
        cell.head = slot;
    }

    void Unlink(std::uint32_t slot) {
        Item& item = items_[slot];
        if (item.next != kNoSlot) {
            items_[item.next].prev = item.prev;
        }
        if (item.prev != kNoSlot) {
            items_[item.prev].next = item.next;
        } else {
            const std::size_t at = Find(item.cell);
            cells_[at].head = item.next;
            if (item.next == kNoSlot) {
                Erase(at);
            }
        }
        item.prev = kNoSlot;
        item.next = kNoSlot;
    }

    // Frees the table's place at i, moving back the cells behind it that would no longer be found.
    void Erase(std::size_t i) {
        const std::size_t mask = cells_.size() - 1;
        cells_[i].head = kNoSlot;
        --used_;
        for (std::size_t j = (i + 1) & mask; cells_[j].head != kNoSlot; j = (j + 1) & mask) {
            const std::size_t home = Home(cells_[j].key);
            const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!stays) {
                cells_[i] = cells_[j];
                cells_[j].head = kNoSlot;
                i = j;
            }
        }
    }

    // To a quarter full: a crowd spreading over more cells than at its start grows the table seldom.
    void Grow() {
        std::vector<Cell> old;
        old.swap(cells_);
        std::size_t size = 64;
        while (size < (used_ + 1) * 4) {
            size *= 2;
        }
        cells_.assign(size, Cell{});
        for (const Cell& c : old) {
            if (c.head != kNoSlot) {
                cells_[Find(c.key)] = c;
            }
        }
    }

    // The cells in [from, to] outside [skipFrom, skipTo], and their items that pass the test.
    template <class Test, class F>
    void VisitCells(const Key& from, const Key& to, const Key& skipFrom, const Key& skipTo, const Test& test,
                    F& f) const {
        for (std::int32_t x = from.x; x <= to.x; ++x) {
            for (std::int32_t y = from.y; y <= to.y; ++y) {
                for (std::int32_t z = from.z; z <= to.z; ++z) {
                    const Key k{x, y, z};
                    if (Inside(k, skipFrom, skipTo)) {
                        continue;
                    }
                    for (std::uint32_t s = cells_[Find(k)].head; s != kNoSlot; s = items_[s].next) {
                        const Item& item = items_[s];
                        if (test(item)) {
                            f(*item.payload);
                        }
                    }
                }
            }
        }
    }

    std::vector<Item> items_;
    std::vector<Cell> cells_;
    std::size_t used_ = 0;  // cells with items
    float reach_ = 0.0f;    // the largest half size of any item filed so far
    Vec3 boundsLo_{kFar, kFar, kFar};
    Vec3 boundsHi_{-kFar, -kFar, -kFar};
};

}  // namespace engine
