#include "Platform/Navigation/NavCrowd.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <glm/gtc/quaternion.hpp>

#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Navigation/NavBoundary.h"
#include "Platform/Navigation/NavCorners.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Transform.h"

namespace Platform {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t));

namespace {

constexpr int kMaxCorners = 4;
constexpr int kMaxNeighbours = 6;
constexpr int kMaxObstacleCircles = 4;
constexpr int kMaxSegments = NavBoundary::kMaxSegments;
constexpr int kPathPolys = 256;
constexpr int kCheckLookAhead = 10;
constexpr float kTopologyInterval = 0.5f;
constexpr float kPartialReplanInterval = 1.0f;
constexpr float kQueryRangeFactor = 10.0f;        // neighbours within radius × this
constexpr float kOptimizationRangeFactor = 30.0f; // shortcuts within radius × this
constexpr float kArriveDistance = 0.01f;
constexpr float kCollisionResolve = 0.7f;
constexpr int kCollisionIterations = 4;
constexpr float kExternalMove = 1e-3f;
constexpr float kDestinationAdjustRange = 3.0f;
constexpr float kPusherMinSpeed = 0.1f;
constexpr float kReuseCos = 0.95f; // a sampled velocity is kept while the wish turns less than ~18°
constexpr int kMaxGridSide = 128;
constexpr int kWallSlots = 1024; // polygons whose walls are kept
constexpr int kWalkedPolys = 32; // corners are kept for corridors up to this long
constexpr float kExtents[3] = {2.0f, 4.0f, 2.0f};

// Most points lie on the mesh or next to it: a narrow box finds them among few
// polygons, and one found nearer than the narrow half width is also the one the
// full box finds, since anything outside the narrow box is farther.
constexpr float kNearExtents[3] = {0.5f, kExtents[1], 0.5f};

void FindNearest(const dtNavMeshQuery* q, const float* point, const dtQueryFilter* filter, dtPolyRef* ref,
                 float* nearest) {
    *ref = 0;
    q->findNearestPoly(point, kNearExtents, filter, ref, nearest);
    if (*ref && dtVdistSqr(point, nearest) < kNearExtents[0] * kNearExtents[0]) return;
    *ref = 0;
    q->findNearestPoly(point, kExtents, filter, ref, nearest);
}

// The same, with the mesh's own search, which measures fewer polygons.
void FindNearest(const NavMesh& mesh, const float* point, dtPolyRef* ref, float* nearest) {
    *ref = mesh.NearestPolygon(point, kNearExtents, nearest);
    if (*ref && dtVdistSqr(point, nearest) < kNearExtents[0] * kNearExtents[0]) return;
    *ref = mesh.NearestPolygon(point, kExtents, nearest);
}

// The same, first from a polygon the point is likely on or next to (a destination
// that moved a little since the last one). What the narrow search would accept is
// taken from the hint; true then (the point lies well inside its polygon).
bool FindNearest(const NavMesh& mesh, dtPolyRef hint, const float* point, dtPolyRef* ref, float* nearest) {
    *ref = mesh.NearestPolygonFrom(hint, point, nearest);
    if (*ref && dtVdistSqr(point, nearest) < kNearExtents[0] * kNearExtents[0]) return true;
    FindNearest(mesh, point, ref, nearest);
    return false;
}

// std::floor as an int, for what fits one: truncated, then one down below zero.
int Floor(float v) {
    const int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}

float Length2D(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
float Length2DSqr(const glm::vec3& v) { return v.x * v.x + v.z * v.z; }
glm::vec3 Flat(const glm::vec3& v) { return glm::vec3(v.x, 0.0f, v.z); }
glm::vec3 Vec(const float* v) { return glm::vec3(v[0], v[1], v[2]); }
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

NavAvoidance::Params AvoidanceParams() {
    NavAvoidance::Params p;
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    return p;
}

const NavAvoidance::Params kAvoidance = AvoidanceParams();

} // namespace

// The corridor the corners were found for, which looking for a shortcut left as
// it was: while it stands, so do the corners.
struct NavCrowd::Walked {
    bool known = false;
    uint64_t revision = 0;
    float pos[3] = {};
    float target[3] = {};
    bool stopped = false;
    float radius = 0.0f;
    int count = 0;
    dtPolyRef path[kWalkedPolys] = {};
    int cornerCount = 0;
    float corners[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};

    bool Holds(const dtPathCorridor& c) const {
        const int n = c.getPathCount();
        // Bit for bit: the corners are to come out exactly as a new search would make them.
        return n == count && std::memcmp(c.getPos(), pos, sizeof pos) == 0 &&
               std::memcmp(c.getTarget(), target, sizeof target) == 0 && std::equal(path, path + n, c.getPath());
    }
};

struct NavCrowd::Agent {
    NavMeshAgent* owner = nullptr;
    uint64_t order = 0;
    bool used = false;

    dtPathCorridor corridor;
    NavBoundary boundary;
    glm::vec3 pos{0.0f};
    glm::vec3 next{0.0f};
    glm::vec3 vel{0.0f};
    glm::vec3 dvel{0.0f};
    glm::vec3 nvel{0.0f};
    // The last sampled velocity, the wish it answered and the step it was made in.
    glm::vec3 sampled{0.0f};
    glm::vec3 sampledWish{0.0f};
    uint32_t sampledTick = 0;
    glm::vec3 disp{0.0f};
    float pushed = 0.0f;
    glm::vec3 written{0.0f};
    glm::vec3 manual{0.0f};
    bool manualSet = false;
    bool onMesh = false;
    bool warnedOffMesh = false;
    uint64_t generation = 0;

