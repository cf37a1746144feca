#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Navigation/NavMeshBox.h"
#include "Platform/Navigation/NavMeshBuildResult.h"
#include "Platform/Navigation/NavMeshBuildSettings.h"
#include "Platform/Navigation/NavMeshHit.h"
#include "Platform/Navigation/NavObstacleVolume.h"
#include "Platform/Navigation/NavPathStatus.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Platform {

class NavMeshGeometry;

// The walkable surface of the loaded battle map: built with Recast into tiles kept
// in a tile cache, so that obstacles carve holes by rebuilding only the tiles they
// touch. The current mesh (Current()) is the one agents walk on; it builds itself
// again when the scene's geometry changes (a battle scene loads or unloads).
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    static NavMesh& Current();

    // From every enabled NavMeshGeometry of the loaded scenes. The settings are kept
    // for the automatic rebuilds.
    NavMeshBuildResult Build(const NavMeshBuildSettings& settings = {});
    // From the given boxes alone; scene geometry is then ignored until the next
    // Clear or scene build.
    NavMeshBuildResult Build(const NavMeshBuildSettings& settings, std::span<const NavMeshBox> boxes);
    void Clear();
    bool IsBuilt() const;
    // Changes with every build and clear: the polygons agents held are gone.
    uint64_t Generation() const;
    // Changes with every change of the polygons: a build, a clear, a tile carved
    // again. What was worked out from the polygons holds while it stands. No two
    // meshes share a revision other than 0, which only a mesh never built has.
    uint64_t Revision() const;
    const NavMeshBuildSettings& Settings() const;

    // Builds again when the scene geometry changed since the last scene build; the
    // queries below call it first. Does nothing after a build from explicit boxes.
    void Refresh();
    void SetAutoBuild(bool value);

    // The nearest point of the mesh within maxDistance of point.
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit);
    // The same answer, looked for first on nearPolygon (an earlier hit's polygon)
    // and its neighbours: cheap for a point that moves a little between samples.
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit, uint32_t nearPolygon);
    // The walkable polygons as world-space triangles (three indices each).
    void Triangulation(std::vector<glm::vec3>& vertices, std::vector<int>& indices);
    // The corner points of the shortest path, from the mesh point nearest from to
    // the one nearest to (or as near to it as the mesh reaches).
    NavPathStatus FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);
    // Walks the mesh surface from from towards to; true when an edge of the mesh
    // stops it, with the stopping point and the edge's normal in hit.
    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit);

    // Carving obstacles. Handles (never 0) outlive rebuilds; changes take effect at
    // ApplyObstacleChanges, which the navigation step runs every frame.
    int AddObstacle(const NavObstacleVolume& volume);
    void UpdateObstacle(int handle, const NavObstacleVolume& volume);
    void RemoveObstacle(int handle);
    // Rebuilds the tiles touched by obstacle changes; true when any tile changed.
    bool ApplyObstacleChanges();
    int CarvedObstacleCount() const;

    // Scene input, kept by NavMeshGeometry while it is enabled.
    void AddGeometry(NavMeshGeometry* geometry);
    void RemoveGeometry(NavMeshGeometry* geometry);

    // For the agent manager of the engine layer.
    // The polygon nearest to point, and its nearest point, when hint or a polygon
    // next to it holds point well inside its edges on ground of one layer: then
    // every nearest-polygon search (straight or favouring the polygon underfoot)
    // finds that one. 0 when it cannot be told without a search. The last such answer
    // is kept while the polygons stand: asked again for its point, or for its nearest
    // point, it comes back whatever the hint.
    uint32_t NearestPolygonFrom(uint32_t hint, const float* point, float* nearest) const;
    // What Detour's nearest-polygon search (dtNavMeshQuery::findNearestPoly, which
    // favours the polygon underfoot) finds in the box of halfExtents around point, bit
    // for bit, measuring only polygons that could be nearer: the polygon, 0 for none,
    // and its nearest point in nearest when there is one.
    uint32_t NearestPolygon(const float* point, const float* halfExtents, float* nearest) const;
    dtNavMesh* DetourMesh() const;
    dtNavMeshQuery* Query() const;
    const dtQueryFilter& Filter() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
