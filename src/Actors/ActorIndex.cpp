#include "Actors/ActorIndex.h"

#include "Actors/Actor.h"
#include "ObjectPool.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Transform.h"

namespace Vorad::Actors {

namespace {
constexpr float kCellSize = 8.0f;
constexpr int kMaxCells = 256; // per side; far-flung actors widen the cells instead
} // namespace

ActorIndex ActorIndex::instance;

bool ActorIndex::RegisterReset() {
    Platform::ProcessStatics::OnReset([] {
        instance.entries.clear();
        instance.dirty = true;
        instance.enabled = true;
    });
    return true;
}
const bool ActorIndex::resetRegistered = ActorIndex::RegisterReset();

void ActorIndex::Build() {
    const auto& list = ObjectPool<Actor>::GetList();
    const auto count = static_cast<uint32_t>(list.size());
    // What the last build's cells were laid out for; see below.
    const bool sameRegistry = !dirty && count == entries.size();
    const int builtWidth = width, builtHeight = height;
    entries.resize(count);
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    maxRadius = 0;
    if (count > 0) {
        const glm::vec3 first = list[0]->transform()->Position();
        minX = maxX = first.x;
        minZ = maxZ = first.z;
    }
    for (uint32_t i = 0; i < count; ++i) {
        Actor* actor = list[i];
        const glm::vec3 p = actor->transform()->Position();
        maxRadius = std::max(maxRadius, actor->Radius());
        entries[i] = {actor, i, p};
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    cellSize = kCellSize;
    const float extent = std::max(maxX - minX, maxZ - minZ);
    if (!std::isfinite(extent)) {
        // A broken position: leave everything in one cell; queries still answer right.
        minX = minZ = 0;
        cellSize = 1;
        width = height = 1;
    } else {
        if (extent / cellSize >= kMaxCells) cellSize = extent / (kMaxCells - 1);
        width = static_cast<int>((maxX - minX) / cellSize) + 1;
        height = static_cast<int>((maxZ - minZ) / cellSize) + 1;
    }
    originX = minX;
    originZ = minZ;

    // Each entry's cell. With the registry, its teams and the grid's size as at
    // the last build and every entry in the cell it had, the counting sort would
    // lay out what it laid out then, so that is kept (the grid's place and cell
    // size are taken afresh above either way).
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    bool sameCells = sameRegistry && width == builtWidth && height == builtHeight && cellStart.size() == cells + 1;
    cellOf.resize(count);
    const bool gridded = width > 1 || height > 1;
    for (uint32_t e = 0; e < count; ++e) {
        int x = 0, z = 0;
        if (gridded) {
            x = std::clamp(static_cast<int>((entries[e].position.x - originX) / cellSize), 0, width - 1);
            z = std::clamp(static_cast<int>((entries[e].position.z - originZ) / cellSize), 0, height - 1);
        }
        const auto cell = static_cast<uint32_t>(z * width + x);
        sameCells = sameCells && cellOf[e] == cell;
        cellOf[e] = cell;
    }
    if (!sameCells) {
        // A counting sort by cell: counts, running totals (each cell's end), then
        // entries placed from the back, which leaves each cell's start behind and
        // keeps each cell in registry order.
        cellStart.assign(cells + 1, 0);
        cellTeams.assign(cells, 0);
        uint32_t* start = cellStart.data();
        uint32_t* teams = cellTeams.data();
        for (uint32_t e = 0; e < count; ++e) {
            ++start[cellOf[e]];
            teams[cellOf[e]] |= TeamBit(entries[e].actor->TeamID());
        }
        uint32_t total = 0;
        for (size_t c = 0; c < cells; ++c) start[c] = total += start[c];
        start[cells] = total;
        cellEntries.resize(count);
        for (uint32_t e = count; e-- > 0;) cellEntries[--start[cellOf[e]]] = e;
    }

    dirty = false;
    builtMoves = Platform::Transform::WatchedMoves();
    ++builds;
}

} // namespace Vorad::Actors
