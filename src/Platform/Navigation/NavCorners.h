#pragma once

#include <DetourNavMesh.h>

class dtNavMeshQuery;

namespace Platform {

// The next corners of a path corridor: what Detour's dtPathCorridor::findCorners
// finds, bit for bit (its straight path, with points nearer than 1 cm to the
// start dropped and nothing kept past an off-mesh link). The corridor's start and
// end are clamped to their polygons as Detour clamps them, but a point inside its
// polygon, as a corridor's nearly always is, is known to stay as it is after a
// point-in-polygon test alone, without the distance to every edge.
class NavCorners {
public:
    // startInside: the caller has found pos inside path[0], a valid polygon, by that
    // same test (Detour's dtPointInPolygon), so the start needs no clamp at all.
    static int Find(const dtNavMeshQuery& query, const float* pos, const float* target, const dtPolyRef* path,
                    int pathCount, float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners,
                    bool startInside = false);
};

} // namespace Platform
