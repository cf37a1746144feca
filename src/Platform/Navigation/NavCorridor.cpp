#include "Platform/Navigation/NavCorridor.h"

#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "Platform/Navigation/NavPortal.h"

namespace Platform {

namespace {

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

} // namespace

NavCorridorMove::NavCorridorMove(int slots) : slots_(static_cast<size_t>(slots > 0 ? slots : 1)) {}

// Over a polygon whose detail triangles all lie at one height h, Detour's height
// is h wherever the point is over the polygon: a triangle it is over gives
// h + (0 u + 0 v) / d, and the edge it falls back to lerps h and h. Only -0 could
// come out as +0, so it does not count as flat.
bool NavCorridorMove::FlatHeight(dtPolyRef ref, uint64_t revision, const dtNavMesh& nav, float& height) {
    Slot& slot = slots_[static_cast<size_t>((ref * 2654435761u) >> 7) % slots_.size()];
    if (slot.ref != ref || slot.revision != revision) {
        slot.ref = ref;
        slot.revision = revision;
        slot.flat = false;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusSucceed(nav.getTileAndPolyByRef(ref, &tile, &poly)) &&
            poly->getType() == DT_POLYTYPE_GROUND && tile->detailMeshes && poly->vertCount > 0) {
            const dtPolyDetail& pd = tile->detailMeshes[poly - tile->polys];
            const float h = tile->verts[poly->verts[0] * 3 + 1];
            bool flat = pd.triCount > 0 && std::isfinite(h) && !(h == 0.0f && std::signbit(h));
            for (int i = 0; i < poly->vertCount && flat; ++i)
                flat = Bits(tile->verts[poly->verts[i] * 3 + 1]) == Bits(h);
            for (int j = 0; j < pd.triCount && flat; ++j) {
                const unsigned char* t = &tile->detailTris[(pd.triBase + j) * 4];
                for (int k = 0; k < 3 && flat; ++k) {
                    const float* v = t[k] < poly->vertCount
                                         ? &tile->verts[poly->verts[t[k]] * 3]
                                         : &tile->detailVerts[(pd.vertBase + (t[k] - poly->vertCount)) * 3];
                    flat = Bits(v[1]) == Bits(h);
                }
            }
            slot.flat = flat;
            slot.height = h;
        }
    }
    height = slot.height;
    return slot.flat;
}

bool NavCorridorMove::Move(dtPathCorridor& corridor, const float* npos, dtNavMeshQuery* query,
                           const dtQueryFilter* filter, uint64_t revision, bool* inside) {
    if (inside) *inside = false;
    const dtNavMesh* nav = query ? query->getAttachedNavMesh() : nullptr;
    const int npath = corridor.getPathCount();
    const dtPolyRef* path = corridor.getPath();
    const float* pos = corridor.getPos();
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!nav || !filter || npath <= 0 || !dtVisfinite(pos) || !dtVisfinite(npos) ||
        dtStatusFailed(nav->getTileAndPolyByRef(path[0], &tile, &poly)))
        return corridor.movePosition(npos, query, filter);
    const dtPolyRef start = path[0];
    if (poly->getType() != DT_POLYTYPE_GROUND) return corridor.movePosition(npos, query, filter);
    // Detour's surface move stops at once with the new position when it is over the
    // first polygon, having visited that polygon alone.
    if (!NavDetail::PointInPoly(tile, poly, npos)) return corridor.movePosition(npos, query, filter);
    // Merging that visit leaves the path as it is unless the polygon comes again
    // further on.
    for (int i = 1; i < npath; ++i)
        if (path[i] == start) return corridor.movePosition(npos, query, filter);

    float result[3];
    dtVcopy(result, npos);
    float h = pos[1];
    if (!FlatHeight(start, revision, *nav, h)) {
        h = pos[1];
        query->getPolyHeight(start, result, &h);
    }
    result[1] = h;
    // The test reads x and z alone, which the new height leaves as they were.
    if (inside) *inside = true;

    // Detour has no way to set the position alone; its path and target stay as
    // they are.
    dtVcopy(const_cast<float*>(corridor.getPos()), result);
    return true;
}

} // namespace Platform
