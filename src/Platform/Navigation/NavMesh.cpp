#include "Platform/Navigation/NavMesh.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <glm/gtc/type_ptr.hpp>

#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Navigation/NavMeshGeometry.h"
#include "Platform/Navigation/NavigationSystem.h"

namespace Platform {

namespace {

constexpr int kExpectedLayersPerTile = 4;
constexpr int kMaxLayersPerTile = 32;
constexpr int kMaxTileBits = 14;
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 256;
constexpr unsigned short kWalkableFlag = 0x01;
// Each change touches up to 8 tiles twice (remove, add); the cache rebuilds at most
// 64 tiles per batch of requests and silently drops the rest.
constexpr int kObstacleBatch = 4;
// Where from and to of a path query may be off the mesh.
constexpr float kLocateExtents[3] = {2.0f, 4.0f, 2.0f};
constexpr float kMinBoxSize = 1e-4f;

// Tiles stay uncompressed: battle maps are small, and carving reads them often.
struct PassThroughCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Query filters pass only polygons with a flag set; every built polygon is walkable.
struct WalkableFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i)
            polyFlags[i] = polyAreas[i] != DT_TILECACHE_NULL_AREA ? kWalkableFlag : 0;
    }
};

// Keeps Recast's last error line for the build message.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(std::max(len, 0)));
    }
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// A box ready to rasterise: corners, outward-wound triangles, their areas, bounds
// and, for cutters, the footprint outline.
struct PreparedBox {
    float verts[8 * 3];
    int tris[12 * 3];
    unsigned char areas[12];
    int triCount = 0;
    float bmin[3];
    float bmax[3];
    float outline[8 * 3];
    int outlineCount = 0;
    bool walkable = true;
};

bool Finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(const NavMeshBox& box, size_t index) {
    return box.name.empty() ? "box " + std::to_string(index) : "'" + box.name + "'";
}

// Convex outline of the corners seen from above (monotone chain).
int Outline(const float* verts, int count, float* out) {
    int order[8];
    for (int i = 0; i < count; ++i) order[i] = i;
    auto x = [&](int i) { return verts[i * 3 + 0]; };
    auto z = [&](int i) { return verts[i * 3 + 2]; };
    std::sort(order, order + count, [&](int a, int b) { return x(a) < x(b) || (x(a) == x(b) && z(a) < z(b)); });
    auto turn = [&](int o, int a, int b) { return (x(a) - x(o)) * (z(b) - z(o)) - (z(a) - z(o)) * (x(b) - x(o)); };
    int hull[17];
    int k = 0;
    for (int i = 0; i < count; ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], order[i]) <= 0) --k;
        hull[k++] = order[i];
    }
    for (int i = count - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], order[i]) <= 0) --k;
        hull[k++] = order[i];
    }
    const int n = std::max(k - 1, 0);
    for (int i = 0; i < n; ++i) std::memcpy(out + i * 3, verts + hull[i] * 3, sizeof(float) * 3);
    return n;
}

// Fills out from box, or says why the box cannot be used.
bool Prepare(const NavMeshBox& box, const NavMeshBuildSettings& settings, PreparedBox& out, std::string& problem) {
    if (!Finite(box.transform)) {
        problem = "has a transform that is not finite";
        return false;
    }
    const glm::vec3 axes[3] = {glm::vec3(box.transform[0]), glm::vec3(box.transform[1]), glm::vec3(box.transform[2])};
    int flat = 0;
    for (auto& a : axes)
        if (glm::length(a) < kMinBoxSize) ++flat;
    // A walkable plane is fine; a cutter needs a volume to cut with.
    if (flat > 1 || (flat == 1 && !box.walkable)) {
        problem = "has zero size";
        return false;
    }
    out.walkable = box.walkable;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
        const glm::vec3 p = glm::vec3(box.transform * local);
        out.verts[i * 3 + 0] = p.x;
        out.verts[i * 3 + 1] = p.y;
        out.verts[i * 3 + 2] = p.z;
    }
    rcCalcBounds(out.verts, 8, out.bmin, out.bmax);

    // Faces as corner quads, one per local axis and side.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    const float det = glm::determinant(glm::mat3(box.transform));
    const float handedness = det < 0.0f ? -1.0f : 1.0f;
    out.triCount = 0;
    for (int f = 0; f < 6; ++f) {
        const int axis = f / 2;
        const float side = (f % 2) ? 1.0f : -1.0f;
        // Outward from the other two axes, so flat boxes still face up and down.
        const glm::vec3 outward = side * handedness * glm::cross(axes[(axis + 1) % 3], axes[(axis + 2) % 3]);
        const int* q = kFaces[f];
        const int tri[2][3] = {{q[0], q[1], q[2]}, {q[0], q[2], q[3]}};
        for (auto& t : tri) {
            const glm::vec3 v0 = glm::make_vec3(out.verts + t[0] * 3);
            const glm::vec3 v1 = glm::make_vec3(out.verts + t[1] * 3);
            const glm::vec3 v2 = glm::make_vec3(out.verts + t[2] * 3);
            const glm::vec3 n = glm::cross(v1 - v0, v2 - v0);
            if (glm::length(n) < kMinBoxSize * kMinBoxSize) continue; // an edge of a flat box
            int* dst = out.tris + out.triCount * 3;
            dst[0] = t[0];
            const bool flip = glm::dot(n, outward) < 0.0f;
            dst[1] = flip ? t[2] : t[1];
            dst[2] = flip ? t[1] : t[2];
            ++out.triCount;
        }
    }
    std::memset(out.areas, RC_NULL_AREA, sizeof(out.areas));
    if (box.walkable) {
        rcContext quiet(false);
        rcMarkWalkableTriangles(&quiet, settings.agentMaxSlope, out.verts, 8, out.tris, out.triCount, out.areas);
    } else {
        out.outlineCount = Outline(out.verts, 8, out.outline);
    }
    return true;
}

glm::vec3 Vec(const float* v) { return glm::vec3(v[0], v[1], v[2]); }

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// A polygon's bounds, and whether the search's filter lets it through.
struct PolyBox {
    float lo[3];
    float hi[3];
    bool pass;
};

// What the nearest-polygon test reads of a polygon, worked out once per revision:
// whether it can hold a nearest answer at all, its edges seen from above, and the
// one height of its surface when it is flat.
struct PolyShape {
    uint64_t revision = 0; // the table's revision when worked out; 0: never
    bool usable = false;
    bool flat = false;
    int count = 0;
    float height = 0.0f;
    float inward = 0.0f; // the sign of the edge test on the inner side; 0: no area
    float ax[DT_VERTS_PER_POLYGON];
    float az[DT_VERTS_PER_POLYGON];
    float ex[DT_VERTS_PER_POLYGON];
    float ez[DT_VERTS_PER_POLYGON];
    float length[DT_VERTS_PER_POLYGON];
    // The ends of the detail edges on the polygon's boundary, in the order Detour's
    // closest-point search meets them (0 segments: that search is left to Detour).
    static constexpr int kMaxSegments = 12;
    uint64_t outlinedAt = 0; // the revision the segments are for
    int segments = 0;
    const float* from[kMaxSegments];
    const float* to[kMaxSegments];
};