    bool hasTarget = false;
    glm::vec3 target{0.0f};
    dtPolyRef targetRef = 0;
    NavPathStatus status = NavPathStatus::Invalid;
    float topologyTime = 0.0f;
    float replanTime = 0.0f;

    float corners[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};
    int cornerCount = 0;

    // The mesh revision at which the boundary's polygons were last found valid
    // (0: not since it was last found).
    uint64_t boundaryChecked = 0;

    // Polygons stay valid until the mesh revision moves: the target's polygon and
    // the corridor's first ones, as they were when last found valid (at 0: not yet).
    uint64_t targetValidAt = 0;
    dtPolyRef targetValidRef = 0;
    uint64_t pathValidAt = 0;
    int pathValidCount = 0;
    dtPolyRef pathValid[kCheckLookAhead] = {};

    Walked walked;

    // Where the last corridor step left the agent inside its first polygon, and at
    // which mesh revision (0: not known): the corners' start needs no clamp there.
    uint64_t insideAt = 0;
    dtPolyRef insideRef = 0;
    float insidePos[3] = {};

    bool StartsInside(uint64_t revision) const {
        return insideAt == revision && corridor.getPathCount() > 0 && insideRef == corridor.getFirstPoly() &&
               std::memcmp(insidePos, corridor.getPos(), sizeof insidePos) == 0;
    }

    int neighbours[kMaxNeighbours] = {};
    float neighbourDist[kMaxNeighbours] = {};
    int neighbourCount = 0;

    // Settings of this step, from the component.
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 0.0f;
    float maxAccel = 0.0f;
    float stopping = 0.0f;
    int priority = 50;
    bool stopped = false;
    bool braking = true;

    void ReadSettings() {
        auto positive = [](float v, float floor) { return std::isfinite(v) ? std::max(v, floor) : floor; };
        radius = positive(owner->radius, 0.01f);
        height = positive(owner->height, 0.01f);
        maxSpeed = positive(owner->speed, 0.0f);
        maxAccel = positive(owner->acceleration, 0.0f);
        stopping = positive(owner->stoppingDistance, 0.0f);
        priority = std::clamp(owner->avoidancePriority, NavMeshAgent::kMinPriority, NavMeshAgent::kMaxPriority);
        stopped = owner->IsStopped();
        braking = owner->autoBraking;
    }

    void Forget() {
        hasTarget = false;
        targetRef = 0;
        status = NavPathStatus::Invalid;
        cornerCount = 0;
    }
};

NavCrowd::NavCrowd()
    : avoidance_(kMaxNeighbours + kMaxObstacleCircles, kMaxSegments), walls_(kWallSlots), corridorMove_(kWallSlots), path_(kPathPolys),
      straight_(kPathPolys * 3) {
    // The whole grid at once: its size follows the crowd's spread, which changes every step.
    cellStart_.resize(static_cast<size_t>(kMaxGridSide * kMaxGridSide + 1));
}

NavCrowd::~NavCrowd() = default;

NavCrowd::Agent* NavCrowd::Get(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(pool_.size())) return nullptr;
    Agent* a = pool_[static_cast<size_t>(slot)].get();
    return a->used ? a : nullptr;
}

int NavCrowd::Add(NavMeshAgent& agent, NavMesh& mesh) {
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(pool_.size());
        pool_.push_back(std::make_unique<Agent>());
        pool_.back()->corridor.init(kPathPolys);
        live_.reserve(pool_.size());
        placed_.reserve(pool_.size());
        cellOf_.reserve(pool_.size());
    }
    Agent& a = *pool_[static_cast<size_t>(slot)];
    a.owner = &agent;
    a.order = agent.Order();
    a.used = true;
    a.vel = a.dvel = a.nvel = a.disp = glm::vec3(0.0f);
    a.sampledTick = 0;
    a.manualSet = false;
    a.onMesh = false;
    a.warnedOffMesh = false;
    a.topologyTime = a.replanTime = 0.0f;
    a.neighbourCount = 0;
    a.boundaryChecked = 0;
    a.targetValidAt = a.pathValidAt = 0;
    a.walked.known = false;
    a.insideAt = 0;
    a.Forget();
    a.corridor.reset(0, &a.pos.x);
    a.boundary.Reset();
    a.ReadSettings();
    a.pos = a.written = agent.transform()->Position();
    // An obstacle switched off just now (a unit that stood carved and walks again)
    // must not push the agent out of its old hole.
    mesh.ApplyObstacleChanges();
    auto at = std::upper_bound(active_.begin(), active_.end(), a.order,
                               [&](uint64_t order, int s) { return order < pool_[static_cast<size_t>(s)]->order; });
    active_.insert(at, slot);
    if (mesh.IsBuilt()) Place(a, mesh, a.pos);
    return slot;
}

void NavCrowd::Remove(int slot) {
    Agent* a = Get(slot);
    if (!a) return;
    a->used = false;
    a->owner = nullptr;
    active_.erase(std::find(active_.begin(), active_.end(), slot));
    free_.push_back(slot);
}

