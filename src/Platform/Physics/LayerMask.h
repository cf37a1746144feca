#pragma once

#include <cstdint>

#include "Platform/FieldReader.h"
#include "Platform/Physics/Layers.h"

namespace Platform {

// A set of physics layers. Assets write it as a list of layer names
// (["Wall", "Ground"]) or as the raw 32-bit number.
struct LayerMask {
    uint32_t value = Layers::All;

    bool Contains(int layer) const { return layer >= 0 && layer < Layers::Count && (value >> layer & 1u) != 0; }
    operator uint32_t() const { return value; }
};

template <>
struct JsonRead<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& out, ReadContext& ctx, const std::string& path);
};

} // namespace Platform