// Each tile by its index, whether it is the only one in its column, and its
// polygons' shapes, as they stand at one revision: nearest-polygon tests look at
// many polygons a frame.
struct TileTable {
    uint64_t revision = 0;
    std::vector<const dtMeshTile*> tiles;
    std::vector<unsigned char> alone;
    std::vector<size_t> first; // each tile's first polygon in shapes and boxes
    std::vector<PolyShape> shapes;
    // Polygon bounds by tile, worked out when a search first reaches the tile at
    // this revision (boxedAt), with whether the polygon passes the filter.
    std::vector<uint64_t> boxedAt;
    std::vector<PolyBox> boxes;
    // A tile with a bounding volume tree is searched by its tree: Detour's own search then.
    bool anyTree = false;

    void Renew(const dtNavMesh& mesh, uint64_t now) {
        revision = now;
        const int count = mesh.getMaxTiles();
        tiles.assign(static_cast<size_t>(count), nullptr);
        alone.assign(static_cast<size_t>(count), 0);
        first.assign(static_cast<size_t>(count), 0);
        boxedAt.assign(static_cast<size_t>(count), 0);
        anyTree = false;
        size_t polys = 0;
        for (int i = 0; i < count; ++i) {
            const dtMeshTile* tile = mesh.getTile(i);
            tiles[static_cast<size_t>(i)] = tile;
            first[static_cast<size_t>(i)] = polys;
            const dtMeshTile* column[2];
            if (tile && tile->header) {
                alone[static_cast<size_t>(i)] = mesh.getTilesAt(tile->header->x, tile->header->y, column, 2) == 1;
                polys += static_cast<size_t>(std::max(tile->header->polyCount, 0));
                anyTree = anyTree || tile->bvTree != nullptr || tile->header->bvNodeCount > 0;
            }
        }
        // Shapes of an earlier revision are stale by their own revision.
        if (shapes.size() < polys) shapes.resize(polys);
        if (boxes.size() < polys) boxes.resize(polys);
    }

    // The bounds of a tile's polygons as Detour's search works them out, from the
    // corners in their order.
    const PolyBox* Boxes(const dtMeshTile& tile, const dtQueryFilter& filter) {
        const size_t index = static_cast<size_t>(&tile - tiles[0]);
        PolyBox* box = &boxes[first[index]];
        if (boxedAt[index] == revision) return box;
        boxedAt[index] = revision;
        for (int i = 0; i < tile.header->polyCount; ++i) {
            const dtPoly& p = tile.polys[i];
            PolyBox& b = box[i];
            b.pass = p.getType() != DT_POLYTYPE_OFFMESH_CONNECTION && (p.flags & filter.getIncludeFlags()) != 0 &&
                     (p.flags & filter.getExcludeFlags()) == 0;
            const float* v = &tile.verts[p.verts[0] * 3];
            dtVcopy(b.lo, v);
            dtVcopy(b.hi, v);
            for (int j = 1; j < p.vertCount; ++j) {
                v = &tile.verts[p.verts[j] * 3];
                dtVmin(b.lo, v);
                dtVmax(b.hi, v);
            }
        }
        return box;
    }

    // What dtNavMesh::getTileAndPolyByRef finds, and the tile's index.
    bool Find(const dtNavMesh& mesh, dtPolyRef ref, const dtMeshTile*& tile, const dtPoly*& poly,
              unsigned int& index) const {
        if (!ref) return false;
        unsigned int salt, ip;
        mesh.decodePolyId(ref, salt, index, ip);
        if (index >= tiles.size()) return false;
        const dtMeshTile* t = tiles[index];
        if (!t || t->salt != salt || !t->header || ip >= static_cast<unsigned int>(t->header->polyCount)) return false;
        tile = t;
        poly = &t->polys[ip];
        return true;
    }

    // The shape of a polygon Find gave, tested against filter as the search tests it.
    PolyShape& Shape(unsigned int index, const dtMeshTile& tile, const dtPoly& poly, const dtQueryFilter& filter) {
        PolyShape& s = shapes[first[index] + static_cast<size_t>(&poly - tile.polys)];
        if (s.revision == revision) return s;
        s.revision = revision;
        s.usable = (poly.flags & filter.getIncludeFlags()) && !(poly.flags & filter.getExcludeFlags()) &&
                   poly.getType() == DT_POLYTYPE_GROUND && tile.header->offMeshConCount == 0 && alone[index];
        const int count = std::min<int>(poly.vertCount, DT_VERTS_PER_POLYGON);
        s.count = count;
        for (int i = 0; i < count; ++i) {
            const float* a = &tile.verts[poly.verts[i] * 3];
            const float* b = &tile.verts[poly.verts[i + 1 < count ? i + 1 : 0] * 3];
            s.ax[i] = a[0];
            s.az[i] = a[2];
            s.ex[i] = b[0] - a[0];
            s.ez[i] = b[2] - a[2];
            s.length[i] = s.ex[i] * s.ex[i] + s.ez[i] * s.ez[i];
        }
        // Which way the corners wind: the inner side of every edge.
        double area = 0.0;
        for (int i = 0; i < count; ++i) area += double(s.ax[i]) * s.ez[i] - double(s.az[i]) * s.ex[i];
        s.inward = area > 0.0 ? 1.0f : area < 0.0 ? -1.0f : 0.0f;
        // Over a polygon whose corners and detail all lie at one height h, Detour's
        // height is h wherever the point is over it: a triangle gives h plus zero
        // terms, and the edge it falls back to lerps h and h. Only -0 could come out
        // as +0, so it does not count as flat.
        s.flat = false;
        if (count > 0 && tile.detailMeshes) {
            const dtPolyDetail& pd = tile.detailMeshes[&poly - tile.polys];
            const float h = tile.verts[poly.verts[0] * 3 + 1];
            bool flat = pd.triCount > 0 && std::isfinite(h) && !(h == 0.0f && std::signbit(h));
            for (int i = 0; i < count && flat; ++i) flat = Bits(tile.verts[poly.verts[i] * 3 + 1]) == Bits(h);
            for (int j = 0; j < pd.triCount && flat; ++j) {
                const unsigned char* t = &tile.detailTris[(pd.triBase + static_cast<unsigned int>(j)) * 4];
                for (int k = 0; k < 3 && flat; ++k) {
                    const float* v = t[k] < poly.vertCount
                                         ? &tile.verts[poly.verts[t[k]] * 3]
                                         : &tile.detailVerts[(pd.vertBase + (t[k] - poly.vertCount)) * 3];
                    flat = Bits(v[1]) == Bits(h);
                }
            }
            s.flat = flat;
            s.height = h;
        }
        return s;
    }

