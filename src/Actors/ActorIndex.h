#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Transform.h"

namespace Vorad::Actors {

class Actor;

// A uniform grid over the ground plane of the live actors, serving the target
// queries with the answers a walk of the whole registry would give: exact
// distances from current positions, sorted by distance, equal distances in
// registry order. It rebuilds itself before a query whenever an actor was
// added, removed, moved or given a team since the last build, which in a running round is
// once a frame, after the crowd has moved everyone. Storage is kept between
// builds, so steady-state queries allocate nothing.
class ActorIndex {
public:
    static ActorIndex& Instance() { return instance; }

    // The registry changed (an actor came, went or changed team).
    static void MarkDirty() { Instance().dirty = true; }

    // Which teams a query can accept, as a set of team bits: cells holding none
    // of them are passed over unread. Every team out of bit range shares the top bit.
    static constexpr uint32_t kAnyTeam = ~0u;
    static uint32_t TeamBit(int team) { return team >= 0 && team < 31 ? 1u << team : 1u << 31; }
    // The teams an actor of this team can fight: neither its own nor the neutral one.
    static uint32_t EnemiesOf(int team) {
        return TeamBit(team) == 1u << 31 ? ~TeamBit(0) : ~(TeamBit(team) | TeamBit(0));
    }

    // Off: every query walks the registry (benchmarks compare the two).
    static void SetEnabled(bool value) { Instance().enabled = value; }
    static bool Enabled() { return Instance().enabled; }

    // Actors passing accept with distance < range from point, sorted. accept
    // must refuse every actor whose team is not among teams.
    template <class F>
    void InRange(const glm::vec3& point, float range, F&& accept, std::vector<Actor*>& out, uint32_t teams = kAnyTeam) {
        out.clear();
        if (!(range > 0)) return;
        Gather(point, range, accept, teams, hits);
        std::sort(hits.begin(), hits.end(), Before);
        for (const Hit& h : hits) out.push_back(h.actor);
    }

    // The first of InRange's list that also passes check, or none; check runs on
    // that list's actors in its order up to the answer, without sorting it all.
    template <class F, class C>
    Actor* FirstInRange(const glm::vec3& point, float range, F&& accept, C&& check, uint32_t teams = kAnyTeam) {
        if (!(range > 0)) return nullptr;
        // Its own list: a check that runs queries of its own leaves it alone.
        Gather(point, range, accept, teams, firstHits);
        // Orders are unique, so taking the least each time goes in sorted order.
        while (!firstHits.empty()) {
            size_t best = 0;
            for (size_t i = 1; i < firstHits.size(); ++i)
                if (Before(firstHits[i], firstHits[best])) best = i;
            Actor* actor = firstHits[best].actor;
            firstHits[best] = firstHits.back();
            firstHits.pop_back();
            if (check(actor)) return actor;
        }
        return nullptr;
    }

    // The nearest actor passing accept (registry order on ties), or none; with
    // a limit, none unless it is nearer than the limit, which lets the search
    // stop early. accept must refuse every actor whose team is not among teams.
    template <class F>
    Actor* Closest(const glm::vec3& point, F&& accept, float limit = std::numeric_limits<float>::infinity(),
                   uint32_t teams = kAnyTeam) {
        Refresh();
        Hit best{limit, UINT32_MAX, nullptr};
        const bool limited = limit < std::numeric_limits<float>::infinity();
        auto consider = [&](uint32_t e) {
            const Entry& entry = entries[e];
            if (!accept(entry.actor)) return;
            const float d = glm::distance(point, entry.position);
            if (d < best.distance || (d == best.distance && entry.order < best.order && (best.actor || !limited)))
                best = {d, entry.order, entry.actor};
        };
        if (!enabled || entries.empty()) {
            for (uint32_t e = 0; e < entries.size(); ++e) consider(e);
            return best.actor;
        }
        // Rings of cells around the point's cell, until no unvisited cell can
        // hold anything nearer than the best so far.
        const int cx = CellOf((point.x - originX) / cellSize, width);
        const int cz = CellOf((point.z - originZ) / cellSize, height);
        const int maxRing = std::max(width, height);
        // Entries of the cells x0..x1 of row z, which lie next to each other.
        auto considerRun = [&](int z, int x0, int x1) { ConsiderRow(z, x0, x1, teams, consider); };
        for (int ring = 0; ring <= maxRing; ++ring) {
            if (RingDistance(point, cx, cz, ring) > best.distance) break;
            const int left = cx - ring, right = cx + ring;
            const int runLeft = std::max(left, 0), runRight = std::min(right, width - 1);
            for (int z = std::max(cz - ring, 0); z <= std::min(cz + ring, height - 1); ++z) {
                if (ring == 0 || z == cz - ring || z == cz + ring) {
                    considerRun(z, runLeft, runRight);
                } else {
                    if (left >= 0) considerRun(z, left, left);
                    if (right < width) considerRun(z, right, right);
                }
            }
        }
        return best.actor;
    }

