#pragma once
// For the navigation code's own files only: it pulls in Detour.

#include <DetourCommon.h>
#include <DetourNavMesh.h>

namespace Platform::NavDetail {

// What dtNavMeshQuery::getPortalPoints gives for two polygons next to each other
// (it is private there). Both callers are built without contraction, so it rounds
// as Detour does.
inline bool PortalPoints(dtPolyRef from, const dtPoly* fromPoly, const dtMeshTile* fromTile, dtPolyRef to,
                         const dtPoly* toPoly, const dtMeshTile* toTile, float* left, float* right) {
    const dtLink* link = nullptr;
    for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next) {
        if (fromTile->links[i].ref == to) {
            link = &fromTile->links[i];
            break;
        }
    }
    if (!link) return false;
    // Off-mesh links meet at a point.
    if (fromPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        const float* v = &fromTile->verts[fromPoly->verts[link->edge] * 3];
        dtVcopy(left, v);
        dtVcopy(right, v);
        return true;
    }
    if (toPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        for (unsigned int i = toPoly->firstLink; i != DT_NULL_LINK; i = toTile->links[i].next) {
            if (toTile->links[i].ref == from) {
                const float* v = &toTile->verts[toPoly->verts[toTile->links[i].edge] * 3];
                dtVcopy(left, v);
                dtVcopy(right, v);
                return true;
            }
        }
        return false;
    }
    const int v0 = fromPoly->verts[link->edge];
    const int v1 = fromPoly->verts[(link->edge + 1) % static_cast<int>(fromPoly->vertCount)];
    dtVcopy(left, &fromTile->verts[v0 * 3]);
    dtVcopy(right, &fromTile->verts[v1 * 3]);
    // A link across a tile border is only as wide as both sides share.
    if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
        const float s = 1.0f / 255.0f;
        const float tmin = link->bmin * s;
        const float tmax = link->bmax * s;
        dtVlerp(left, &fromTile->verts[v0 * 3], &fromTile->verts[v1 * 3], tmin);
        dtVlerp(right, &fromTile->verts[v0 * 3], &fromTile->verts[v1 * 3], tmax);
    }
    return true;
}

} // namespace Platform::NavDetail
