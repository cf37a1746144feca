#include "Platform/Navigation/NavCorners.h"

#include <utility>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include "Platform/Navigation/NavPortal.h"

// Written the way Detour's straight-path search writes it, expression for
// expression, so that the corners round the same way.

namespace Platform {

namespace {

// What dtNavMeshQuery::closestPointOnPolyBoundary gives.
bool Clamp(const dtNavMeshQuery& query, const NavDetail::PolyLookup& lookup, dtPolyRef ref, const float* pos,
           float* closest) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!lookup.Find(ref, tile, poly)) return false;
    if (!dtVisfinite(pos)) return false;
    // The crossing test of dtDistancePtPolyEdgesSqr: inside, the point is its own
    // closest point.
    const bool inside = NavDetail::PointInPoly(tile, poly, pos);
    if (inside) {
        dtVcopy(closest, pos);
        return true;
    }
    return dtStatusSucceed(query.closestPointOnPolyBoundary(ref, pos, closest));
}

// A polygon looked up: the funnel asks for each polygon as the far side of one
// portal and then as the near side of the next.
struct Looked {
    dtPolyRef ref = 0;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;

    bool Find(const NavDetail::PolyLookup& lookup, dtPolyRef r) {
        if (ref == r && r) return true;
        ref = 0;
        if (!lookup.Find(r, tile, poly)) return false;
        ref = r;
        return true;
    }
};

// The portal between two polygons of the path, and the far one's kind.
bool Portal(const NavDetail::PolyLookup& lookup, dtPolyRef from, dtPolyRef to, float* left, float* right, unsigned char& toType,
            Looked& near, Looked& far) {
    // The last far side is this near side when the funnel goes straight on.
    if (far.ref == from && from) std::swap(near, far);
    if (!near.Find(lookup, from)) return false;
    if (!far.Find(lookup, to)) return false;
    const dtMeshTile* fromTile = near.tile;
    const dtPoly* fromPoly = near.poly;
    const dtMeshTile* toTile = far.tile;
    const dtPoly* toPoly = far.poly;
    toType = toPoly->getType();
    return NavDetail::PortalPoints(from, fromPoly, fromTile, to, toPoly, toTile, left, right);
}

struct Output {
    float* verts;
    unsigned char* flags;
    dtPolyRef* polys;
    int max;
    int count = 0;

    // Detour's appendVertex: false once the path is full or has its end.
    bool Append(const float* pos, unsigned char f, dtPolyRef ref) {
        if (count > 0 && dtVequal(&verts[(count - 1) * 3], pos)) {
            // The same point again: it takes the newer flags and polygon.
            flags[count - 1] = f;
            polys[count - 1] = ref;
            return true;
        }
        dtVcopy(&verts[count * 3], pos);
        flags[count] = f;
        polys[count] = ref;
        ++count;
        return count < max && f != DT_STRAIGHTPATH_END;
    }
};

