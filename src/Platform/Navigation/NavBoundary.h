#pragma once

#include <cstdint>
#include <vector>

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

    // Wall segments by polygon, shared by the agents of a crowd.
    class Walls {
    public:
        explicit Walls(int slots);
        // What dtNavMeshQuery::getPolyWallSegments gives for ref at this revision.
        int Get(uint32_t ref, uint64_t revision, const dtNavMeshQuery& query, const dtQueryFilter& filter,
                const float*& segments);

    private:
        struct Slot {
            uint32_t ref = 0;
            uint64_t revision = 0;
            int count = 0;
            float segments[kMaxSegmentsPerPoly * 6] = {};
        };
        std::vector<Slot> slots_;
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

private:
    struct Seg {
        float s[6];
        float d;
    };

    void Add(float dist, const float* s);

    float center_[3];
    Seg segments_[kMaxSegments];
    int segmentCount_ = 0;
    uint32_t polys_[kMaxPolys];
    int polyCount_ = 0;
};

} // namespace Platform