    // The same, with its boundary segments too: only closest-point searches read them.
    const PolyShape& Outline(unsigned int index, const dtMeshTile& tile, const dtPoly& poly,
                             const dtQueryFilter& filter) {
        PolyShape& s = Shape(index, tile, poly, filter);
        if (s.outlinedAt == revision) return s;
        s.outlinedAt = revision;
        const int count = s.count;
        s.segments = 0;
        if (count > 0 && tile.detailMeshes && poly.getType() == DT_POLYTYPE_GROUND) {
            const dtPolyDetail& pd = tile.detailMeshes[&poly - tile.polys];
            constexpr int kAnyBoundary = DT_DETAIL_EDGE_BOUNDARY | (DT_DETAIL_EDGE_BOUNDARY << 2) |
                                         (DT_DETAIL_EDGE_BOUNDARY << 4);
            int n = 0;
            bool fits = true;
            for (int j = 0; j < pd.triCount && fits; ++j) {
                const unsigned char* t = &tile.detailTris[(pd.triBase + static_cast<unsigned int>(j)) * 4];
                if ((t[3] & kAnyBoundary) == 0) continue;
                const float* v[3];
                for (int k = 0; k < 3; ++k)
                    v[k] = t[k] < poly.vertCount ? &tile.verts[poly.verts[t[k]] * 3]
                                                 : &tile.detailVerts[(pd.vertBase + (t[k] - poly.vertCount)) * 3];
                for (int k = 0, e = 2; k < 3; e = k++) {
                    if ((dtGetDetailTriEdgeFlags(t[3], e) & DT_DETAIL_EDGE_BOUNDARY) == 0) continue;
                    if (n == PolyShape::kMaxSegments) {
                        fits = false;
                        break;
                    }
                    s.from[n] = v[e];
                    s.to[n] = v[k];
                    ++n;
                }
            }
            s.segments = fits ? n : 0;
        }
        return s;
    }
};

// What dtNavMesh::closestPointOnPoly gives, bit for bit, from the polygon's kept
// shape: over a flat polygon the point itself at its height, beside it the nearest
// point of its boundary edges. outside: the point is known not to be over it.
void ClosestPoint(const dtNavMeshQuery& query, const PolyShape& shape, const dtMeshTile& tile, const dtPoly& poly,
                  dtPolyRef ref, const float* pos, bool outside, float* closest, bool* over) {
    if (shape.segments == 0) {
        query.closestPointOnPoly(ref, pos, closest, over);
        return;
    }
    if (!outside) {
        float verts[DT_VERTS_PER_POLYGON * 3];
        const int nv = poly.vertCount;
        for (int i = 0; i < nv; ++i) dtVcopy(&verts[i * 3], &tile.verts[poly.verts[i] * 3]);
        if (dtPointInPolygon(pos, verts, nv)) {
            // Over it: the height search, short only when the polygon is flat.
            if (!shape.flat) {
                query.closestPointOnPoly(ref, pos, closest, over);
                return;
            }
            dtVcopy(closest, pos);
            closest[1] = shape.height;
            if (over) *over = true;
            return;
        }
    }
    if (over) *over = false;
    float dmin = FLT_MAX;
    float tmin = 0.0f;
    const float* pmin = nullptr;
    const float* pmax = nullptr;
    for (int i = 0; i < shape.segments; ++i) {
        float t;
        const float d = dtDistancePtSegSqr2D(pos, shape.from[i], shape.to[i], t);
        if (d < dmin) {
            dmin = d;
            tmin = t;
            pmin = shape.from[i];
            pmax = shape.to[i];
        }
    }
    if (!pmin) {
        query.closestPointOnPoly(ref, pos, closest, over);
        return;
    }
    dtVlerp(closest, pmin, pmax, tmin);
}

// The polygons Detour's box search (dtNavMeshQuery::queryPolygons on tiles without
// a tree) hands over for the box of halfExtents around center, in its order, each
// to visit(tile, tile index, polygon index, box, ref); without working out their
// bounds every time.
template <class Visit>
void ForEachInBox(const dtNavMesh& mesh, TileTable& tiles, const dtQueryFilter& filter, const float* center,
                  const float* halfExtents, Visit&& visit) {
    float bmin[3], bmax[3];
    dtVsub(bmin, center, halfExtents);
    dtVadd(bmax, center, halfExtents);
    int minx, miny, maxx, maxy;
    mesh.calcTileLoc(bmin, &minx, &miny);
    mesh.calcTileLoc(bmax, &maxx, &maxy);
    constexpr int kMaxLayers = 32; // as many as Detour's search takes from a column
    const dtMeshTile* layers[kMaxLayers];
    for (int y = miny; y <= maxy; ++y) {
        for (int x = minx; x <= maxx; ++x) {
            const int count = mesh.getTilesAt(x, y, layers, kMaxLayers);
            for (int j = 0; j < count; ++j) {
                const dtMeshTile& tile = *layers[j];
                const unsigned int index = static_cast<unsigned int>(&tile - tiles.tiles[0]);
                const PolyBox* boxes = tiles.Boxes(tile, filter);
                const dtPolyRef base = mesh.getPolyRefBase(&tile);
                for (int i = 0; i < tile.header->polyCount; ++i) {
                    const PolyBox& b = boxes[i];
                    if (b.pass && dtOverlapBounds(bmin, bmax, b.lo, b.hi))
                        visit(tile, index, i, b, base | static_cast<dtPolyRef>(i));
                }
            }
        }
    }
}

// Revisions are numbered across all meshes, so that an answer kept for one
// revision can never be taken for another mesh's.
uint64_t NextRevision() {
    static uint64_t last = 0;
    return ++last;
}

} // namespace

struct NavMesh::Impl {
    enum class Source { None, Scene, Explicit };

    struct Obstacle {
        NavObstacleVolume volume;
        dtObstacleRef ref = 0;
        bool used = false;
        bool dirty = false;
        bool warned = false;
    };

    NavMeshBuildSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtTileCache* cache = nullptr;
    dtTileCacheAlloc allocator;
    PassThroughCompressor compressor;
    WalkableFlags flags;
    dtQueryFilter filter;
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    uint64_t generation = 0;
    uint64_t revision = 0;

    Source source = Source::None;
    bool autoBuild = true;
    bool geometryDirty = false;
    std::vector<NavMeshGeometry*> geometry;

    std::vector<Obstacle> obstacles;
    std::vector<int> freeObstacles;
    // Some obstacle waits to be carved or uncarved: the many calls that find
    // none due (each destination set) skip the walk over every slot.
    bool obstaclesDue = false;
    bool warnedTooMany = false;

    // The last certain nearest polygon (see HoldsNearest), for the point asked and for
    // its nearest point: a destination is often that very point, sampled just before.
    struct Certain {
        uint64_t revision = 0;
        dtPolyRef ref = 0;
        float asked[3] = {};
        float nearest[3] = {};
        bool over = false;
    };
    Certain certain;
    TileTable tileTable;
    // The polygons a nearest-polygon search may measure, by how far beside the point
    // they lie and in the order Detour's search meets them.
    struct Candidate {
        double beside;
        int order;
        dtPolyRef ref;
        const dtMeshTile* tile;
        unsigned int index;
        int polygon;
    };
    std::vector<Candidate> candidates;

    TileTable& Tiles() {
        if (tileTable.revision != revision) tileTable.Renew(*mesh, revision);
        return tileTable;
    }

    std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> straight = std::vector<float>(kMaxPathPolys * 3);

    Impl() {
        filter.setIncludeFlags(kWalkableFlag);
        filter.setExcludeFlags(0);
    }
    ~Impl() { Release(); }

    bool Built() const { return mesh != nullptr; }

    void Release() {
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(cache);
        dtFreeNavMesh(mesh);
        query = nullptr;
        cache = nullptr;
        mesh = nullptr;
        for (auto& o : obstacles) o.ref = 0;
    }

    void ClearMesh() {
        const bool was = Built();
        Release();
        if (was) {
            ++generation;
            revision = NextRevision();
        }
    }

