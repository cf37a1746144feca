/*
 * Reads material assets and resolves the material paths that other assets hold. A check registered
 * for the folder loads a material through the same Serialize as any other load. ReadMaterialPath
 * tests a path before loading it, so a bad reference is reported at the place that names it.
 */
#include "Platform/Rendering/Material.h"

#include <cmath>

#include "Platform/AssetChecks.h"
#include "Platform/Assets.h"
#include "Platform/Rendering/MaterialRef.h"

namespace Platform {

namespace {

const char* const kFolder = "Materials/";

void CheckMaterial(const std::string& name) { (void)Assets::Load<Material>(name); }

// The variable exists for its initialiser, which registers the check during static initialisation.
const bool registered = AssetChecks::Register(kFolder, &CheckMaterial);

// "assets/Materials/Wall.json" -> "Wall".
std::string StemOf(const std::string& file) {
    std::string stem = file;
    if (const auto slash = stem.find_last_of('/'); slash != std::string::npos) stem.erase(0, slash + 1);
    if (stem.ends_with(".json")) stem.resize(stem.size() - 5);
    return stem;
}

bool Finite(const Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

bool InUnitRange(const Color& c) {
    // NaN fails both comparisons and so counts as out of range.
    auto in = [](float v) { return v >= 0 && v <= 1; };
    return in(c.r) && in(c.g) && in(c.b) && in(c.a);
}

} // namespace

void Material::Serialize(FieldReader& r) {
    // Set before the optional read, so that a "name" in the asset overrides the file's name.
    name_ = StemOf(r.Context().file);
    r.Optional("name", name_);
    if (name_.empty()) r.FailAt(r.ChildPath("name"), "a material's name must not be empty");
    r("color", color);
    r.Optional("emission", emission).Optional("smoothness", smoothness).Optional("transparent", transparent);
    r.Optional("texture", texture);
    if (!Finite(color) || !InUnitRange(color)) r.FailAt(r.ChildPath("color"), "colour channels must lie in 0..1");
    // Emission may be brighter than 1 (glowing projectiles), never negative.
    if (!Finite(emission) || emission.r < 0 || emission.g < 0 || emission.b < 0 || emission.a < 0)
        r.FailAt(r.ChildPath("emission"), "emission channels must be finite and not negative");
    // Written as a negated range so that NaN fails too.
    if (!(smoothness >= 0 && smoothness <= 1)) r.FailAt(r.ChildPath("smoothness"), "smoothness must lie in 0..1");
}

MaterialRef detail::ReadMaterialPath(const std::string& path, ReadContext& ctx, const std::string& at) {
    // The bare folder "Materials/" is refused as well, since no name follows it.
    if (!path.starts_with(kFolder) || path.size() == std::char_traits<char>::length(kFolder))
        throw AssetError(ctx.file, at, "a material is named by its path, like \"Materials/Wall\", not '" + path + "'");
    // The order matters: a name that IsSafeName refuses is never looked up.
    if (!Assets::IsSafeName(path) || !Assets::Exists(path))
        throw AssetError(ctx.file, at, "no material '" + path + "' (" + Assets::Label(path) + ")");
    return Assets::Load<Material>(path);
}

} // namespace Platform
