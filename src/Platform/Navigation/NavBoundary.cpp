#include "Platform/Navigation/NavBoundary.h"

#include <cfloat>
#include <cstring>

#include <DetourCommon.h>
#include <DetourMath.h>
#include <DetourNavMeshQuery.h>

#include "Platform/Navigation/NavPortal.h"

namespace Platform {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t));
static_assert(NavBoundary::kMaxSegmentsPerPoly == DT_VERTS_PER_POLYGON * 3);

namespace {

// The search meets at most as many polygons as Detour's small node pool holds; a
// polygon met past that is passed over. Its queue holds this many at a time.
constexpr int kMaxMet = 64;
constexpr int kMaxQueued = 48;
// Links of a polygon looked at together; a polygon with more (rare: many small
// neighbours across tile borders) has the rest walked as they come.
constexpr int kMaxLinks = 16;

// The polygons' overlap on the xz-plane is asked for many times over the same few
// pairs.
constexpr int kPairSlotsPerWallSlot = 4;

// dtQueryFilter::passFilter, which the library keeps to itself.
bool Passes(const dtQueryFilter& filter, const dtPoly* poly) {
    return (poly->flags & filter.getIncludeFlags()) != 0 && (poly->flags & filter.getExcludeFlags()) == 0;
}

void PolyVerts(const dtMeshTile* tile, const dtPoly* poly, float* verts) {
    for (int k = 0; k < poly->vertCount; ++k) dtVcopy(&verts[k * 3], &tile->verts[poly->verts[k] * 3]);
}

} // namespace

NavBoundary::Walls::Walls(int slots)
    : slots_(static_cast<size_t>(slots > 0 ? slots : 1)), pairs_(slots_.size() * kPairSlotsPerWallSlot) {}

bool NavBoundary::Walls::Overlap(dtPolyRef a, dtPolyRef b, uint64_t revision, const dtNavMesh& nav) {
    const uint64_t key = (static_cast<uint64_t>(a) << 32 | b) * 0x9E3779B97F4A7C15ull;
    Pair& pair = pairs_[static_cast<size_t>(key >> 40) % pairs_.size()];
    if (pair.a != a || pair.b != b || pair.revision != revision) {
        const dtMeshTile* tileA = nullptr;
        const dtPoly* polyA = nullptr;
        const dtMeshTile* tileB = nullptr;
        const dtPoly* polyB = nullptr;
        nav.getTileAndPolyByRefUnsafe(a, &tileA, &polyA);
        nav.getTileAndPolyByRefUnsafe(b, &tileB, &polyB);
        float va[DT_VERTS_PER_POLYGON * 3];
        float vb[DT_VERTS_PER_POLYGON * 3];
        PolyVerts(tileA, polyA, va);
        PolyVerts(tileB, polyB, vb);
        pair.a = a;
        pair.b = b;
        pair.revision = revision;
        pair.overlap = dtOverlapPolyPoly2D(va, polyA->vertCount, vb, polyB->vertCount);
    }
    return pair.overlap;
}

int NavBoundary::Walls::Get(dtPolyRef ref, uint64_t revision, const dtNavMeshQuery& query, const dtQueryFilter& filter,
                            const float*& segments) {
    // One slot per polygon number, the latest asked taking it over.
    Slot& slot = slots_[static_cast<size_t>((ref * 2654435761u) >> 7) % slots_.size()];
    if (slot.ref != ref || slot.revision != revision) {
        slot.ref = ref;
        slot.revision = revision;
        slot.count = 0;
        query.getPolyWallSegments(ref, &filter, slot.segments, nullptr, &slot.count, kMaxSegmentsPerPoly);
    }
    segments = slot.segments;
    return slot.count;
}

void NavBoundary::Reset() {
    dtVset(center_, FLT_MAX, FLT_MAX, FLT_MAX);
    polyCount_ = 0;
    segmentCount_ = 0;
}

// Nearest first, at most kMaxSegments, as dtLocalBoundary keeps them.
void NavBoundary::Add(float dist, const float* s) {
    Seg* seg = nullptr;
    if (!segmentCount_) {
        seg = &segments_[0];
    } else if (dist >= segments_[segmentCount_ - 1].d) {
        if (segmentCount_ >= kMaxSegments) return;
        seg = &segments_[segmentCount_];
    } else {
        int i;
        for (i = 0; i < segmentCount_; ++i)
            if (dist <= segments_[i].d) break;
        const int tgt = i + 1;
        const int n = dtMin(segmentCount_ - i, kMaxSegments - tgt);
        if (n > 0) std::memmove(&segments_[tgt], &segments_[i], sizeof(Seg) * static_cast<size_t>(n));
        seg = &segments_[i];
    }
    seg->d = dist;
    std::memcpy(seg->s, s, sizeof(float) * 6);
    if (segmentCount_ < kMaxSegments) segmentCount_++;
}

