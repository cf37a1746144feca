#pragma once

#include <string_view>

namespace Platform {
class GameObject;
class Transform;
} // namespace Platform

namespace Vorad::UI {

class FloatingText;

// Damage numbers come by the dozen every second of a fight: finished ones wait,
// switched off and outside the container, for the next number of the same
// template instead of being destroyed and built again.
class FloatingTextPool {
public:
    // A number of the template under the container: a waiting one, or a new one.
    static FloatingText* Take(std::string_view templateName, Platform::Transform* container);
    // Done showing: back to waiting, or destroyed if it did not come from the pool.
    static void Finish(FloatingText& text);
};

} // namespace Vorad::UI
