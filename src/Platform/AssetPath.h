#pragma once

#include <string>

#include "Platform/Assets.h"
#include "Platform/FieldReader.h"

namespace Platform {

// A field naming another asset ("VFX/Hit"); reading checks that it exists, so a
// dangling path is caught when the referring asset loads. Empty means none.
struct AssetPath {
    std::string path;

    bool Empty() const { return path.empty(); }
    friend bool operator==(const AssetPath&, const AssetPath&) = default;
};

template <>
struct JsonRead<AssetPath> {
    static void Read(const nlohmann::json& j, AssetPath& out, ReadContext& ctx, const std::string& at) {
        if (j.is_null()) {
            out.path.clear();
            return;
        }
        JsonRead<std::string>::Read(j, out.path, ctx, at);
        if (!out.path.empty() && !Assets::Exists(out.path))
            throw AssetError(ctx.file, at, "no asset named '" + out.path + "'");
    }
};

} // namespace Platform
