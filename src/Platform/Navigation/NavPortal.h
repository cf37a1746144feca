#pragma once
// For the navigation code's own files only: it pulls in Detour. Every file that
// includes it is built without contracted multiply-adds, so it rounds as Detour does.

#include <DetourCommon.h>
#include <DetourNavMesh.h>

namespace Platform::NavDetail {

// dtNavMesh::getTileAndPolyByRef, the same checks in the same order, with the
// mesh's tile array looked up once for many polygons.
class PolyLookup {
public:
    explicit PolyLookup(const dtNavMesh& nav)
        : maxTiles_(nav.getMaxTiles() > 0 ? static_cast<unsigned int>(nav.getMaxTiles()) : 0u),
          tiles_(maxTiles_ ? nav.getTile(0) : nullptr), nav_(nav) {}

    bool Find(dtPolyRef ref, const dtMeshTile*& tile, const dtPoly*& poly) const {
        if (!ref) return false;
        unsigned int salt, it, ip;
        nav_.decodePolyId(ref, salt, it, ip);
        if (it >= maxTiles_) return false;
        const dtMeshTile* t = tiles_ + it;
        if (t->salt != salt || !t->header) return false;
        if (ip >= static_cast<unsigned int>(t->header->polyCount)) return false;
        tile = t;
        poly = &t->polys[ip];
        return true;
    }

private:
    unsigned int maxTiles_;
    const dtMeshTile* tiles_;
    const dtNavMesh& nav_;
};

// What dtPointInPolygon gives for the polygon's own vertices (xz only), read in
// place instead of copied out first.
inline bool PointInPoly(const dtMeshTile* tile, const dtPoly* poly, const float* pt) {
    bool inside = false;
    const int nv = poly->vertCount;
    for (int i = 0, j = nv - 1; i < nv; j = i++) {
        const float* vi = &tile->verts[poly->verts[i] * 3];
        const float* vj = &tile->verts[poly->verts[j] * 3];
        if (((vi[2] > pt[2]) != (vj[2] > pt[2])) &&
            (pt[0] < (vj[0] - vi[0]) * (pt[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
    }
    return inside;
}

// What dtNavMeshQuery::getPortalPoints gives for two polygons next to each other
// (it is private there).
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
