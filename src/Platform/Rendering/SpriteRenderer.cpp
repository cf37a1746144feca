/*
 * Reads a sprite's fields after those of Renderer and reports a size or offset that is out of
 * range.
 */
#include "Platform/Rendering/SpriteRenderer.h"

#include <cmath>

#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Serialize(FieldReader& r) {
    Renderer::Serialize(r);
    r.Optional("sprite", sprite).Optional("color", color).Optional("size", size).Optional("offset", offset);
    r.Optional("billboard", billboard);
    // The finite test is needed beside the sign test, since infinity is greater than 0 too.
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0))
        r.FailAt(r.ChildPath("size"), "size must be finite and positive");
    if (!(std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z)))
        r.FailAt(r.ChildPath("offset"), "offset must be finite");
}

} // namespace Platform
