#pragma once

#include <string>

#include <glm/glm.hpp>

#include "Platform/Color.h"
#include "Platform/Rendering/Renderer.h"

namespace Platform {

// A flat quad at its object: facing the camera (billboard) or lying on the
// ground facing up. Tinted by color; the sprite names an image of the
// interface's sprite set, empty for a plain quad. Team tinting leaves sprites
// alone (their colours are set by the game directly).
//
// Fields: "sprite", "color", "size" ([1,1]), "offset", "billboard" (true).
class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color;
    glm::vec2 size{1.0f};
    glm::vec3 offset{0.0f};
    bool billboard = true;

    void Serialize(FieldReader& r) override;
};

} // namespace Platform