// dtNavMeshQuery::findStraightPath without options: the funnel along the path.
void StraightPath(const dtNavMeshQuery& query, const float* startPos, const float* endPos, const dtPolyRef* path,
                  int pathSize, bool startInside, Output& out) {
    if (!dtVisfinite(startPos) || !dtVisfinite(endPos) || !path || pathSize <= 0 || !path[0] || out.max <= 0) return;
    const NavDetail::PolyLookup lookup(*query.getAttachedNavMesh());
    float closestStartPos[3];
    // Inside, the start is its own clamp (the polygon is valid, and startPos finite).
    if (startInside)
        dtVcopy(closestStartPos, startPos);
    else if (!Clamp(query, lookup, path[0], startPos, closestStartPos))
        return;
    float closestEndPos[3];
    if (!Clamp(query, lookup, path[pathSize - 1], endPos, closestEndPos)) return;
    if (!out.Append(closestStartPos, DT_STRAIGHTPATH_START, path[0])) return;

    if (pathSize > 1) {
        float portalApex[3], portalLeft[3], portalRight[3];
        dtVcopy(portalApex, closestStartPos);
        dtVcopy(portalLeft, portalApex);
        dtVcopy(portalRight, portalApex);
        int apexIndex = 0;
        int leftIndex = 0;
        int rightIndex = 0;
        unsigned char leftPolyType = 0;
        unsigned char rightPolyType = 0;
        dtPolyRef leftPolyRef = path[0];
        dtPolyRef rightPolyRef = path[0];
        Looked near, far;

        for (int i = 0; i < pathSize; ++i) {
            float left[3], right[3];
            unsigned char toType;
            if (i + 1 < pathSize) {
                if (!Portal(lookup, path[i], path[i + 1], left, right, toType, near, far)) {
                    // The next polygon is gone: end on this one.
                    if (!Clamp(query, lookup, path[i], endPos, closestEndPos)) return;
                    out.Append(closestEndPos, 0, path[i]);
                    return;
                }
                // Starting right at the first portal: go on to the next.
                if (i == 0) {
                    float t;
                    if (dtDistancePtSegSqr2D(portalApex, left, right, t) < dtSqr(0.001f)) continue;
                }
            } else {
                dtVcopy(left, closestEndPos);
                dtVcopy(right, closestEndPos);
                toType = DT_POLYTYPE_GROUND;
            }

            // Right side.
            if (dtTriArea2D(portalApex, portalRight, right) <= 0.0f) {
                if (dtVequal(portalApex, portalRight) || dtTriArea2D(portalApex, portalLeft, right) > 0.0f) {
                    dtVcopy(portalRight, right);
                    rightPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                    rightPolyType = toType;
                    rightIndex = i;
                } else {
                    // The right side crossed the left: its corner is the next apex.
                    dtVcopy(portalApex, portalLeft);
                    apexIndex = leftIndex;
                    unsigned char f = 0;
                    if (!leftPolyRef)
                        f = DT_STRAIGHTPATH_END;
                    else if (leftPolyType == DT_POLYTYPE_OFFMESH_CONNECTION)
                        f = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
                    if (!out.Append(portalApex, f, leftPolyRef)) return;
                    dtVcopy(portalLeft, portalApex);
                    dtVcopy(portalRight, portalApex);
                    leftIndex = apexIndex;
                    rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }

            // Left side.
            if (dtTriArea2D(portalApex, portalLeft, left) >= 0.0f) {
                if (dtVequal(portalApex, portalLeft) || dtTriArea2D(portalApex, portalRight, left) < 0.0f) {
                    dtVcopy(portalLeft, left);
                    leftPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                    leftPolyType = toType;
                    leftIndex = i;
                } else {
                    dtVcopy(portalApex, portalRight);
                    apexIndex = rightIndex;
                    unsigned char f = 0;
                    if (!rightPolyRef)
                        f = DT_STRAIGHTPATH_END;
                    else if (rightPolyType == DT_POLYTYPE_OFFMESH_CONNECTION)
                        f = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
                    if (!out.Append(portalApex, f, rightPolyRef)) return;
                    dtVcopy(portalLeft, portalApex);
                    dtVcopy(portalRight, portalApex);
                    leftIndex = apexIndex;
                    rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }
    out.Append(closestEndPos, DT_STRAIGHTPATH_END, 0);
}

} // namespace

int NavCorners::Find(const dtNavMeshQuery& query, const float* pos, const float* target, const dtPolyRef* path,
                     int pathCount, float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners,
                     bool startInside) {
    Output out{verts, flags, polys, maxCorners};
    StraightPath(query, pos, target, path, pathCount, startInside, out);
    int n = out.count;
    // Points right at the start are no corners.
    while (n) {
        if ((flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) || dtVdist2DSqr(&verts[0], pos) > dtSqr(0.01f)) break;
        --n;
        // A few corners: moved up one by one rather than by the library's copy.
        for (int i = 0; i < n; ++i) {
            flags[i] = flags[i + 1];
            polys[i] = polys[i + 1];
            dtVcopy(&verts[i * 3], &verts[(i + 1) * 3]);
        }
    }
    // Nothing past an off-mesh link.
    for (int i = 0; i < n; ++i) {
        if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
            n = i + 1;
            break;
        }
    }
    return n;
}

} // namespace Platform