bool NavCrowd::Place(Agent& a, NavMesh& mesh, const glm::vec3& point) {
    a.generation = mesh.Generation();
    dtPolyRef ref = 0;
    float nearest[3];
    if (mesh.IsBuilt() && Finite(point)) FindNearest(mesh.Query(), &point.x, &mesh.Filter(), &ref, nearest);
    if (!ref) {
        a.onMesh = false;
        a.corridor.reset(0, &a.pos.x);
        if (mesh.IsBuilt() && !a.warnedOffMesh) {
            Log::Warning("navigation agent '", a.owner->gameObject()->Name(), "' is not near the navigation mesh");
            a.warnedOffMesh = true;
        }
        return false;
    }
    a.pos = Vec(nearest);
    a.corridor.reset(ref, nearest);
    a.boundary.Reset();
    a.vel = a.dvel = a.nvel = glm::vec3(0.0f);
    a.onMesh = true;
    a.warnedOffMesh = false;
    Write(a, 0.0f);
    return true;
}

bool NavCrowd::Refind(Agent& a, NavMesh& mesh) {
    dtPolyRef ref = 0;
    float nearest[3];
    FindNearest(mesh.Query(), &a.pos.x, &mesh.Filter(), &ref, nearest);
    if (!ref) {
        a.onMesh = false;
        a.corridor.reset(0, &a.pos.x);
        a.vel = a.dvel = glm::vec3(0.0f);
        return false;
    }
    a.pos = Vec(nearest);
    a.corridor.reset(ref, nearest);
    a.boundary.Reset();
    // The corridor went with the old polygons: the way is planned anew.
    if (a.hasTarget) a.targetRef = 0;
    return true;
}

// Notices a rebuilt mesh, a transform moved by others and a polygon rebuilt
// under the agent; true when on the mesh.
bool NavCrowd::Sync(Agent& a, NavMesh& mesh) {
    if (!mesh.IsBuilt()) {
        a.onMesh = false;
        a.vel = a.dvel = glm::vec3(0.0f);
        return false;
    }
    bool replace = !a.onMesh;
    if (a.generation != mesh.Generation()) {
        // The old polygon references mean nothing in the new mesh.
        a.targetRef = 0;
        a.corridor.reset(0, &a.pos.x);
        replace = true;
    }
    if (a.owner->updatePosition) {
        const glm::vec3 now = a.owner->transform()->Position();
        if (glm::length(now - a.written) > kExternalMove) {
            a.pos = now;
            replace = true;
        }
    }
    if (!replace) {
        // A tile rebuilt under the agent (an obstacle carved near it) takes its
        // polygon away, and no path can start from a polygon that is gone.
        const dtPolyRef first = a.corridor.getFirstPoly();
        if (a.pathValidAt == mesh.Revision() && a.pathValidCount > 0 && a.pathValid[0] == first) return true;
        if (mesh.Query()->isValidPolyRef(first, &mesh.Filter())) return true;
        return Refind(a, mesh);
    }
    const bool hadTarget = a.hasTarget;
    if (!Place(a, mesh, a.pos)) {
        a.vel = a.dvel = glm::vec3(0.0f);
        return false;
    }
    if (hadTarget) a.targetRef = 0; // found again, and planned from the new place
    return true;
}

bool NavCrowd::Plan(Agent& a, NavMesh& mesh) {
    dtNavMeshQuery* q = mesh.Query();
    const dtQueryFilter* filter = &mesh.Filter();
    const dtPolyRef start = a.corridor.getFirstPoly();
    int count = 0;
    const dtStatus status =
        q->findPath(start, a.targetRef, &a.pos.x, &a.target.x, filter, path_.data(), &count, kPathPolys);
    if (dtStatusFailed(status) || count == 0) {
        a.Forget();
        a.corridor.reset(start, &a.pos.x);
        return false;
    }
    float end[3] = {a.target.x, a.target.y, a.target.z};
    const bool partial = path_[static_cast<size_t>(count - 1)] != a.targetRef;
    if (partial) q->closestPointOnPoly(path_[static_cast<size_t>(count - 1)], &a.target.x, end, nullptr);
    a.corridor.setCorridor(end, path_.data(), count);
    a.boundary.Reset();
    a.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    a.topologyTime = 0.0f;
    a.replanTime = 0.0f;
    return true;
}

bool NavCrowd::TargetValid(Agent& a, const dtNavMeshQuery* q, const dtQueryFilter* filter, uint64_t revision) {
    if (a.targetValidAt == revision && a.targetValidRef == a.targetRef) return true;
    if (!q->isValidPolyRef(a.targetRef, filter)) return false;
    a.targetValidAt = revision;
    a.targetValidRef = a.targetRef;
    return true;
}

// What the corridor's own check finds, without asking again for polygons found
// valid at this revision.
bool NavCrowd::PathValid(Agent& a, dtNavMeshQuery* q, const dtQueryFilter* filter, uint64_t revision) {
    const int n = std::min(a.corridor.getPathCount(), kCheckLookAhead);
    const dtPolyRef* path = a.corridor.getPath();
    if (a.pathValidAt == revision && a.pathValidCount == n && std::equal(path, path + n, a.pathValid)) return true;
    if (!a.corridor.isValid(kCheckLookAhead, q, filter)) return false;
    a.pathValidAt = revision;
    a.pathValidCount = n;
    std::copy(path, path + n, a.pathValid);
    return true;
}