    NavMeshBuildResult BuildBoxes(const NavMeshBuildSettings& s, std::span<const NavMeshBox> boxes);
    std::string BuildTile(BuildContext& ctx, const rcConfig& base, const std::vector<PreparedBox>& prepared, int tx,
                          int ty);
    void Flush();
    dtStatus Submit(Obstacle& o);
};

namespace {
NavMeshBuildResult Failed(NavMeshBuildResult result, std::string message) {
    result.ok = false;
    result.error = std::move(message);
    Log::Error("navigation mesh not built: ", result.error);
    return result;
}
} // namespace

NavMeshBuildResult NavMesh::Impl::BuildBoxes(const NavMeshBuildSettings& s, std::span<const NavMeshBox> boxes) {
    const auto started = std::chrono::steady_clock::now();
    NavMeshBuildResult result;
    ClearMesh();
    if (const std::string problem = s.Validate(); !problem.empty())
        return Failed(std::move(result), "bad settings: " + problem);
    settings = s;

    std::vector<PreparedBox> prepared;
    prepared.reserve(boxes.size());
    bool anyWalkable = false;
    for (size_t i = 0; i < boxes.size(); ++i) {
        PreparedBox p;
        std::string problem;
        if (!Prepare(boxes[i], s, p, problem)) {
            result.warnings.push_back(Describe(boxes[i], i) + " " + problem + "; skipped");
            Log::Warning("navigation mesh: ", result.warnings.back());
            continue;
        }
        anyWalkable = anyWalkable || p.walkable;
        prepared.push_back(p);
    }
    if (boxes.empty()) return Failed(std::move(result), "there is no geometry to build from");
    if (!anyWalkable)
        return Failed(std::move(result),
                      "none of the " + std::to_string(boxes.size()) + " boxes is walkable ground with a size");

    // The grid covers the ground; walls beyond it cut nothing. Tall walls are
    // clipped to the head room above the highest ground.
    float ground[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    float groundMax[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (auto& p : prepared) {
        if (!p.walkable) continue;
        dtVmin(ground, p.bmin);
        dtVmax(groundMax, p.bmax);
    }
    // Recast puts a surface at the top of the voxel it falls in. Lining the voxels
    // up with the main ground's top keeps that ground at its true height.
    const PreparedBox* main = nullptr;
    for (auto& p : prepared) {
        if (!p.walkable) continue;
        const float area = (p.bmax[0] - p.bmin[0]) * (p.bmax[2] - p.bmin[2]);
        if (!main || area > (main->bmax[0] - main->bmin[0]) * (main->bmax[2] - main->bmin[2])) main = &p;
    }
    const float groundTop = main->bmax[1];
    const float below = std::ceil((groundTop - ground[1]) / s.cellHeight) + 1.0f;
    bmin[0] = ground[0];
    bmin[1] = groundTop - s.cellHeight * (below - 0.01f);
    bmin[2] = ground[2];
    bmax[0] = groundMax[0];
    bmax[1] = groundMax[1] + s.agentHeight + 1.0f;
    bmax[2] = groundMax[2];
    if ((bmax[1] - bmin[1]) / s.cellHeight >= static_cast<float>(RC_SPAN_MAX_HEIGHT))
        return Failed(std::move(result), "the ground spans " + std::to_string(groundMax[1] - ground[1]) +
                                             " m in height, more than cell height " + std::to_string(s.cellHeight) +
                                             " can hold");

    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &gw, &gh);
    gw = std::max(gw, 1);
    gh = std::max(gh, 1);
    const int tw = (gw + s.tileSize - 1) / s.tileSize;
    const int th = (gh + s.tileSize - 1) / s.tileSize;
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tw * th * kExpectedLayersPerTile))));
    if (tileBits > kMaxTileBits)
        return Failed(std::move(result), "the ground (" + std::to_string(bmax[0] - bmin[0]) + " x " +
                                             std::to_string(bmax[2] - bmin[2]) + " m) needs " +
                                             std::to_string(tw * th) + " tiles; make cellSize or tileSize larger");
    const int polyBits = 22 - tileBits;

    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, bmin);
    meshParams.tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
    meshParams.tileHeight = static_cast<float>(s.tileSize) * s.cellSize;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polyBits;
    mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&meshParams))) {
        ClearMesh();
        return Failed(std::move(result), "the Detour mesh could not be set up");
    }

    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, bmin);
    cacheParams.cs = s.cellSize;
    cacheParams.ch = s.cellHeight;
    cacheParams.width = s.tileSize;
    cacheParams.height = s.tileSize;
    cacheParams.walkableHeight = s.agentHeight;
    cacheParams.walkableRadius = s.agentRadius;
    cacheParams.walkableClimb = s.agentMaxClimb;
    cacheParams.maxSimplificationError = s.maxEdgeError;
    cacheParams.maxTiles = tw * th * kExpectedLayersPerTile;
    cacheParams.maxObstacles = s.maxObstacles;
    cache = dtAllocTileCache();
    if (!cache || dtStatusFailed(cache->init(&cacheParams, &allocator, &compressor, &flags))) {
        ClearMesh();
        return Failed(std::move(result), "the tile cache could not be set up");
    }
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) {
        ClearMesh();
        return Failed(std::move(result), "the mesh query could not be set up");
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    dtVcopy(cfg.bmin, bmin);
    dtVcopy(cfg.bmax, bmax);

    BuildContext ctx;
    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            std::string problem = BuildTile(ctx, cfg, prepared, tx, ty);
            if (problem.empty()) continue;
            ClearMesh();
            return Failed(std::move(result),
                          "tile (" + std::to_string(tx) + ", " + std::to_string(ty) + "): " + problem);
        }
    }
    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            if (dtStatusFailed(cache->buildNavMeshTilesAt(tx, ty, mesh))) {
                ClearMesh();
                return Failed(std::move(result), "tile (" + std::to_string(tx) + ", " + std::to_string(ty) +
                                                     ") could not be turned into polygons");
            }
        }
    }

    const dtNavMesh* constMesh = mesh;
    for (int i = 0; i < constMesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = constMesh->getTile(i);
        if (!tile || !tile->header) continue;
        ++result.tiles;
        result.polygons += tile->header->polyCount;
    }
    if (result.polygons == 0) {
        ClearMesh();
        return Failed(std::move(result), "no walkable area is left (the ground is smaller than the agent, or "
                                         "walls cover all of it)");
    }

    ++generation;
    revision = NextRevision();
    for (auto& o : obstacles)
        if (o.used) o.dirty = obstaclesDue = true;
    result.ok = true;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Info("navigation mesh built: ", result.tiles, " tiles, ", result.polygons, " polygons in ", ms, " ms");
    return result;
}

