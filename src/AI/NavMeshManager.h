#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Platform/Component.h"

namespace Vorad::AI {

// Caches the walkable triangles of the loaded map and picks points spread
// evenly over the whole walkable area (spawns of battlers, chests, runes).
class NavMeshManager : public Platform::Component {
public:
    class Triangle {
    public:
        glm::vec3 P1{0}, P2{0}, P3{0};
    };

    static NavMeshManager* Instance() { return instance; }

    // Reads the triangulation of the navigation mesh again.
    void Refresh();
    // False (point at the origin) while nothing walkable is cached.
    bool GetRandomPoint(glm::vec3& point) const;
    static float GetTriangleSquare(const Triangle& triangle);
    static glm::vec3 GetRandomPointOnTriangle(const Triangle& triangle);

    const std::vector<Triangle>& CachedTriangles() const { return cachedTriangles; }
    const std::vector<float>& CachedWeights() const { return cachedWeights; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline NavMeshManager* instance = nullptr;
    std::vector<Triangle> cachedTriangles;
    std::vector<float> cachedWeights;
};

} // namespace Vorad::AI
