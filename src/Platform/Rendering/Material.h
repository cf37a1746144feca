#pragma once

#include <memory>
#include <string>

#include "Platform/Color.h"
#include "Platform/FieldReader.h"

namespace Platform {

// Procedural surface detail the renderer may add on top of the colour.
enum class MaterialTexture { None, Noise, Checker };

template <>
struct EnumNames<MaterialTexture> {
    static constexpr std::pair<const char*, MaterialTexture> values[] = {
        {"none", MaterialTexture::None}, {"noise", MaterialTexture::Noise}, {"checker", MaterialTexture::Checker}};
};

// How a surface looks: "Materials/<Name>" is assets/Materials/<Name>.json, loaded
// with Assets::Load<Material> and shared by everything that names it. The name
// is the file's name unless the asset sets one; game code tells materials apart
// by name (team-tintable ones share a prefix).
class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color colour = {}) : color(colour), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    Color color;
    // Added to the lit colour; black is none.
    Color emission{0, 0, 0, 1};
    // 0 matte .. 1 glossy.
    float smoothness = 0.2f;
    // Drawn after opaque surfaces, blended by the colour's alpha.
    bool transparent = false;
    MaterialTexture texture = MaterialTexture::None;

    void Serialize(FieldReader& r);

private:
    std::string name_;
};

} // namespace Platform
