#pragma once

#include <cstdint>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Platform {

// The walls near an agent: the polygons round it and their nearest wall segments,
// segment for segment what Detour's dtLocalBoundary holds. The segments of each
// polygon are kept in a shared table while the mesh revision stands, so that
// agents crossing the same ground do not ask the mesh for them again. (Polygon
// references are Detour's dtPolyRef; this header keeps Detour out of the game's.)
class NavBoundary {
public:
    static constexpr int kMaxSegments = 8;
    static constexpr int kMaxPolys = 16;
    static constexpr int kMaxSegmentsPerPoly = 6 * 3; // Detour's most vertices a polygon, thrice

    // Wall segments by polygon and whether two polygons overlap, shared by the
    // agents of a crowd.
    class Walls {
    public:
        explicit Walls(int slots);
        // What dtNavMeshQuery::getPolyWallSegments gives for ref at this revision.
        int Get(uint32_t ref, uint64_t revision, const dtNavMeshQuery& query, const dtQueryFilter& filter,
                const float*& segments);
        // What dtOverlapPolyPoly2D gives for the two polygons (in this order) at this
        // revision. Both must be valid.
        bool Overlap(uint32_t a, uint32_t b, uint64_t revision, const dtNavMesh& nav);

    private:
        struct Slot {
            uint32_t ref = 0;
            uint64_t revision = 0;
            int count = 0;
            float segments[kMaxSegmentsPerPoly * 6] = {};
        };
        struct Pair {
            uint32_t a = 0;
            uint32_t b = 0;
            uint64_t revision = 0;
            bool overlap = false;
        };
        std::vector<Slot> slots_;
        std::vector<Pair> pairs_;
    };

    NavBoundary() { Reset(); }

    void Reset();
    void Update(uint32_t ref, const float* pos, float range, const dtNavMeshQuery& query, const dtQueryFilter& filter,
                uint64_t revision, Walls& walls);
    // Whether all its polygons still pass the filter.
    bool IsValid(const dtNavMeshQuery& query, const dtQueryFilter& filter) const;

    const float* Center() const { return center_; }
    int SegmentCount() const { return segmentCount_; }
    const float* Segment(int i) const { return segments_[i].s; }
    // The polygons round it, in the order they were found.
    int PolyCount() const { return polyCount_; }
    uint32_t Poly(int i) const { return polys_[i]; }

private:
    struct Seg {
        float s[6];
        float d;
    };

    void Add(float dist, const float* s);
    // The polygons round ref within range, as dtNavMeshQuery::findLocalNeighbourhood
    // finds them, into polys_.
    void FindPolys(uint32_t ref, const float* pos, float range, const dtNavMeshQuery& query,
                   const dtQueryFilter& filter, uint64_t revision, Walls& walls);

    float center_[3];
    Seg segments_[kMaxSegments];
    int segmentCount_ = 0;
    uint32_t polys_[kMaxPolys];
    int polyCount_ = 0;
};

} // namespace Platform
