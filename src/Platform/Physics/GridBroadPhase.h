#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Physics/Aabb.h"

namespace Platform {

// Uniform grid over all of space: cells are found by hashing their integer
// coordinates, so the world needs no fixed extent. An entry is listed in every
// cell its box touches and moved only when that set of cells changes; entries
// spanning too many cells (ground planes) sit in a short list checked always.
// Cells, once made, keep their storage, so steady motion allocates nothing.
class GridBroadPhase {
public:
    explicit GridBroadPhase(float cellSize = 4.0f);

    float CellSize() const { return cellSize_; }
    // Re-bins every entry. The caller checks that size is finite and positive.
    void SetCellSize(float size);

    // Entries are named by the caller's dense ids.
    void Insert(uint32_t id, const Aabb& bounds);
    void Update(uint32_t id, const Aabb& bounds);
    void Remove(uint32_t id);
    bool Contains(uint32_t id) const { return id < entries_.size() && entries_[id].live; }
    size_t Count() const { return count_; }
    void Clear();

    // Calls visit(id) once for each entry that may overlap box.
    template <class F>
    void Query(const Aabb& box, F&& visit);
    // Query in parts, for a caller that screens entries itself: the entries
    // visited always, and the members of the cells entry id is listed in (the
    // cells its own box gives, found without rounding or lookups), each once.
    // An oversized entry has no cells, nor has an id not held: false, and nothing visited.
    const std::vector<uint32_t>& Oversized() const { return oversized_; }
    template <class F>
    bool QueryEntryCells(uint32_t id, F&& visit);
    // Walks the cells the ray crosses, nearest first, calling visit(id, limit)
    // once per entry met; visit may lower limit (a nearer hit) and the walk stops
    // once the cells left lie beyond it. direction need not be normalised, but
    // distances are in its units.
    template <class F>
    void Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, F&& visit);

private:
    struct Range {
        glm::ivec3 lo{0}, hi{0};
        bool operator==(const Range&) const = default;
        int64_t CellCount() const {
            return int64_t(hi.x - lo.x + 1) * int64_t(hi.y - lo.y + 1) * int64_t(hi.z - lo.z + 1);
        }
    };
    struct Entry {
        Aabb bounds;
        Range range;
        // Per axis: range.lo, range.lo + 1, range.hi, range.hi + 1, as floats, for InRange.
        float edges[3][4] = {};
        bool live = false;
        bool oversized = false;
        std::vector<int32_t> cells; // indices into cells_ of range, in visiting order
    };
    struct Cell {
        uint64_t key = 0;
        std::vector<uint32_t> members;
    };

    // Cells beyond this many per entry make it oversized.
    static constexpr int64_t kMaxCellsPerEntry = 64;
    // Cell coordinates are clamped to 21 bits each.
    static constexpr int kCoordLimit = (1 << 20) - 1;

    // floor(v / cell) clamped; by truncation, as std::floor takes a long way round
    // without SSE4.1.
    int CellCoord(float v) const {
        const float x = v * inverseCell_;
        if (!(x > float(-kCoordLimit))) return -kCoordLimit;
        if (!(x < float(kCoordLimit))) return kCoordLimit;
        const int i = static_cast<int>(x);
        return x < static_cast<float>(i) ? i - 1 : i;
    }
    Range RangeOf(const Aabb& box) const {
        return Range{glm::ivec3(CellCoord(box.min.x), CellCoord(box.min.y), CellCoord(box.min.z)),
                     glm::ivec3(CellCoord(box.max.x), CellCoord(box.max.y), CellCoord(box.max.z))};
    }
    // RangeOf(box) == e.range, without the rounding: floor(v) == c exactly when
    // c <= v < c + 1, and a clamped side never passes.
    bool InRange(const Entry& e, const Aabb& box) const {
        for (int i = 0; i < 3; ++i) {
            const float lo = box.min[i] * inverseCell_, hi = box.max[i] * inverseCell_;
            const float* edge = e.edges[i];
            if (!(lo >= edge[0] && lo < edge[1] && hi >= edge[2] && hi < edge[3])) return false;
        }
        return true;
    }
    static uint64_t Key(int x, int y, int z) {
        constexpr uint64_t mask = (1u << 21) - 1;
        return (uint64_t(x + (1 << 20)) & mask) | (uint64_t(y + (1 << 20)) & mask) << 21 |
               (uint64_t(z + (1 << 20)) & mask) << 42;
    }
    static size_t SlotOf(uint64_t key, size_t slotCount) {
        // Every bit of the key reaches the low bits kept (a 64-bit finaliser): z sits
        // in the key's top bits, and a plain multiply left it out of small tables, so
        // cells differing only in z shared one long probe run.
        uint64_t h = key;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return static_cast<size_t>(h) & (slotCount - 1);
    }
    // Inline: queries look up a few cells each.
    int FindCell(uint64_t key) const {
        if (slots_.empty()) return -1;
        for (size_t s = SlotOf(key, slots_.size());; s = (s + 1) & (slots_.size() - 1)) {
            const int32_t c = slots_[s];
            if (c < 0) return -1;
            if (cells_[static_cast<size_t>(c)].key == key) return c;
        }
    }
    template <class F>
    void VisitCells(const Range& r, uint32_t stamp, F&& visit);
    int FindOrAddCell(uint64_t key);
    void Rehash(size_t slotCount);
    void Bin(uint32_t id);
    void Unbin(uint32_t id);
    void RefreshOccupied();
    uint32_t NextStamp();

