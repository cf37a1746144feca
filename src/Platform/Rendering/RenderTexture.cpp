/*
 * Builds the description of a texture: a size clamped to at least one pixel and an id from a
 * process-wide counter.
 */
#include "Platform/Rendering/RenderTexture.h"

#include <atomic>

#include "Platform/Log.h"

namespace Platform {

namespace {
uint64_t NextId() {
    // Atomic, so textures made on different threads still get distinct ids.
    static std::atomic<uint64_t> next{1};
    return next++;
}

glm::ivec2 AtLeastOnePixel(glm::ivec2 size) {
    if (size.x >= 1 && size.y >= 1) return size;
    Log::Warning("RenderTexture: size ", size.x, " x ", size.y, " has no pixels; made at least 1 x 1");
    // Each axis is clamped by itself: 0 x 50 becomes 1 x 50.
    return glm::max(size, glm::ivec2(1));
}
} // namespace

RenderTexture::RenderTexture(glm::ivec2 size, ColorFormat color, DepthFormat depth)
    : size_(AtLeastOnePixel(size)), color_(color), depth_(depth), id_(NextId()) {}

RenderTexture::~RenderTexture() = default;

} // namespace Platform
