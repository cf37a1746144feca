/*
 * Keeps the enabled lights in one shared list, where enabling appends and disabling removes, so
 * the light in force is the last entry and the previous one takes over when it goes.
 */
#include "Platform/Rendering/Light.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/FieldReader.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Light);

namespace {
// Enabled lights, in the order they were enabled.
std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    static const bool registered = [] {
        ProcessStatics::OnReset([] { lights.clear(); });
        return true;
    }();
    (void)registered;
    return lights;
}
} // namespace

Light* Light::Main() {
    const auto& lights = Enabled();
    return lights.empty() ? nullptr : lights.back();
}

glm::vec3 Light::Direction() const {
    const glm::vec3 forward = transform()->Forward();
    // Normalised by hand because glm::normalize divides by the length, which for a zero vector
    // gives no usable direction.
    const float length = glm::length(forward);
    // A transform scaled or turned into nothing still lights the scene.
    return std::isfinite(length) && length > 1e-6f ? forward / length : DefaultDirection();
}

void Light::OnEnable() {
    auto& lights = Enabled();
    // A light enabled again moves to the back and so becomes Main.
    std::erase(lights, this);
    lights.push_back(this);
}

void Light::OnDisable() { std::erase(Enabled(), this); }

void Light::Serialize(FieldReader& r) {
    r.Optional("color", color).Optional("intensity", intensity).Optional("shadows", shadows);
    // NaN passes intensity < 0 unnoticed, hence the finite test.
    if (!std::isfinite(intensity) || intensity < 0) r.FailAt(r.ChildPath("intensity"), "must be a number >= 0");
}

} // namespace Platform
