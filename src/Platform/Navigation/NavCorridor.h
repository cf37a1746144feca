#pragma once

#include <cstdint>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtPathCorridor;
class dtQueryFilter;

namespace Platform {

// Moves a corridor's position as dtPathCorridor::movePosition does, bit for bit,
// but without a search while the new position is over the corridor's first
// polygon (the new position is the answer then), and without working out a
// height over polygons that are flat. Anything else is left to Detour.
class NavCorridorMove {
public:
    explicit NavCorridorMove(int slots);

    // What dtPathCorridor::movePosition does to corridor and returns. *inside, if
    // asked, tells whether the new position was found inside the first polygon by
    // Detour's point-in-polygon test (so it stays there, and the polygon is valid).
    bool Move(dtPathCorridor& corridor, const float* npos, dtNavMeshQuery* query, const dtQueryFilter* filter,
              uint64_t revision, bool* inside = nullptr);

    // The height all of ref's detail triangles have at this revision, or false when
    // they are not all at one height.
    bool FlatHeight(uint32_t ref, uint64_t revision, const dtNavMesh& nav, float& height);

private:
    // Flatness by polygon, the latest asked taking a slot over.
    struct Slot {
        uint32_t ref = 0;
        uint64_t revision = 0;
        bool flat = false;
        float height = 0.0f;
    };
    std::vector<Slot> slots_;
};

} // namespace Platform
