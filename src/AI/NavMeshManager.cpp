/*
 * Keeps a copy of the navigation mesh's triangles with their areas and draws random walkable
 * points from it. Refresh has to run before GetRandomPoint can succeed, and again after the mesh
 * changes, since the copy does not follow it. The two lists run in parallel: a triangle's weight
 * stands at the triangle's own index.
 */
#include "AI/NavMeshManager.h"

#include <cmath>

#include "Extensions.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Random.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::AI {

PLATFORM_REGISTER_COMPONENT(NavMeshManager);

void NavMeshManager::Awake() { instance = this; }

void NavMeshManager::OnDestroy() {
    // Another manager may have taken the place in its Awake by now; that one stays.
    if (instance == this) instance = nullptr;
}

void NavMeshManager::Refresh() {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    Platform::NavMesh::Current().Triangulation(vertices, indices);
    cachedTriangles.clear();
    cachedWeights.clear();
    const int count = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A triple with an index out of range is dropped whole, so both lists keep the same
        // length.
        if (indices[i] < 0 || indices[i + 1] < 0 || indices[i + 2] < 0 || indices[i] >= count ||
            indices[i + 1] >= count || indices[i + 2] >= count)
            continue;
        Triangle t{vertices[static_cast<size_t>(indices[i])], vertices[static_cast<size_t>(indices[i + 1])],
                   vertices[static_cast<size_t>(indices[i + 2])]};
        cachedTriangles.push_back(t);
        cachedWeights.push_back(GetTriangleSquare(t));
    }
}

float NavMeshManager::GetTriangleSquare(const Triangle& t) {
    // Heron's formula over the three side lengths.
    const float a = glm::length(t.P1 - t.P2);
    const float b = glm::length(t.P2 - t.P3);
    const float c = glm::length(t.P3 - t.P1);
    const float s = (a + b + c) / 2;
    const float product = s * (s - a) * (s - b) * (s - c);
    // Rounding can make a flat triangle's product a hair below zero.
    return product > 0 ? std::sqrt(product) : 0.0f;
}

glm::vec3 NavMeshManager::GetRandomPointOnTriangle(const Triangle& t) {
    const float r1 = Platform::Random::Value();
    const float r2 = Platform::Random::Value();
    // Without the root, points would crowd towards P1. With r1 = 0.25, s is 0.5, halfway from P1
    // to the far side, and a quarter of the area does lie in that nearer part.
    const float s = std::sqrt(r1);
    return (1 - s) * t.P1 + s * (1 - r2) * t.P2 + s * r2 * t.P3;
}

bool NavMeshManager::GetRandomPoint(glm::vec3& point) const {
    point = glm::vec3(0);
    if (cachedTriangles.empty()) return false;
    auto pick = Extensions::GetRandom(cachedTriangles, cachedWeights);
    if (!pick) return false;
    point = GetRandomPointOnTriangle(*pick);
    return true;
}

} // namespace Vorad::AI