void NavBoundary::Update(dtPolyRef ref, const float* pos, float range, const dtNavMeshQuery& query,
                         const dtQueryFilter& filter, uint64_t revision, Walls& walls) {
    if (!ref) {
        Reset();
        return;
    }
    dtVcopy(center_, pos);
    FindPolys(ref, pos, range, query, filter, revision, walls);
    segmentCount_ = 0;
    for (int j = 0; j < polyCount_; ++j) {
        const float* segs = nullptr;
        const int n = walls.Get(polys_[j], revision, query, filter, segs);
        for (int k = 0; k < n; ++k) {
            const float* s = &segs[k * 6];
            // Too far to matter.
            float t;
            const float distSqr = dtDistancePtSegSqr2D(pos, s, s + 3, t);
            if (distSqr > dtSqr(range)) continue;
            Add(distSqr, s);
        }
    }
}

// Breadth first from ref over the polygons whose shared edge is within range,
// leaving out those that overlap one already taken (another storey) unless they
// are linked to the one they were reached from: step for step Detour's search.
void NavBoundary::FindPolys(dtPolyRef ref, const float* pos, float range, const dtNavMeshQuery& query,
                            const dtQueryFilter& filter, uint64_t revision, Walls& walls) {
    polyCount_ = 0;
    const dtNavMesh* nav = query.getAttachedNavMesh();
    if (!nav || !nav->isValidPolyRef(ref) || !dtVisfinite(pos) || range < 0 || !dtMathIsfinite(range)) return;

    // Every polygon met, and whether it was taken in or turned down for good.
    dtPolyRef met[kMaxMet];
    bool closed[kMaxMet];
    int metCount = 0;
    auto meet = [&](dtPolyRef r) -> int {
        for (int i = 0; i < metCount; ++i)
            if (met[i] == r) return i;
        if (metCount >= kMaxMet) return -1;
        met[metCount] = r;
        closed[metCount] = false;
        return metCount++;
    };
    // Each polygon is queued at most once, when it is first closed.
    dtPolyRef queue[kMaxMet];
    int head = 0;
    int tail = 0;

    closed[meet(ref)] = true;
    queue[tail++] = ref;
    polys_[polyCount_++] = ref;
    const float radiusSqr = dtSqr(range);

    while (head < tail) {
        const dtPolyRef curRef = queue[head++];
        const dtMeshTile* curTile = nullptr;
        const dtPoly* curPoly = nullptr;
        nav->getTileAndPolyByRefUnsafe(curRef, &curTile, &curPoly);
        // What it links to, for the overlap test below.
        dtPolyRef linked[kMaxLinks];
        int linkCount = 0;
        bool allLinks = true;
        for (unsigned int k = curPoly->firstLink; k != DT_NULL_LINK; k = curTile->links[k].next) {
            if (linkCount == kMaxLinks) {
                allLinks = false;
                break;
            }
            linked[linkCount++] = curTile->links[k].ref;
        }
        const auto isLinked = [&](dtPolyRef r) {
            for (int k = 0; k < linkCount; ++k)
                if (linked[k] == r) return true;
            if (allLinks) return false;
            for (unsigned int k = curPoly->firstLink; k != DT_NULL_LINK; k = curTile->links[k].next)
                if (curTile->links[k].ref == r) return true;
            return false;
        };
        for (unsigned int i = curPoly->firstLink; i != DT_NULL_LINK; i = curTile->links[i].next) {
            const dtPolyRef nextRef = curTile->links[i].ref;
            if (!nextRef) continue;
            const int node = meet(nextRef);
            if (node < 0 || closed[node]) continue;
            const dtMeshTile* nextTile = nullptr;
            const dtPoly* nextPoly = nullptr;
            nav->getTileAndPolyByRefUnsafe(nextRef, &nextTile, &nextPoly);
            if (nextPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            if (!Passes(filter, nextPoly)) continue;

            // Not touched by the circle: left for another way in.
            float va[3], vb[3];
            if (!NavDetail::PortalPoints(curRef, curPoly, curTile, nextRef, nextPoly, nextTile, va, vb)) continue;
            float tseg;
            if (dtDistancePtSegSqr2D(pos, va, vb, tseg) > radiusSqr) continue;
            closed[node] = true;

            bool overlap = false;
            for (int j = 0; j < polyCount_ && !overlap; ++j) {
                // Polygons linked to the one reached from do not overlap.
                if (!isLinked(polys_[j])) overlap = walls.Overlap(nextRef, polys_[j], revision, *nav);
            }
            if (overlap) continue;

            if (polyCount_ < kMaxPolys) polys_[polyCount_++] = nextRef;
            if (tail - head < kMaxQueued) queue[tail++] = nextRef;
        }
    }
}

bool NavBoundary::IsValid(const dtNavMeshQuery& query, const dtQueryFilter& filter) const {
    if (!polyCount_) return false;
    for (int i = 0; i < polyCount_; ++i)
        if (!query.isValidPolyRef(polys_[i], &filter)) return false;
    return true;
}

} // namespace Platform
