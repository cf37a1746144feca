#pragma once

#include <utility>

#include "Platform/FieldReader.h"

namespace Platform {

// Generated meshes. Each fills the box of its mesh renderer's size, centred on
// the offset: Sphere is an ellipsoid, Capsule and Cylinder stand along y, Cone has
// its base down and apex up. Quad, Disc and Ring lie flat on the x-z plane facing
// up (ground markers); their height is ignored.
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone, Quad, Disc, Ring };

template <>
struct EnumNames<PrimitiveShape> {
    static constexpr std::pair<const char*, PrimitiveShape> values[] = {
        {"Box", PrimitiveShape::Box},         {"Sphere", PrimitiveShape::Sphere},
        {"Capsule", PrimitiveShape::Capsule}, {"Cylinder", PrimitiveShape::Cylinder},
        {"Cone", PrimitiveShape::Cone},       {"Quad", PrimitiveShape::Quad},
        {"Disc", PrimitiveShape::Disc},       {"Ring", PrimitiveShape::Ring}};
};

inline bool IsFlat(PrimitiveShape shape) {
    return shape == PrimitiveShape::Quad || shape == PrimitiveShape::Disc || shape == PrimitiveShape::Ring;
}

} // namespace Platform