std::string NavMesh::Impl::BuildTile(BuildContext& ctx, const rcConfig& base, const std::vector<PreparedBox>& prepared,
                                     int tx, int ty) {
    rcConfig cfg = base;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = bmin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[2] = bmin[2] + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[2] = bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;

    auto overlaps = [&](const PreparedBox& p) {
        return p.bmin[0] <= cfg.bmax[0] && p.bmax[0] >= cfg.bmin[0] && p.bmin[2] <= cfg.bmax[2] &&
               p.bmax[2] >= cfg.bmin[2];
    };
    if (std::none_of(prepared.begin(), prepared.end(), [&](const PreparedBox& p) { return p.walkable && overlaps(p); }))
        return {};

    auto fail = [&](const char* step) {
        std::string message = step;
        if (!ctx.lastError.empty()) message += " (" + ctx.lastError + ")";
        ctx.lastError.clear();
        return message;
    };

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the height field");
    for (auto& p : prepared) {
        if (!overlaps(p) || p.triCount == 0) continue;
        if (!rcRasterizeTriangles(&ctx, p.verts, 8, p.tris, p.areas, p.triCount, *solid, cfg.walkableClimb))
            return fail("rasterisation failed");
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("the compact height field could not be built");
    solid.reset();
    // Cutters clear the ground below them even where they are lower than a step.
    for (auto& p : prepared) {
        if (p.walkable || !overlaps(p) || p.outlineCount < 3) continue;
        // A cell height above the top too: a low cutter merges into the ground's span and lifts its top.
        rcMarkConvexPolyArea(&ctx, p.outline, p.outlineCount, p.bmin[1] - settings.agentMaxClimb,
                             p.bmax[1] + settings.cellHeight, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding by the agent radius failed");

    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layers(rcAllocHeightfieldLayerSet());
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers))
        return fail("the height field layers could not be built");

    const int count = std::min(layers->nlayers, kMaxLayersPerTile);
    for (int i = 0; i < count; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &dataSize)))
            return "a tile layer could not be stored";
        if (dtStatusFailed(cache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return "more than " + std::to_string(kExpectedLayersPerTile) + " walkable layers on top of each other";
        }
    }
    return {};
}

void NavMesh::Impl::Flush() {
    revision = NextRevision();
    bool upToDate = false;
    bool reported = false;
    // Each update rebuilds one tile; the bound only guards against a cache that never settles.
    for (int guard = 0; !upToDate && guard < 4096; ++guard) {
        if (dtStatusFailed(cache->update(0.0f, mesh, &upToDate)) && !reported) {
            Log::Error("navigation mesh: a tile could not be rebuilt around an obstacle");
            reported = true;
        }
    }
}

dtStatus NavMesh::Impl::Submit(Obstacle& o) {
    // Carve the agent radius around the obstacle, as the walls are, and reach a
    // step's height below it so it cuts the ground it stands on.
    const NavObstacleVolume& v = o.volume;
    const float r = settings.agentRadius;
    const float climb = settings.agentMaxClimb;
    auto add = [&]() -> dtStatus {
        if (v.shape == NavMeshObstacleShape::Cylinder) {
            const float pos[3] = {v.center.x, v.center.y - v.height * 0.5f - climb, v.center.z};
            return cache->addObstacle(pos, v.radius + r, v.height + climb, &o.ref);
        }
        const float center[3] = {v.center.x, v.center.y - climb * 0.5f, v.center.z};
        const float half[3] = {v.halfExtents.x + r, v.halfExtents.y + climb * 0.5f, v.halfExtents.z + r};
        return cache->addBoxObstacle(center, half, v.yaw, &o.ref);
    };
    dtStatus status = add();
    if (status & DT_BUFFER_TOO_SMALL) {
        Flush();
        status = add();
    }
    if (dtStatusFailed(status)) {
        o.ref = 0;
        if (!warnedTooMany) {
            Log::Warning("navigation mesh: more than ", settings.maxObstacles,
                         " carving obstacles at once; the rest do not carve");
            warnedTooMany = true;
        }
        return status;
    }
    // The cache carves at most 8 tiles per obstacle.
    const float reach = v.shape == NavMeshObstacleShape::Cylinder
                            ? v.radius + r
                            : 1.41f * std::max(v.halfExtents.x, v.halfExtents.z) + r;
    const float tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    const int across = static_cast<int>(std::floor((v.center.x + reach - bmin[0]) / tileWorld)) -
                       static_cast<int>(std::floor((v.center.x - reach - bmin[0]) / tileWorld)) + 1;
    const int along = static_cast<int>(std::floor((v.center.z + reach - bmin[2]) / tileWorld)) -
                      static_cast<int>(std::floor((v.center.z - reach - bmin[2]) / tileWorld)) + 1;
    if (across * along > DT_MAX_TOUCHED_TILES && !o.warned) {
        Log::Warning("navigation mesh: an obstacle ", 2 * reach, " m across spans more than ", DT_MAX_TOUCHED_TILES,
                     " tiles and is carved only in part; make tileSize larger");
        o.warned = true;
    }
    return status;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}

NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Current() { return NavigationSystem::Instance().Mesh(); }

NavMeshBuildResult NavMesh::Build(const NavMeshBuildSettings& settings) {
    auto& self = *impl_;
    std::vector<NavMeshGeometry*> sources = self.geometry;
    // Creation order, whatever order the objects were enabled in.
    std::sort(sources.begin(), sources.end(),
              [](const NavMeshGeometry* a, const NavMeshGeometry* b) { return a->InstanceID() < b->InstanceID(); });
    std::vector<NavMeshBox> boxes;
    boxes.reserve(sources.size());
    for (auto* g : sources) boxes.push_back(g->WorldBox());
    self.source = Impl::Source::Scene;
    self.geometryDirty = false;
    if (boxes.empty()) {
        self.ClearMesh();
        self.settings = settings;
        return Failed(NavMeshBuildResult{}, "no NavMeshGeometry is enabled in the loaded scenes");
    }
    NavMeshBuildResult result = self.BuildBoxes(settings, boxes);
    if (result.ok) ApplyObstacleChanges();
    return result;
}

NavMeshBuildResult NavMesh::Build(const NavMeshBuildSettings& settings, std::span<const NavMeshBox> boxes) {
    impl_->source = Impl::Source::Explicit;
    impl_->geometryDirty = false;
    NavMeshBuildResult result = impl_->BuildBoxes(settings, boxes);
    if (result.ok) ApplyObstacleChanges();
    return result;
}

void NavMesh::Clear() {
    impl_->ClearMesh();
    impl_->source = Impl::Source::None;
    impl_->geometryDirty = false;
}

bool NavMesh::IsBuilt() const { return impl_->Built(); }

uint64_t NavMesh::Generation() const { return impl_->generation; }

uint64_t NavMesh::Revision() const { return impl_->revision; }

const NavMeshBuildSettings& NavMesh::Settings() const { return impl_->settings; }

void NavMesh::SetAutoBuild(bool value) { impl_->autoBuild = value; }

void NavMesh::Refresh() {
    auto& self = *impl_;
    if (!self.autoBuild || !self.geometryDirty || self.source == Impl::Source::Explicit) return;
    self.geometryDirty = false;
    const bool anyGround =
        std::any_of(self.geometry.begin(), self.geometry.end(), [](const NavMeshGeometry* g) { return g->walkable; });
    if (!anyGround) {
        // The battle scene went away: no mesh, and no complaint about it.
        if (self.Built()) Log::Info("navigation mesh cleared: no walkable geometry is loaded");
        self.ClearMesh();
        self.source = Impl::Source::None;
        return;
    }
    Build(self.settings);
}

