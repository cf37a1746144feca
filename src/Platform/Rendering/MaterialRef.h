#pragma once

#include <memory>
#include <string>

#include "Platform/FieldReader.h"
#include "Platform/Rendering/Material.h"

namespace Platform {

// A material slot's value: the shared, immutable asset record, or empty.
using MaterialRef = std::shared_ptr<const Material>;

namespace detail {
// The material asset at path; an AssetError naming file and at when there is none.
MaterialRef ReadMaterialPath(const std::string& path, ReadContext& ctx, const std::string& at);
} // namespace detail

// Authored as the asset path, "Materials/Wall"; null or "" is no material.
template <>
struct JsonRead<MaterialRef> {
    static void Read(const nlohmann::json& j, MaterialRef& out, ReadContext& ctx, const std::string& at) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        std::string path;
        JsonRead<std::string>::Read(j, path, ctx, at);
        out = path.empty() ? nullptr : detail::ReadMaterialPath(path, ctx, at);
    }
};

} // namespace Platform
