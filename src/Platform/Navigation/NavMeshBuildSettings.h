#pragma once

#include <string>

namespace Platform {

class FieldReader;

// How the navigation mesh is rasterised and which agent it is made for. The mesh
// keeps the agent radius clear of walls, so agents of other radii share it.
struct NavMeshBuildSettings {
    float cellSize = 0.2f;       // horizontal voxel size, metres
    float cellHeight = 0.1f;     // vertical voxel size, metres
    float agentRadius = 0.5f;    // walls and obstacles are kept this far from the walkable area
    float agentHeight = 2.0f;    // head room an agent needs
    float agentMaxClimb = 0.4f;  // steps up to this height are walkable
    float agentMaxSlope = 45.0f; // degrees
    int tileSize = 64;           // cells per tile side; carving rebuilds whole tiles
    float maxEdgeError = 1.3f;   // how far contour simplification may stray, in cells
    int maxObstacles = 256;      // carving obstacles standing at once

    // All fields are optional in assets.
    void Serialize(FieldReader& reader);
    // Empty when the settings can be built with, else what is wrong.
    std::string Validate() const;
};

} // namespace Platform
