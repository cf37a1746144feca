/*
 * Reads the mesh build settings from an asset and decides whether a mesh can be built with them.
 * Serialize reads the fields first and then fails with the message from Validate, which stops at
 * the first broken rule, so one problem is reported at a time.
 */
#include "Platform/Navigation/NavMeshBuildSettings.h"

#include <cmath>

#include "Platform/FieldReader.h"

namespace Platform {

void NavMeshBuildSettings::Serialize(FieldReader& r) {
    r.Optional("cellSize", cellSize)
        .Optional("cellHeight", cellHeight)
        .Optional("agentRadius", agentRadius)
        .Optional("agentHeight", agentHeight)
        .Optional("agentMaxClimb", agentMaxClimb)
        .Optional("agentMaxSlope", agentMaxSlope)
        .Optional("tileSize", tileSize)
        .Optional("maxEdgeError", maxEdgeError)
        .Optional("maxObstacles", maxObstacles);
    const std::string problem = Validate();
    if (!problem.empty()) r.Fail(problem);
}

// The order matters: cellSize is known to be at least 0.01 before the border calculation divides
// by it.
std::string NavMeshBuildSettings::Validate() const {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(cellSize) || cellSize < 0.01f) return "cellSize must be at least 0.01";
    if (!positive(cellHeight) || cellHeight < 0.01f) return "cellHeight must be at least 0.01";
    if (!std::isfinite(agentRadius) || agentRadius < 0.0f) return "agentRadius must not be negative";
    if (!positive(agentHeight)) return "agentHeight must be positive";
    if (!std::isfinite(agentMaxClimb) || agentMaxClimb < 0.0f) return "agentMaxClimb must not be negative";
    if (!std::isfinite(agentMaxSlope) || agentMaxSlope < 0.0f || agentMaxSlope >= 90.0f)
        return "agentMaxSlope must be from 0 up to (not including) 90 degrees";
    if (!positive(maxEdgeError)) return "maxEdgeError must be positive";
    if (maxObstacles < 1 || maxObstacles > 4096) return "maxObstacles must be from 1 to 4096";
    // Layers store their size in a byte, border included.
    const int border = static_cast<int>(std::ceil(agentRadius / cellSize)) + 3;
    // The border lies on both sides of the tile, hence twice. With the defaults, 0.5 / 0.2 rounds
    // up to 3, plus 3 gives a border of 6, and 64 + 12 = 76 cells fit; the largest tileSize would
    // then be 243.
    if (tileSize < 16 || tileSize + 2 * border > 255)
        return "tileSize must be at least 16 and, with the agent radius border, at most 255 cells";
    // Whole voxels of height, climb and radius: they must not round to nothing.
    if (agentHeight < cellHeight * 3) return "agentHeight must be at least three cellHeight";
    return {};
}

} // namespace Platform
