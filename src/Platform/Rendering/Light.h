#pragma once

#include <glm/glm.hpp>

#include "Platform/Color.h"
#include "Platform/Component.h"

namespace Platform {

// The sun of a scene: a directional light shining along its transform's forward
// (+Z), in its colour times its intensity, casting the scene's shadows when asked.
// The renderer lights everything with the one enabled last; without any it uses
// DefaultDirection and DefaultColor.
//
// Fields: "color" (DefaultColor), "intensity" (1, >= 0), "shadows" (true).
class Light final : public Component {
public:
    // From high up, behind a viewer looking along +Z over the left shoulder.
    static glm::vec3 DefaultDirection() { return glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f)); }
    static constexpr Color DefaultColor{0.72f, 0.7f, 0.64f, 1.0f};

    // The enabled light that was enabled last, or null.
    static Light* Main();

    // Where the light travels, a unit vector.
    glm::vec3 Direction() const;
    // Colour times intensity, for the shader.
    glm::vec3 Radiance() const { return glm::vec3(color.r, color.g, color.b) * intensity; }

    Color color = DefaultColor;
    float intensity = 1.0f;
    bool shadows = true;

    void Serialize(FieldReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Platform
