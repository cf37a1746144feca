/*
 * Keeps entries listed in hashed grid cells so that queries look only at nearby ones. Bin works
 * out an entry's cell range and lists it there or among the oversized; Unbin undoes exactly that,
 * and Update runs the pair only when the range changes. The occupied box grows in Bin but is
 * merely marked stale in Unbin, and is recomputed before a ray needs it. Stamps shared by all
 * queries keep an entry from being visited twice.
 */
#include "Platform/Physics/GridBroadPhase.h"

namespace Platform {

GridBroadPhase::GridBroadPhase(float cellSize) : cellSize_(cellSize), inverseCell_(1.0f / cellSize) {}

void GridBroadPhase::SetCellSize(float size) {
    cellSize_ = size;
    inverseCell_ = 1.0f / size;
    // Cell indices held by entries are void from here, so Bin rebuilds everything from the stored
    // bounds.
    cells_.clear();
    slots_.clear();
    oversized_.clear();
    anyCell_ = false;
    for (uint32_t id = 0; id < entries_.size(); ++id)
        if (entries_[id].live) Bin(id);
}

void GridBroadPhase::Insert(uint32_t id, const Aabb& bounds) {
    if (id >= entries_.size()) {
        entries_.resize(id + 1);
        // Queries index stamps_ by entry id without a check, so both arrays must grow together.
        stamps_.resize(id + 1, 0);
    }
    Entry& e = entries_[id];
    // Binning a live id again would list it twice and count it twice.
    if (e.live) {
        Update(id, bounds);
        return;
    }
    e.live = true;
    e.oversized = false;
    e.bounds = bounds;
    ++count_;
    Bin(id);
}

void GridBroadPhase::Update(uint32_t id, const Aabb& bounds) {
    if (!Contains(id)) {
        Insert(id, bounds);
        return;
    }
    Entry& e = entries_[id];
    e.bounds = bounds;
    // Most moves keep every side in the cell it was in; the oversized keep no range.
    if (!e.oversized && InRange(e, bounds)) return;
    const Range r = RangeOf(bounds);
    const bool oversized = r.CellCount() > kMaxCellsPerEntry;
    // An entry that stays oversized is in no cell, so storing its new bounds was enough.
    if (oversized == e.oversized && (oversized || r == e.range)) return;
    Unbin(id);
    Bin(id);
}

void GridBroadPhase::Remove(uint32_t id) {
    if (!Contains(id)) return;
    Unbin(id);
    entries_[id].live = false;
    if (--count_ == 0) anyCell_ = false;
}

void GridBroadPhase::Clear() {
    // Cells keep their keys and slots, so refilling the same area reuses them.
    for (Cell& c : cells_) c.members.clear();
    for (Entry& e : entries_) {
        e.live = false;
        e.cells.clear();
    }
    oversized_.clear();
    count_ = 0;
    anyCell_ = false;
}

void GridBroadPhase::Bin(uint32_t id) {
    Entry& e = entries_[id];
    e.range = RangeOf(e.bounds);
    for (int i = 0; i < 3; ++i) {
        // Cells 2 to 3 give edges 2, 3, 3, 4: the entry stays put while its low side is in [2, 3)
        // and its high side in [3, 4).
        e.edges[i][0] = float(e.range.lo[i]);
        e.edges[i][1] = float(e.range.lo[i] + 1);
        e.edges[i][2] = float(e.range.hi[i]);
        e.edges[i][3] = float(e.range.hi[i] + 1);
    }
    e.cells.clear();
    // A span of 4 by 4 by 4 cells is 64 and still binned; 5 by 4 by 4 is 80 and goes to the list.
    if (e.range.CellCount() > kMaxCellsPerEntry) {
        e.oversized = true;
        oversized_.push_back(id);
        return;
    }
    e.oversized = false;
    const Range r = e.range;
    for (int z = r.lo.z; z <= r.hi.z; ++z)
        for (int y = r.lo.y; y <= r.hi.y; ++y)
            for (int x = r.lo.x; x <= r.hi.x; ++x) {
                const int c = FindOrAddCell(Key(x, y, z));
                cells_[static_cast<size_t>(c)].members.push_back(id);
                // Remembered so that Unbin and QueryEntryCells need no hash lookups.
                e.cells.push_back(c);
            }
    if (!anyCell_) {
        occupied_ = r;
        anyCell_ = true;
    } else {
        occupied_.lo = glm::min(occupied_.lo, r.lo);
        occupied_.hi = glm::max(occupied_.hi, r.hi);
    }
}

void GridBroadPhase::Unbin(uint32_t id) {
    Entry& e = entries_[id];
    if (e.oversized) {
        std::erase(oversized_, id);
        e.oversized = false;
        return;
    }
    const Range r = e.range;
    // Only a range on the edge of the occupied cells can shrink them.
    if (glm::any(glm::equal(r.lo, occupied_.lo)) || glm::any(glm::equal(r.hi, occupied_.hi))) occupiedStale_ = true;
    for (int32_t c : e.cells) {
        auto& members = cells_[static_cast<size_t>(c)].members;
        // The last member fills the gap, so removal shifts nothing but does not keep the order
        // within a cell.
        auto it = std::find(members.begin(), members.end(), id);
        if (it == members.end()) continue;
        *it = members.back();
        members.pop_back();
    }
    e.cells.clear();
}

void GridBroadPhase::RefreshOccupied() {
    occupiedStale_ = false;
    anyCell_ = false;
    for (const Entry& e : entries_) {
        if (!e.live || e.oversized) continue;
        if (!anyCell_) {
            occupied_ = e.range;
            anyCell_ = true;
        } else {
            occupied_.lo = glm::min(occupied_.lo, e.range.lo);
            occupied_.hi = glm::max(occupied_.hi, e.range.hi);
        }
    }
}

uint32_t GridBroadPhase::NextStamp() {
    // On wrap-around, old stamps could match new ones and hide entries. Zero is kept to mean not
    // yet visited, so counting restarts at 1.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

int GridBroadPhase::FindOrAddCell(uint64_t key) {
    if (const int c = FindCell(key); c >= 0) return c;
    // Kept under half full so that probes stay short and always end.
    if ((cells_.size() + 1) * 2 > slots_.size()) Rehash(std::max<size_t>(64, slots_.size() * 2));
    const int c = static_cast<int>(cells_.size());
    cells_.push_back(Cell{key, {}});
    // Worked out only after a possible rehash, which changes the slot count and so the slot.
    size_t s = SlotOf(key, slots_.size());
    while (slots_[s] >= 0) s = (s + 1) & (slots_.size() - 1);
    slots_[s] = c;
    return c;
}

// slotCount must be a power of two, as the mask stands in for a modulo. Sizes start at 64 and
// double: the 33rd cell brings 128. Cells keep their indices, so the lists held by entries stay
// valid.
void GridBroadPhase::Rehash(size_t slotCount) {
    slots_.assign(slotCount, -1);
    for (size_t c = 0; c < cells_.size(); ++c) {
        size_t s = SlotOf(cells_[c].key, slotCount);
        while (slots_[s] >= 0) s = (s + 1) & (slotCount - 1);
        slots_[s] = static_cast<int32_t>(c);
    }
}

} // namespace Platform