namespace {
// How far p lies beside the outline of the polygon's corners, seen from above, less a
// margin: every point of the polygon, its surface too, is at least as far from p.
double DistanceBeside(const float* lo, const float* hi, const float* p) {
    constexpr double kMargin = 1e-3;
    const double dx = std::max({double(lo[0]) - p[0], double(p[0]) - hi[0], 0.0});
    const double dz = std::max({double(lo[2]) - p[2], double(p[2]) - hi[2], 0.0});
    const double x = std::max(dx - kMargin, 0.0), z = std::max(dz - kMargin, 0.0);
    return x * x + z * z;
}

double DistanceBeside(const dtMeshTile& tile, const dtPoly& poly, const float* p) {
    float lo[3] = {FLT_MAX, 0.0f, FLT_MAX};
    float hi[3] = {-FLT_MAX, 0.0f, -FLT_MAX};
    for (int i = 0; i < poly.vertCount; ++i) {
        const float* v = &tile.verts[poly.verts[i] * 3];
        lo[0] = std::min(lo[0], v[0]);
        hi[0] = std::max(hi[0], v[0]);
        lo[2] = std::min(lo[2], v[2]);
        hi[2] = std::max(hi[2], v[2]);
    }
    return DistanceBeside(lo, hi, p);
}

// With a margin above rounding, so that only a polygon that could not win is passed over.
bool CannotBeat(double besideSqr, double best) { return besideSqr > best * (1.0 + 1e-5); }

// The polygon point nearest to a point, by straight-line distance.
class NearestPoint final : public dtPolyQuery {
public:
    NearestPoint(const dtNavMeshQuery& query, const float* point) : query_(query), point_(point) {}
    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            if (ref && CannotBeat(DistanceBeside(*tile, *polys[i], point_), best)) continue;
            float closest[3];
            if (dtStatusSucceed(query_.closestPointOnPoly(refs[i], point_, closest, nullptr))) Measure(refs[i], closest);
        }
    }
    // The same for one polygon the box search hands over with its bounds and shape.
    void Visit(const dtMeshTile& tile, const PolyShape& shape, int polygon, const PolyBox& box, dtPolyRef polyRef) {
        const double beside = DistanceBeside(box.lo, box.hi, point_);
        if (ref && CannotBeat(beside, best)) return;
        float closest[3];
        ClosestPoint(query_, shape, tile, tile.polys[polygon], polyRef, point_, beside > 0.0, closest, nullptr);
        Measure(polyRef, closest);
    }
    void Reset() {
        best = DBL_MAX;
        ref = 0;
    }
    double best = DBL_MAX;
    dtPolyRef ref = 0;
    float nearest[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& query_;
    const float* point_;

    void Measure(dtPolyRef polyRef, const float* closest) {
        // In doubles: far from the mesh, float squares cannot tell nearby edge points apart.
        double d = 0.0;
        for (int k = 0; k < 3; ++k) d += (double(closest[k]) - point_[k]) * (double(closest[k]) - point_[k]);
        if (d < best) {
            best = d;
            ref = polyRef;
            dtVcopy(nearest, closest);
        }
    }
};

// The height of the surface over p, found as Detour's own point-on-polygon query
// finds it for a point inside the polygon: false where no detail triangle holds p
// (then that query's edge search decides).
bool HeightOver(const dtMeshTile& tile, const dtPoly& poly, const float* p, float& height) {
    const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
    for (int j = 0; j < detail.triCount; ++j) {
        const unsigned char* t = &tile.detailTris[(detail.triBase + static_cast<unsigned int>(j)) * 4];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = t[k] < poly.vertCount ? &tile.verts[poly.verts[t[k]] * 3]
                                         : &tile.detailVerts[(detail.vertBase + (t[k] - poly.vertCount)) * 3];
        if (dtClosestHeightPointTriangle(p, v[0], v[1], v[2], height)) return true;
    }
    return false;
}

// Whether ref certainly is the polygon nearest to p, and then its nearest point.
// It is when p lies inside it farther from each edge than from its surface: every
// other polygon of one-layer ground lies beyond those edges, so it is farther, and
// a search favouring the polygon underfoot picks this one as well.
bool HoldsNearest(const dtNavMesh& mesh, TileTable& tiles, const dtNavMeshQuery& query, const dtQueryFilter& filter,
                  dtPolyRef ref, const float* p, float* nearest) {
    // A margin above float error, so that a point near an edge is left to the search.
    constexpr float kSlack = 1e-3f;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    unsigned int index = 0;
    if (!tiles.Find(mesh, ref, tile, poly, index)) return false;
    // Ground passing the filter, as the search tests it, with no other layer of the
    // tile (a floor above or below) that could lie nearer.
    const PolyShape& shape = tiles.Shape(index, *tile, *poly, filter);
    if (!shape.usable) return false;
    // p on one side of every edge (seen from above) lies inside, and no nearer to
    // an edge than to the edge's line. Most polygons tried lie beside p, and their
    // first edges tell.
    const int count = shape.count;
    float side[DT_VERTS_PER_POLYGON];
    float sign = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float s = shape.ex[i] * (p[2] - shape.az[i]) - shape.ez[i] * (p[0] - shape.ax[i]);
        if (i == 0) sign = s > 0.0f ? 1.0f : -1.0f;
        side[i] = s * sign;
        if (!(side[i] > 0.0f)) return false;
    }
    // Straight over or under p, as the query puts it for a point inside.
    float closest[3] = {p[0], p[1], p[2]};
    if (shape.flat)
        closest[1] = shape.height;
    else if (!HeightOver(*tile, *poly, p, closest[1]) &&
             dtStatusFailed(query.closestPointOnPoly(ref, p, closest, nullptr)))
        return false;
    // Farther from each edge's line than from the surface, squared: side² / length².
    const float reach = dtVdist(p, closest) + kSlack;
    for (int i = 0; i < count; ++i)
        if (!(reach * reach * shape.length[i] < side[i] * side[i])) return false;
    dtVcopy(nearest, closest);
    return true;
}

} // namespace

uint32_t NavMesh::NearestPolygonFrom(uint32_t hint, const float* point, float* nearest) const {
    auto& self = *impl_;
    if (!self.Built() || !hint) return 0;
    auto& known = self.certain;
    // Bit for bit: the nearest point is to come out exactly as the test would make it.
    if (known.ref && known.revision == self.revision &&
        (std::memcmp(point, known.asked, sizeof known.asked) == 0 ||
         (known.over && std::memcmp(point, known.nearest, sizeof known.nearest) == 0))) {
        dtVcopy(nearest, known.nearest);
        return known.ref;
    }
    const auto found = [&](dtPolyRef ref) {
        known.revision = self.revision;
        known.ref = ref;
        dtVcopy(known.asked, point);
        dtVcopy(known.nearest, nearest);
        // A nearest point straight over or under the point asked lies as deep inside
        // the polygon, on its surface: the test holds for it too, with itself as answer.
        known.over = std::memcmp(&point[0], &nearest[0], sizeof(float)) == 0 &&
                     std::memcmp(&point[2], &nearest[2], sizeof(float)) == 0;
        return ref;
    };
    TileTable& tiles = self.Tiles();
    if (HoldsNearest(*self.mesh, tiles, *self.query, self.filter, hint, point, nearest)) return found(hint);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    unsigned int index = 0;
    if (!tiles.Find(*self.mesh, hint, tile, poly, index)) return 0;
    // A neighbour lies beyond the edge it shares with the hint (both are convex), so
    // it can hold the point only when the point is beyond that edge too. At most one
    // polygon holds it, so which are passed over changes nothing.
    const PolyShape& shape = tiles.Shape(index, *tile, *poly, self.filter);
    unsigned int beyond = ~0u;
    if (shape.inward != 0.0f) {
        beyond = 0;
        for (int e = 0; e < shape.count; ++e)
            if (shape.inward * (shape.ex[e] * (point[2] - shape.az[e]) - shape.ez[e] * (point[0] - shape.ax[e])) < 0.0f)
                beyond |= 1u << e;
    }
    for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
        const dtLink& link = tile->links[i];
        if (link.ref && (beyond >> link.edge & 1u) &&
            HoldsNearest(*self.mesh, tiles, *self.query, self.filter, link.ref, point, nearest))
            return found(link.ref);
    }
    return 0;
}