void NavCrowd::CheckPath(Agent& a, NavMesh& mesh, float dt) {
    if (!a.hasTarget) return;
    dtNavMeshQuery* q = mesh.Query();
    const dtQueryFilter* filter = &mesh.Filter();
    bool replan = false;
    a.replanTime += dt;

    // Sync has already moved the agent off a polygon that was rebuilt.
    const dtPolyRef ref = a.corridor.getFirstPoly();
    const uint64_t revision = mesh.Revision();
    if (!a.targetRef || !TargetValid(a, q, filter, revision)) {
        float nearest[3];
        a.targetRef = 0;
        FindNearest(q, &a.target.x, filter, &a.targetRef, nearest);
        if (!a.targetRef) {
            a.Forget();
            a.corridor.reset(ref, &a.pos.x);
            return;
        }
        a.target = Vec(nearest);
        replan = true;
    }
    if (!PathValid(a, q, filter, revision)) {
        a.corridor.trimInvalidPath(ref, &a.pos.x, q, filter);
        a.boundary.Reset();
        replan = true;
    }
    // A partial path is tried again near its end: the way may have opened.
    if (a.status == NavPathStatus::Partial && a.replanTime > kPartialReplanInterval &&
        a.corridor.getPathCount() < kCheckLookAhead)
        replan = true;
    if (replan) Plan(a, mesh);
}