    uint64_t BuildCount() const { return builds; }
    // The widest actor's radius at the last build.
    float MaxRadius() {
        Refresh();
        return maxRadius;
    }

private:
    struct Entry {
        Actor* actor;
        uint32_t order;     // place in the registry at build time
        glm::vec3 position; // any watched move since rebuilds the index
    };
    struct Hit {
        float distance;
        uint32_t order;
        Actor* actor;
    };
    static constexpr int kScanSpan = 48; // wider queries walk everything

    static bool Before(const Hit& a, const Hit& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
    }
    // Fills hits with the actors passing accept with distance < range, unsorted.
    // Calls consider on the entries of cells x0..x1 of row z holding any of teams.
    template <class C>
    void ConsiderRow(int z, int x0, int x1, uint32_t teams, C& consider) const {
        const uint32_t* row = cellStart.data() + z * width;
        if (teams == kAnyTeam) {
            for (uint32_t i = row[x0], end = row[x1 + 1]; i < end; ++i) consider(cellEntries[i]);
            return;
        }
        const uint32_t* held = cellTeams.data() + z * width;
        for (int x = x0; x <= x1; ++x)
            if (held[x] & teams)
                for (uint32_t i = row[x], end = row[x + 1]; i < end; ++i) consider(cellEntries[i]);
    }
    template <class F>
    void Gather(const glm::vec3& point, float range, F& accept, uint32_t teams, std::vector<Hit>& into) {
        Refresh();
        into.clear();
        auto consider = [&](uint32_t e) {
            const Entry& entry = entries[e];
            if (!accept(entry.actor)) return;
            const float d = glm::distance(point, entry.position);
            if (d < range) into.push_back({d, entry.order, entry.actor});
        };
        if (!enabled || !finiteRange(range) || CellSpan(range) > kScanSpan) {
            for (uint32_t e = 0; e < entries.size(); ++e) consider(e);
        } else {
            int x0, z0, x1, z1;
            CellRect(point, range, x0, z0, x1, z1);
            // Cells are stored row by row, so a row's run of cells is one run of entries.
            for (int z = z0; z <= z1; ++z) ConsiderRow(z, x0, x1, teams, consider);
        }
    }

    static bool finiteRange(float r) { return r < std::numeric_limits<float>::max(); }
    // The cell at grid coordinate v of an axis of n cells, clamped to the grid.
    // Truncating stands in for floor: the two differ only below zero, where
    // either clamps to the first cell.
    static int CellOf(float v, int n) { return std::clamp(static_cast<int>(v), 0, n - 1); }
    int CellSpan(float range) const { return static_cast<int>(2 * range / cellSize) + 1; }
    [[gnu::always_inline]] void CellRect(const glm::vec3& p, float range, int& x0, int& z0, int& x1, int& z1) const {
        x0 = CellOf((p.x - range - originX) / cellSize, width);
        x1 = CellOf((p.x + range - originX) / cellSize, width);
        z0 = CellOf((p.z - range - originZ) / cellSize, height);
        z1 = CellOf((p.z + range - originZ) / cellSize, height);
    }
    float RingDistance(const glm::vec3& p, int cx, int cz, int ring) const {
        if (ring == 0) return 0;
        // Nearest any cell of this ring can be: the edge of the block already visited.
        const float left = originX + static_cast<float>(cx - ring + 1) * cellSize;
        const float right = originX + static_cast<float>(cx + ring) * cellSize;
        const float bottom = originZ + static_cast<float>(cz - ring + 1) * cellSize;
        const float top = originZ + static_cast<float>(cz + ring) * cellSize;
        const float d = std::min(std::min(p.x - left, right - p.x), std::min(p.z - bottom, top - p.z));
        return std::max(d, 0.0f);
    }
    void Refresh() {
        if (dirty || builtMoves != Platform::Transform::WatchedMoves()) Build();
    }
    void Build();

    std::vector<Entry> entries;
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> cellEntries;
    std::vector<uint32_t> cellTeams; // team bits of the cell's actors at build time
    std::vector<uint32_t> cellOf;
    std::vector<Hit> hits;
    std::vector<Hit> firstHits;
    float originX = 0, originZ = 0, cellSize = 4;
    float maxRadius = 0;
    int width = 1, height = 1;
    uint64_t builtMoves = UINT64_MAX;
    uint64_t builds = 0;
    bool dirty = true;
    bool enabled = true;

    // Plain static storage: queries pay no guard to reach it.
    static ActorIndex instance;
    static bool RegisterReset();
    static const bool resetRegistered;
};

} // namespace Vorad::Actors