uint32_t NavMesh::NearestPolygon(const float* point, const float* halfExtents, float* nearest) const {
    auto& self = *impl_;
    // No point, no box: nothing is near (Detour's search refuses them too).
    if (!self.Built() || !point || !halfExtents || !dtVisfinite(point) || !dtVisfinite(halfExtents)) return 0;
    TileTable& tiles = self.Tiles();
    if (tiles.anyTree) {
        dtPolyRef ref = 0;
        self.query->findNearestPoly(point, halfExtents, &self.filter, &ref, nearest);
        return ref;
    }
    // Every polygon the search would measure, with the order it would measure them in.
    auto& candidates = self.candidates;
    candidates.clear();
    ForEachInBox(*self.mesh, tiles, self.filter, point, halfExtents,
                 [&](const dtMeshTile& tile, unsigned int index, int i, const PolyBox& box, dtPolyRef ref) {
                     candidates.push_back({DistanceBeside(box.lo, box.hi, point),
                                           static_cast<int>(candidates.size()), ref, &tile, index, i});
                 });
    // Nearest first, so that the rest can be passed over. A polygon beside the point
    // is not under it, so its distance is the straight one, no less than beside.
    std::sort(candidates.begin(), candidates.end(), [](const Impl::Candidate& a, const Impl::Candidate& b) {
        return a.beside < b.beside || (a.beside == b.beside && a.order < b.order);
    });
    dtPolyRef best = 0;
    float bestDistance = FLT_MAX;
    int bestOrder = 0;
    float bestPoint[3] = {0.0f, 0.0f, 0.0f};
    for (const Impl::Candidate& c : candidates) {
        if (best && CannotBeat(c.beside, bestDistance)) break;
        // The search keeps the first it met of equally near polygons.
        if (best && bestDistance == 0.0f && c.order > bestOrder) continue;
        float closest[3];
        bool over = false;
        const dtPoly& poly = c.tile->polys[c.polygon];
        ClosestPoint(*self.query, tiles.Outline(c.index, *c.tile, poly, self.filter), *c.tile, poly, c.ref, point,
                     c.beside > 0.0, closest, &over);
        // Measured as the search measures: under the point, the height beyond a step's
        // climb; elsewhere the straight distance.
        float diff[3];
        dtVsub(diff, point, closest);
        float d;
        if (over) {
            d = dtAbs(diff[1]) - c.tile->header->walkableClimb;
            d = d > 0 ? d * d : 0;
        } else {
            d = dtVlenSqr(diff);
        }
        if (d < bestDistance || (best && d == bestDistance && c.order < bestOrder)) {
            best = c.ref;
            bestDistance = d;
            bestOrder = c.order;
            dtVcopy(bestPoint, closest);
        }
    }
    if (best) dtVcopy(nearest, bestPoint);
    return best;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) {
    return SamplePosition(point, maxDistance, hit, 0);
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit, uint32_t nearPolygon) {
    hit = NavMeshHit{};
    Refresh();
    auto& self = *impl_;
    if (!self.Built() || !Finite(point) || !(maxDistance >= 0.0f)) return false;
    const float p[3] = {point.x, point.y, point.z};
    float at[3];
    if (const dtPolyRef ref = NearestPolygonFrom(nearPolygon, p, at)) {
        // Measured as the search measures it.
        double d = 0.0;
        for (int k = 0; k < 3; ++k) d += (double(at[k]) - p[k]) * (double(at[k]) - p[k]);
        const float distance = static_cast<float>(std::sqrt(d));
        if (distance > maxDistance) return false;
        hit.position = Vec(at);
        hit.normal = glm::vec3(0, 1, 0);
        hit.distance = distance;
        hit.polygon = ref;
        hit.hit = true;
        return true;
    }
    TileTable& tiles = self.Tiles();
    // Search only where the mesh is: a huge distance would otherwise walk empty tiles.
    auto search = [&](float reach, NearestPoint& nearest) {
        float lo[3], hi[3], center[3], extents[3];
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::max(point[i] - reach, self.bmin[i] - 1.0f);
            hi[i] = std::min(point[i] + reach, self.bmax[i] + 1.0f);
            if (lo[i] > hi[i]) return;
            center[i] = (lo[i] + hi[i]) * 0.5f;
            extents[i] = (hi[i] - lo[i]) * 0.5f;
        }
        if (tiles.anyTree)
            self.query->queryPolygons(center, extents, &self.filter, &nearest);
        else
            ForEachInBox(*self.mesh, tiles, self.filter, center, extents,
                         [&](const dtMeshTile& tile, unsigned int index, int i, const PolyBox& box, dtPolyRef ref) {
                             const PolyShape& shape = tiles.Outline(index, tile, tile.polys[i], self.filter);
                             nearest.Visit(tile, shape, i, box, ref);
                         });
    };
    NearestPoint nearest(*self.query, p);
    // Nothing nearer than a polygon point already found lies outside a box that
    // reaches that far (a little farther, for rounding): the search needs no more.
    float reach = maxDistance;
    const auto within = [&](double squared) {
        reach = std::min(reach, static_cast<float>(std::sqrt(squared)) + 0.01f);
    };
    // The hinted polygon is one the search would measure too: its distance bounds
    // the box. A point on it or near it then takes a small box with few polygons.
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    unsigned int index = 0;
    bool hinted = false;
    if (nearPolygon && tiles.Find(*self.mesh, nearPolygon, tile, poly, index) &&
        poly->getType() == DT_POLYTYPE_GROUND && (poly->flags & self.filter.getIncludeFlags()) &&
        !(poly->flags & self.filter.getExcludeFlags())) {
        float on[3];
        ClosestPoint(*self.query, tiles.Outline(index, *tile, *poly, self.filter), *tile, *poly, nearPolygon, p, false,
                     on, nullptr);
        double d = 0.0;
        for (int k = 0; k < 3; ++k) d += (double(on[k]) - p[k]) * (double(on[k]) - p[k]);
        within(d);
        hinted = true;
    }
    // Without one, most points still lie on or next to the mesh: a small box finds
    // them with few polygons, and a point found within the box's reach is the
    // nearest of all, since anything nearer lies inside the box too.
    constexpr float kNearReach = 0.5f;
    if (!hinted && maxDistance > kNearReach) {
        search(kNearReach, nearest);
        if (!nearest.ref || nearest.best > double(kNearReach) * kNearReach) {
            if (nearest.ref) within(nearest.best);
            nearest.Reset();
        }
    }
    if (!nearest.ref) search(reach, nearest);
    if (!nearest.ref) return false;
    const float distance = static_cast<float>(std::sqrt(nearest.best));
    if (distance > maxDistance) return false;
    hit.position = Vec(nearest.nearest);
    hit.normal = glm::vec3(0, 1, 0);
    hit.distance = distance;
    hit.polygon = nearest.ref;
    hit.hit = true;
    return true;
}

