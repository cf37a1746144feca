#include "Platform/Navigation/NavBoundary.h"

#include <cfloat>
#include <cstring>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

namespace Platform {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t));
static_assert(NavBoundary::kMaxSegmentsPerPoly == DT_VERTS_PER_POLYGON * 3);

NavBoundary::Walls::Walls(int slots) : slots_(static_cast<size_t>(slots > 0 ? slots : 1)) {}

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
    query.findLocalNeighbourhood(ref, pos, range, &filter, polys_, nullptr, &polyCount_, kMaxPolys);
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

bool NavBoundary::IsValid(const dtNavMeshQuery& query, const dtQueryFilter& filter) const {
    if (!polyCount_) return false;
    for (int i = 0; i < polyCount_; ++i)
        if (!query.isValidPolyRef(polys_[i], &filter)) return false;
    return true;
}

} // namespace Platform