    float cellSize_;
    float inverseCell_;
    std::vector<Entry> entries_;
    // Apart from the entries: the visit check touches only these.
    std::vector<uint32_t> stamps_;
    std::vector<Cell> cells_;
    std::vector<int32_t> slots_; // open addressing: index into cells_, or -1
    std::vector<uint32_t> oversized_;
    size_t count_ = 0;
    uint32_t stamp_ = 0;
    // The cells holding entries, to clip rays by; shrunk lazily after removals.
    bool anyCell_ = false;
    bool occupiedStale_ = false;
    Range occupied_;
};

template <class F>
void GridBroadPhase::Query(const Aabb& box, F&& visit) {
    const uint32_t stamp = NextStamp();
    for (uint32_t id : oversized_) {
        stamps_[id] = stamp;
        visit(id);
    }
    const Range r = RangeOf(box);
    // A query wider than the entries are many is cheaper as a plain scan.
    if (r.CellCount() > static_cast<int64_t>(count_) + kMaxCellsPerEntry) {
        for (uint32_t id = 0; id < entries_.size(); ++id) {
            if (!entries_[id].live || stamps_[id] == stamp) continue;
            stamps_[id] = stamp;
            visit(id);
        }
        return;
    }
    VisitCells(r, stamp, visit);
}

template <class F>
bool GridBroadPhase::QueryEntryCells(uint32_t id, F&& visit) {
    if (!Contains(id) || entries_[id].oversized) return false;
    const uint32_t stamp = NextStamp();
    for (int32_t c : entries_[id].cells)
        for (uint32_t member : cells_[static_cast<size_t>(c)].members) {
            if (stamps_[member] == stamp) continue;
            stamps_[member] = stamp;
            visit(member);
        }
    return true;
}

template <class F>
void GridBroadPhase::VisitCells(const Range& r, uint32_t stamp, F&& visit) {
    for (int z = r.lo.z; z <= r.hi.z; ++z)
        for (int y = r.lo.y; y <= r.hi.y; ++y)
            for (int x = r.lo.x; x <= r.hi.x; ++x) {
                const int c = FindCell(Key(x, y, z));
                if (c < 0) continue;
                for (uint32_t id : cells_[static_cast<size_t>(c)].members) {
                    if (stamps_[id] == stamp) continue;
                    stamps_[id] = stamp;
                    visit(id);
                }
            }
}

template <class F>
void GridBroadPhase::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, F&& visit) {
    const uint32_t stamp = NextStamp();
    float limit = maxDistance;
    for (uint32_t id : oversized_) {
        stamps_[id] = stamp;
        visit(id, limit);
    }
    if (occupiedStale_) RefreshOccupied();
    if (!anyCell_) return;
    const Aabb area{glm::vec3(occupied_.lo) * cellSize_, glm::vec3(occupied_.hi + 1) * cellSize_};
    glm::vec3 inv;
    for (int i = 0; i < 3; ++i)
        inv[i] = direction[i] != 0 ? 1.0f / direction[i] : std::numeric_limits<float>::infinity();
    float tStart = 0, tEnd = limit;
    if (!area.ClipRay(origin, inv, tStart, tEnd)) return;

    const glm::vec3 start = origin + direction * tStart;
    glm::ivec3 cell, step;
    glm::vec3 tNext, tDelta;
    for (int i = 0; i < 3; ++i) {
        cell[i] = std::clamp(CellCoord(start[i]), occupied_.lo[i], occupied_.hi[i]);
        step[i] = direction[i] > 0 ? 1 : (direction[i] < 0 ? -1 : 0);
        if (step[i] == 0) {
            tNext[i] = tDelta[i] = std::numeric_limits<float>::infinity();
        } else {
            const float boundary = float(cell[i] + (step[i] > 0 ? 1 : 0)) * cellSize_;
            tNext[i] = (boundary - origin[i]) * inv[i];
            tDelta[i] = cellSize_ * std::abs(inv[i]);
        }
    }
    // Bounded by the cells of the clipped area, in case rounding stalls the walk.
    int64_t budget = int64_t(occupied_.hi.x - occupied_.lo.x) + (occupied_.hi.y - occupied_.lo.y) +
                     (occupied_.hi.z - occupied_.lo.z) + 3;
    while (budget-- > 0) {
        const int c = FindCell(Key(cell.x, cell.y, cell.z));
        if (c >= 0) {
            // By index: visiting does not change the grid, but keep no reference across it.
            const size_t n = cells_[static_cast<size_t>(c)].members.size();
            for (size_t k = 0; k < n; ++k) {
                const uint32_t id = cells_[static_cast<size_t>(c)].members[k];
                if (stamps_[id] == stamp) continue;
                stamps_[id] = stamp;
                visit(id, limit);
            }
        }
        int axis = 0;
        if (tNext.y < tNext[axis]) axis = 1;
        if (tNext.z < tNext[axis]) axis = 2;
        if (tNext[axis] > limit || tNext[axis] > tEnd) break;
        cell[axis] += step[axis];
        if (cell[axis] < occupied_.lo[axis] || cell[axis] > occupied_.hi[axis]) break;
        tNext[axis] += tDelta[axis];
    }
}

} // namespace Platform