void NavMesh::Triangulation(std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    Refresh();
    if (!impl_->Built()) return;
    const dtNavMesh* mesh = impl_->mesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        const int base = static_cast<int>(vertices.size());
        for (int v = 0; v < tile->header->vertCount; ++v) vertices.push_back(Vec(tile->verts + v * 3));
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int k = 2; k < poly.vertCount; ++k) {
                indices.push_back(base + poly.verts[0]);
                indices.push_back(base + poly.verts[k - 1]);
                indices.push_back(base + poly.verts[k]);
            }
        }
    }
}

NavPathStatus NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) {
    corners.clear();
    Refresh();
    auto& self = *impl_;
    if (!self.Built() || !Finite(from) || !Finite(to)) return NavPathStatus::Invalid;
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    float start[3], end[3];
    const dtPolyRef startRef = NearestPolygon(a, kLocateExtents, start);
    const dtPolyRef endRef = NearestPolygon(b, kLocateExtents, end);
    if (!startRef || !endRef) return NavPathStatus::Invalid;
    int count = 0;
    const dtStatus status =
        self.query->findPath(startRef, endRef, start, end, &self.filter, self.path.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return NavPathStatus::Invalid;
    const bool partial = self.path[static_cast<size_t>(count - 1)] != endRef;
    if (partial) self.query->closestPointOnPoly(self.path[static_cast<size_t>(count - 1)], end, end, nullptr);
    int straightCount = 0;
    if (dtStatusFailed(self.query->findStraightPath(start, end, self.path.data(), count, self.straight.data(), nullptr,
                                                    nullptr, &straightCount, kMaxPathPolys)))
        return NavPathStatus::Invalid;
    for (int i = 0; i < straightCount; ++i) corners.push_back(Vec(self.straight.data() + i * 3));
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) {
    hit = NavMeshHit{};
    Refresh();
    auto& self = *impl_;
    if (!self.Built() || !Finite(from) || !Finite(to)) return false;
    const float a[3] = {from.x, from.y, from.z};
    float start[3];
    const dtPolyRef startRef = NearestPolygon(a, kLocateExtents, start);
    if (!startRef) return false;
    const float b[3] = {to.x, start[1], to.z};
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    int count = 0;
    if (dtStatusFailed(
            self.query->raycast(startRef, start, b, &self.filter, &t, normal, self.path.data(), &count, kMaxPathPolys)))
        return false;
    const bool blocked = t < 1.0f;
    const glm::vec3 s = Vec(start);
    glm::vec3 at = blocked ? s + (Vec(b) - s) * t : Vec(b);
    if (count > 0) {
        float h = at.y;
        const float p[3] = {at.x, at.y, at.z};
        if (dtStatusSucceed(self.query->getPolyHeight(self.path[static_cast<size_t>(count - 1)], p, &h))) at.y = h;
    }
    hit.position = at;
    hit.normal = blocked ? Vec(normal) : glm::vec3(0.0f);
    hit.distance = glm::length(glm::vec2(at.x - s.x, at.z - s.z));
    hit.hit = blocked;
    return blocked;
}

int NavMesh::AddObstacle(const NavObstacleVolume& volume) {
    auto& self = *impl_;
    int index;
    if (!self.freeObstacles.empty()) {
        index = self.freeObstacles.back();
        self.freeObstacles.pop_back();
    } else {
        index = static_cast<int>(self.obstacles.size());
        self.obstacles.emplace_back();
    }
    auto& o = self.obstacles[static_cast<size_t>(index)];
    o = Impl::Obstacle{};
    o.volume = volume;
    o.used = true;
    o.dirty = self.obstaclesDue = true;
    return index + 1;
}

void NavMesh::UpdateObstacle(int handle, const NavObstacleVolume& volume) {
    auto& list = impl_->obstacles;
    if (handle < 1 || handle > static_cast<int>(list.size()) || !list[static_cast<size_t>(handle - 1)].used) return;
    auto& o = list[static_cast<size_t>(handle - 1)];
    o.volume = volume;
    o.dirty = impl_->obstaclesDue = true;
}

void NavMesh::RemoveObstacle(int handle) {
    auto& list = impl_->obstacles;
    if (handle < 1 || handle > static_cast<int>(list.size()) || !list[static_cast<size_t>(handle - 1)].used) return;
    auto& o = list[static_cast<size_t>(handle - 1)];
    o.used = false;
    o.dirty = impl_->obstaclesDue = true;
}

bool NavMesh::ApplyObstacleChanges() {
    auto& self = *impl_;
    if (!self.obstaclesDue) return false;
    const auto stillDue = [&] {
        self.obstaclesDue =
            std::any_of(self.obstacles.begin(), self.obstacles.end(), [](const Impl::Obstacle& o) { return o.dirty; });
    };
    bool changed = false;
    if (!self.Built()) {
        // The next build carves what is in use; freed slots can go at once.
        for (size_t i = 0; i < self.obstacles.size(); ++i) {
            auto& o = self.obstacles[i];
            if (o.dirty && !o.used) {
                o.dirty = false;
                self.freeObstacles.push_back(static_cast<int>(i));
            }
        }
        stillDue();
        return false;
    }
    // Removals first, so that their room in the cache is free for the additions.
    int batch = 0;
    for (auto& o : self.obstacles) {
        if (!o.dirty || !o.ref) continue;
        if (self.cache->removeObstacle(o.ref) & DT_BUFFER_TOO_SMALL) {
            self.Flush();
            self.cache->removeObstacle(o.ref);
        }
        o.ref = 0;
        changed = true;
        if (++batch >= kObstacleBatch) {
            self.Flush();
            batch = 0;
        }
    }
    if (batch > 0) self.Flush();
    batch = 0;
    for (size_t i = 0; i < self.obstacles.size(); ++i) {
        auto& o = self.obstacles[i];
        if (!o.dirty) continue;
        if (!o.used) {
            o.dirty = false;
            self.freeObstacles.push_back(static_cast<int>(i));
            continue;
        }
        // One that found no room stays due and tries again next time.
        if (dtStatusFailed(self.Submit(o))) continue;
        o.dirty = false;
        changed = true;
        if (++batch >= kObstacleBatch) {
            self.Flush();
            batch = 0;
        }
    }
    if (batch > 0) self.Flush();
    stillDue();
    return changed;
}

int NavMesh::CarvedObstacleCount() const {
    return static_cast<int>(std::count_if(impl_->obstacles.begin(), impl_->obstacles.end(),
                                          [](const Impl::Obstacle& o) { return o.ref != 0; }));
}

void NavMesh::AddGeometry(NavMeshGeometry* geometry) {
    auto& list = impl_->geometry;
    if (std::find(list.begin(), list.end(), geometry) == list.end()) list.push_back(geometry);
    impl_->geometryDirty = true;
}

void NavMesh::RemoveGeometry(NavMeshGeometry* geometry) {
    auto& list = impl_->geometry;
    auto it = std::find(list.begin(), list.end(), geometry);
    if (it == list.end()) return;
    list.erase(it);
    impl_->geometryDirty = true;
}

dtNavMesh* NavMesh::DetourMesh() const { return impl_->mesh; }

dtNavMeshQuery* NavMesh::Query() const { return impl_->query; }

const dtQueryFilter& NavMesh::Filter() const { return impl_->filter; }

} // namespace Platform