void NavCrowd::BuildGrid() {
    const int n = static_cast<int>(live_.size());
    float minX = FLT_MAX, minZ = FLT_MAX, maxX = -FLT_MAX, maxZ = -FLT_MAX;
    float maxRadius = 0.0f;
    for (Agent* a : live_) {
        minX = std::min(minX, a->pos.x);
        maxX = std::max(maxX, a->pos.x);
        minZ = std::min(minZ, a->pos.z);
        maxZ = std::max(maxZ, a->pos.z);
        maxRadius = std::max(maxRadius, a->radius);
    }
    // Half a neighbour query range: a query covers some five cells a side.
    gridCell_ = std::max(
        {maxRadius * kQueryRangeFactor * 0.5f, (maxX - minX) / kMaxGridSide, (maxZ - minZ) / kMaxGridSide, 0.5f});
    gridMin_[0] = minX;
    gridMin_[1] = minZ;
    gridWidth_ = std::min(static_cast<int>((maxX - minX) / gridCell_) + 1, kMaxGridSide);
    gridHeight_ = std::min(static_cast<int>((maxZ - minZ) / gridCell_) + 1, kMaxGridSide);
    const size_t cells = static_cast<size_t>(gridWidth_ * gridHeight_);
    std::fill(cellStart_.begin(), cellStart_.begin() + static_cast<std::ptrdiff_t>(cells + 1), 0);
    cellOf_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Agent* a = live_[static_cast<size_t>(i)];
        const int cx = std::min(static_cast<int>((a->pos.x - minX) / gridCell_), gridWidth_ - 1);
        const int cz = std::min(static_cast<int>((a->pos.z - minZ) / gridCell_), gridHeight_ - 1);
        const int cell = cz * gridWidth_ + cx;
        cellOf_[static_cast<size_t>(i)] = cell;
        ++cellStart_[static_cast<size_t>(cell) + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    // Counting sort, stable: within a cell, agents stay in creation order.
    placed_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const size_t cell = static_cast<size_t>(cellOf_[static_cast<size_t>(i)]);
        const Agent& a = *live_[static_cast<size_t>(i)];
        placed_[static_cast<size_t>(cellStart_[cell]++)] = {a.pos.x, a.pos.y, a.pos.z, a.height, a.priority, i};
    }
    for (size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
}

void NavCrowd::FindNeighbours(Agent& a, int self) {
    a.neighbourCount = 0;
    const float range = a.radius * kQueryRangeFactor;
    const int x0 = std::max(Floor((a.pos.x - range - gridMin_[0]) / gridCell_), 0);
    const int x1 = std::min(Floor((a.pos.x + range - gridMin_[0]) / gridCell_), gridWidth_ - 1);
    const int z0 = std::max(Floor((a.pos.z - range - gridMin_[1]) / gridCell_), 0);
    const int z1 = std::min(Floor((a.pos.z + range - gridMin_[1]) / gridCell_), gridHeight_ - 1);
    for (int z = z0; z <= z1; ++z) {
        // A row's cells lie one after another, and so do their agents: one run
        // covers them, in the same order as cell by cell.
        const size_t row = static_cast<size_t>(z * gridWidth_);
        const int end = cellStart_[row + static_cast<size_t>(x1) + 1];
        for (int k = cellStart_[row + static_cast<size_t>(x0)]; k < end; ++k) {
            const Placed& b = placed_[static_cast<size_t>(k)];
            const int j = b.index;
            if (j == self) continue;
            // Only those it gives way to: lower or equal numbers.
            if (b.priority > a.priority) continue;
            if (std::fabs(a.pos.y - b.y) >= (a.height + b.height) * 0.5f) continue;
            const float dx = a.pos.x - b.x;
            const float dz = a.pos.z - b.z;
            const float d = dx * dx + dz * dz;
            if (d > range * range) continue;
            // Nearest first; equal distances keep the grid's (creation) order. A full
            // list drops its farthest; the farther ones move up as the place is found.
            if (a.neighbourCount == kMaxNeighbours && a.neighbourDist[kMaxNeighbours - 1] <= d) continue;
            int at = std::min(a.neighbourCount, kMaxNeighbours - 1);
            while (at > 0 && a.neighbourDist[at - 1] > d) {
                a.neighbours[at] = a.neighbours[at - 1];
                a.neighbourDist[at] = a.neighbourDist[at - 1];
                --at;
            }
            a.neighbours[at] = j;
            a.neighbourDist[at] = d;
            a.neighbourCount = std::min(a.neighbourCount + 1, kMaxNeighbours);
        }
    }
}

void NavCrowd::Steer(Agent& a, float dt) {
    a.dvel = glm::vec3(0.0f);
    if (a.manualSet) {
        a.dvel = a.manual;
        return;
    }
    if (!a.hasTarget || a.stopped || a.cornerCount == 0) return;
    // Straight-line distance along the corners, when the end is among them.
    float remaining = FLT_MAX;
    if (a.cornerFlags[a.cornerCount - 1] & DT_STRAIGHTPATH_END) {
        remaining = 0.0f;
        glm::vec3 from = a.pos;
        for (int i = 0; i < a.cornerCount; ++i) {
            const glm::vec3 c = Vec(a.corners + i * 3);
            remaining += Length2D(c - from);
            from = c;
        }
    }
    if (remaining <= a.stopping + kArriveDistance) return;
    float speed = a.maxSpeed;
    if (remaining < FLT_MAX) {
        const float left = remaining - a.stopping;
        // Brake to stand at the stopping distance, and never overshoot it in one step.
        if (a.braking) speed = std::min(speed, std::sqrt(2.0f * a.maxAccel * left));
        speed = std::min(speed, left / dt);
    }
    const glm::vec3 dir = Flat(Vec(a.corners) - a.pos);
    const float len = Length2D(dir);
    if (len < 1e-4f) return;
    a.dvel = dir * (speed / len);
}

void NavCrowd::Avoid(Agent& a, int index, std::span<const StaticCircle> obstacles) {
    if (a.manualSet) {
        a.nvel = a.manual;
        return;
    }
    const float desired = Length2D(a.dvel);
    if (desired < 1e-4f) {
        a.nvel = glm::vec3(0.0f);
        return;
    }
    NavAvoidance& query = avoidance_;
    query.Reset();
    for (int i = 0; i < a.neighbourCount; ++i) {
        const Agent& b = *live_[static_cast<size_t>(a.neighbours[i])];
        if (b.priority < a.priority) {
            // It will not give way: avoid it alone. Detour's sampler assumes both
            // sides share the effort (2v − v_self − v_other); this velocity turns
            // that into avoiding its whole motion.
            const glm::vec3 v = 2.0f * b.vel - a.vel;
            query.AddCircle(&b.pos.x, b.radius, &v.x, &b.dvel.x);
        } else {
            query.AddCircle(&b.pos.x, b.radius, &b.vel.x, &b.dvel.x);
        }
    }
    const float range = a.radius * kQueryRangeFactor;
    int circles = 0;
    for (const StaticCircle& c : obstacles) {
        if (circles >= kMaxObstacleCircles) break;
        if (Length2D(c.center - a.pos) - c.radius > range) continue;
        const glm::vec3 v = -a.vel;
        const glm::vec3 still(0.0f);
        query.AddCircle(&c.center.x, c.radius, &v.x, &still.x);
        ++circles;
    }
    for (int i = 0; i < a.boundary.SegmentCount(); ++i) {
        const float* s = a.boundary.Segment(i);
        if (dtTriArea2D(&a.pos.x, s, s + 3) < 0.0f) continue;
        query.AddSegment(s, s + 3);
    }
    if (query.CircleCount() == 0 && query.SegmentCount() == 0) {
        a.nvel = a.dvel;
        return;
    }
    // Sampling is most of the crowd's cost. Half the agents sample in one step and
    // half in the next; in between one keeps the velocity it sampled a step ago,
    // unless its wish has turned since. A sixtieth of a second moves nobody far.
    const bool rests = ((tick_ + static_cast<uint32_t>(index)) & 1u) != 0;
    if (rests && a.sampledTick != 0 && a.sampledTick + 1 == tick_) {
        const float along = glm::dot(Flat(a.dvel), Flat(a.sampledWish));
        if (along >= kReuseCos * desired * Length2D(a.sampledWish)) {
            a.nvel = a.sampled;
            return;
        }
    }
    query.SampleAdaptive(&a.pos.x, a.radius, desired, &a.vel.x, &a.dvel.x, &a.nvel.x, kAvoidance);
    a.sampled = a.nvel;
    a.sampledWish = a.dvel;
    a.sampledTick = tick_;
}

void NavCrowd::Collide() {
    for (Agent* a : live_) a->pushed = 0.0f;
    for (int iter = 0; iter < kCollisionIterations; ++iter) {
        // A pass without a single contact moves nobody, and so would every pass after it.
        bool touched = false;
        for (Agent* ap : live_) {
            Agent& a = *ap;
            a.disp = glm::vec3(0.0f);
            if (a.priority == NavMeshAgent::kMinPriority) continue;
            float weight = 0.0f;
            for (int i = 0; i < a.neighbourCount; ++i) {
                const Agent& b = *live_[static_cast<size_t>(a.neighbours[i])];
                const float reach = a.radius + b.radius;
                glm::vec3 diff = Flat(a.next - b.next);
                const float d2 = Length2DSqr(diff);
                if (d2 > reach * reach) continue;
                // A lower number pushes this agent the whole way; equals meet halfway.
                const float share = b.priority < a.priority ? 1.0f : 0.5f;
                const float d = std::sqrt(d2);
                glm::vec3 dir;
                float pen;
                if (d < 1e-4f) {
                    // On top of each other: split sideways, each its own way.
                    const glm::vec3 along = Length2DSqr(b.dvel) > 1e-8f ? b.dvel : glm::vec3(1, 0, 0);
                    dir = glm::normalize(
                        Flat(a.order > b.order ? glm::vec3(-along.z, 0, along.x) : glm::vec3(along.z, 0, -along.x)));
                    pen = 0.01f;
                } else {
                    dir = diff / d;
                    pen = (reach - d) * share * kCollisionResolve;
                    const float pusherSpeed = Length2D(b.vel);
                    if (share == 1.0f && pusherSpeed > kPusherMinSpeed) {
                        // Pushed straight ahead it would be shoved along the whole way:
                        // step aside, to the side it already leans to.
                        const glm::vec3 heading = Flat(b.vel) / pusherSpeed;
                        if (glm::dot(heading, dir) > 0.0f) {
                            glm::vec3 side(-heading.z, 0.0f, heading.x);
                            if (glm::dot(side, dir) < 0.0f) side = -side;
                            dir = glm::normalize(dir + side);
                        }
                    }
                }
                a.disp += dir * pen;
                weight += 1.0f;
            }
            if (weight > 0.0f) {
                a.disp /= weight;
                touched = true;
            }
        }
        // Even then this pass adds its zeros: a -0 in a position turns to +0 here.
        for (Agent* a : live_) {
            a->next += a->disp;
            a->pushed += Length2D(a->disp);
        }
        if (!touched) break;
    }
}

void NavCrowd::Write(Agent& a, float dt) {
    Transform* t = a.owner->transform();
    if (a.owner->updatePosition) {
        t->SetPosition(a.pos);
        a.written = t->Position();
    }
    if (a.owner->updateRotation && dt > 0.0f && Length2DSqr(a.vel) > 1e-4f) {
        const glm::vec3 forward = t->Forward();
        const float current = std::atan2(forward.x, forward.z);
        const float wanted = std::atan2(a.vel.x, a.vel.z);
        const float delta = std::remainder(wanted - current, 2.0f * glm::pi<float>());
        const float step = glm::radians(std::max(a.owner->angularSpeed, 0.0f)) * dt;
        const float yaw = current + std::clamp(delta, -step, step);
        t->SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    }
}

// Whether the corners found last still stand (then they are the agent's again):
// the corridor, the mesh and what the shortcut search reads are all as they were.
bool NavCrowd::Rewalk(Agent& a, uint64_t revision) {
    const Walked& w = a.walked;
    if (!w.known || w.revision != revision || w.stopped != a.stopped || w.radius != a.radius || !w.Holds(a.corridor))
        return false;
    a.cornerCount = w.cornerCount;
    std::copy(w.corners, w.corners + kMaxCorners * 3, a.corners);
    std::copy(w.cornerFlags, w.cornerFlags + kMaxCorners, a.cornerFlags);
    std::copy(w.cornerPolys, w.cornerPolys + kMaxCorners, a.cornerPolys);
    return true;
}

void NavCrowd::Remember(Agent& a, uint64_t revision) {
    Walked& w = a.walked;
    const int count = a.corridor.getPathCount();
    w.known = count <= kWalkedPolys;
    if (!w.known) return;
    w.revision = revision;
    w.stopped = a.stopped;
    w.radius = a.radius;
    w.count = count;
    dtVcopy(w.pos, a.corridor.getPos());
    dtVcopy(w.target, a.corridor.getTarget());
    std::copy(a.corridor.getPath(), a.corridor.getPath() + count, w.path);
}

// Keeps the corners found for the remembered corridor, unless a shortcut changed
// the corridor since: the next step finds them again then. Without a shortcut
// looked for, nothing touched the corridor.
void NavCrowd::KeepCorners(Agent& a, bool shortcut) {
    Walked& w = a.walked;
    if (!w.known) return;
    if (shortcut && !w.Holds(a.corridor)) {
        w.known = false;
        return;
    }
    w.cornerCount = a.cornerCount;
    std::copy(a.corners, a.corners + kMaxCorners * 3, w.corners);
    std::copy(a.cornerFlags, a.cornerFlags + kMaxCorners, w.cornerFlags);
    std::copy(a.cornerPolys, a.cornerPolys + kMaxCorners, w.cornerPolys);
}

void NavCrowd::Tick(NavMesh& mesh, float dt, std::span<const StaticCircle> obstacles) {
    if (++tick_ == 0) tick_ = 1; // 0 marks "never sampled"
    live_.clear();
    if (active_.empty()) return;
    for (int slot : active_) {
        Agent& a = *pool_[static_cast<size_t>(slot)];
        a.ReadSettings();
        if (Sync(a, mesh)) CheckPath(a, mesh, dt);
        if (a.onMesh && dt > 0.0f)
            live_.push_back(&a);
        else
            a.manualSet = false;
    }
    if (live_.empty()) return;
    dtNavMeshQuery* q = mesh.Query();
    const dtQueryFilter* filter = &mesh.Filter();

    // Shorten one path per step, the one that waited longest.
    Agent* longest = nullptr;
    for (Agent* a : live_) {
        if (!a->hasTarget) continue;
        a->topologyTime += dt;
        if (a->topologyTime >= kTopologyInterval && (!longest || a->topologyTime > longest->topologyTime)) longest = a;
    }
    if (longest) {
        longest->corridor.optimizePathTopology(q, filter);
        longest->topologyTime = 0.0f;
    }

    BuildGrid();
    const uint64_t revision = mesh.Revision();
    for (size_t i = 0; i < live_.size(); ++i) {
        Agent& a = *live_[i];
        FindNeighbours(a, static_cast<int>(i));
        const bool moving = a.manualSet || a.hasTarget;
        if (moving) {
            const float range = a.radius * kQueryRangeFactor;
            // Polygons found valid stay so until the mesh changes.
            bool renew = dtVdist2DSqr(&a.pos.x, a.boundary.Center()) > dtSqr(range * 0.25f);
            if (!renew && a.boundaryChecked != revision) {
                renew = !a.boundary.IsValid(*q, *filter);
                if (!renew) a.boundaryChecked = revision;
            }
            if (renew) {
                a.boundary.Update(a.corridor.getFirstPoly(), &a.pos.x, range, *q, *filter, revision, walls_);
                a.boundaryChecked = 0;
            }
        }
        a.cornerCount = 0;
        if (a.hasTarget && !Rewalk(a, revision)) {
            Remember(a, revision);
            a.cornerCount =
                NavCorners::Find(*q, a.corridor.getPos(), a.corridor.getTarget(), a.corridor.getPath(),
                                 a.corridor.getPathCount(), a.corners, a.cornerFlags, a.cornerPolys, kMaxCorners,
                                 a.StartsInside(revision));
            // Shortcuts matter only while a corner stands between it and the end.
            const bool straight = a.cornerCount == 1 && (a.cornerFlags[0] & DT_STRAIGHTPATH_END);
            const bool shortcut = a.cornerCount > 0 && !a.stopped && !straight;
            if (shortcut) {
                const float* towards = a.corners + std::min(1, a.cornerCount - 1) * 3;
                a.corridor.optimizePathVisibility(towards, a.radius * kOptimizationRangeFactor, q, filter);
            }
            KeepCorners(a, shortcut);
        }
    }
    for (Agent* a : live_) Steer(*a, dt);
    for (size_t i = 0; i < live_.size(); ++i) Avoid(*live_[i], static_cast<int>(i), obstacles);

    for (Agent* ap : live_) {
        Agent& a = *ap;
        if (a.manualSet) {
            a.vel = a.manual;
        } else {
            glm::vec3 dv = a.nvel - a.vel;
            const float ds = glm::length(dv);
            const float maxDelta = a.maxAccel * dt;
            if (ds > maxDelta) dv *= maxDelta / ds;
            a.vel += dv;
        }
        if (glm::length(a.vel) < 1e-4f) a.vel = glm::vec3(0.0f);
        a.next = a.pos + a.vel * dt;
    }

    Collide();

    for (Agent* ap : live_) {
        Agent& a = *ap;
        a.manualSet = false;
        const glm::vec3 step = a.next - a.pos;
        if (glm::dot(step, step) < 1e-12f) {
            Write(a, dt);
            continue;
        }
        const glm::vec3 before = a.pos;
        bool inside = false;
        corridorMove_.Move(a.corridor, &a.next.x, q, filter, revision, &inside);
        a.pos = Vec(a.corridor.getPos());
        a.insideAt = inside ? revision : 0;
        if (inside) {
            a.insideRef = a.corridor.getFirstPoly();
            dtVcopy(a.insidePos, a.corridor.getPos());
        }
        if (!a.hasTarget) a.corridor.reset(a.corridor.getFirstPoly(), &a.pos.x);
        // A wall took part of the step: what is left is the velocity.
        const float intended = Length2D(a.vel) * dt;
        const float actual = Length2D(a.pos - before);
        if (a.pushed < 1e-4f && actual < intended - 1e-4f) a.vel = Flat(a.pos - before) / dt;
        Write(a, dt);
    }
}

bool NavCrowd::SetDestination(int slot, NavMesh& mesh, const glm::vec3& point) {
    Agent* a = Get(slot);
    mesh.Refresh();
    mesh.ApplyObstacleChanges();
    if (!a || !mesh.IsBuilt() || !Finite(point)) return false;
    a->ReadSettings();
    if (!Sync(*a, mesh)) return false;
    dtNavMeshQuery* q = mesh.Query();
    const dtQueryFilter* filter = &mesh.Filter();
    const uint64_t revision = mesh.Revision();
    const dtPolyRef hint = a->targetRef ? a->targetRef : a->corridor.getFirstPoly();
    dtPolyRef ref = 0;
    float nearest[3];
    bool inside;
    // A unit following one that stands still asks for the same point again.
    NavMeshAgent::DestinationLookup& lookup = a->owner->destinationLookup_;
    if (lookup.known && lookup.revision == revision && lookup.hint == hint &&
        std::memcmp(lookup.asked, &point.x, sizeof lookup.asked) == 0) {
        ref = lookup.ref;
        dtVcopy(nearest, lookup.nearest);
        inside = lookup.inside;
    } else {
        inside = FindNearest(mesh, hint, &point.x, &ref, nearest);
        lookup.known = true;
        lookup.revision = revision;
        lookup.hint = hint;
        dtVcopy(lookup.asked, &point.x);
        lookup.ref = ref;
        if (ref) dtVcopy(lookup.nearest, nearest);
        lookup.inside = inside;
    }
    if (!ref) return false;
    const glm::vec3 snapped = Vec(nearest);
    // A destination that moved a little (following a unit) drags the corridor's end
    // along instead of searching again.
    if (a->hasTarget && a->status == NavPathStatus::Complete && a->targetRef && a->corridor.getPathCount() > 0 &&
        glm::length(snapped - a->target) < kDestinationAdjustRange &&
        ((a->targetValidAt == revision && a->targetValidRef == a->corridor.getLastPoly()) ||
         q->isValidPolyRef(a->corridor.getLastPoly(), filter))) {
        // Still over the corridor's last polygon, the end moves there and the path stays
        // (what dragging it would do); a polygon met earlier too is left to the drag.
        const int count = a->corridor.getPathCount();
        const dtPolyRef* path = a->corridor.getPath();
        // As Detour's point-in-polygon test has it; a point told from the hint lies
        // well inside its polygon.
        const auto over = [&] {
            if (inside) return true;
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            mesh.DetourMesh()->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
            float verts[DT_VERTS_PER_POLYGON * 3];
            for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
            return dtPointInPolygon(nearest, verts, poly->vertCount);
        };
        if (ref == path[count - 1] && count < kPathPolys &&
            std::find(path, path + count - 1, ref) == path + count - 1 && over()) {
            // What setting the corridor again with its own path would do: only the end
            // changes. The corridor has no setter for its end alone, and it is ours to write.
            dtVcopy(const_cast<float*>(a->corridor.getTarget()), nearest);
            a->target = snapped;
            a->targetRef = ref;
            return true;
        }
        if (a->corridor.moveTargetPosition(nearest, q, filter) && a->corridor.getLastPoly() == ref &&
            dtVdist2DSqr(a->corridor.getTarget(), nearest) < 1e-6f) {
            a->target = snapped;
            a->targetRef = ref;
            return true;
        }
    }
    a->target = snapped;
    a->targetRef = ref;
    a->hasTarget = true;
    return Plan(*a, mesh);
}

void NavCrowd::ResetPath(int slot) {
    Agent* a = Get(slot);
    if (!a) return;
    a->Forget();
    a->corridor.reset(a->corridor.getFirstPoly(), &a->pos.x);
}

bool NavCrowd::Warp(int slot, NavMesh& mesh, const glm::vec3& point) {
    Agent* a = Get(slot);
    mesh.Refresh();
    mesh.ApplyObstacleChanges();
    if (!a || !mesh.IsBuilt() || !Finite(point)) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    FindNearest(mesh.Query(), &point.x, &mesh.Filter(), &ref, nearest);
    if (!ref) return false;
    a->Forget();
    a->manualSet = false;
    a->sampledTick = 0; // what it sampled was about where it stood
    return Place(*a, mesh, Vec(nearest));
}

void NavCrowd::SetVelocity(int slot, const glm::vec3& velocity) {
    Agent* a = Get(slot);
    if (!a || !Finite(velocity)) return;
    a->manual = Flat(velocity);
    a->manualSet = true;
    a->vel = a->manual;
}

glm::vec3 NavCrowd::Velocity(int slot) const {
    const Agent* a = Get(slot);
    return a ? a->vel : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::DesiredVelocity(int slot) const {
    const Agent* a = Get(slot);
    return a ? a->dvel : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::Destination(int slot) const {
    const Agent* a = Get(slot);
    if (!a) return glm::vec3(0.0f);
    return a->hasTarget ? a->target : a->pos;
}

bool NavCrowd::HasPath(int slot) const {
    const Agent* a = Get(slot);
    return a && a->hasTarget;
}

NavPathStatus NavCrowd::PathStatus(int slot) const {
    const Agent* a = Get(slot);
    return a && a->hasTarget ? a->status : NavPathStatus::Invalid;
}

float NavCrowd::RemainingDistance(int slot, NavMesh& mesh) {
    Agent* a = Get(slot);
    if (!a || !a->hasTarget || !a->onMesh || !mesh.IsBuilt()) return 0.0f;
    int count = 0;
    if (dtStatusFailed(mesh.Query()->findStraightPath(&a->pos.x, a->corridor.getTarget(), a->corridor.getPath(),
                                                      a->corridor.getPathCount(), straight_.data(), nullptr, nullptr,
                                                      &count, kPathPolys)))
        return FLT_MAX;
    float total = 0.0f;
    glm::vec3 from = a->pos;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 c = Vec(straight_.data() + i * 3);
        total += glm::length(c - from);
        from = c;
    }
    return total;
}

bool NavCrowd::IsOnMesh(int slot) const {
    const Agent* a = Get(slot);
    return a && a->onMesh;
}

} // namespace Platform
