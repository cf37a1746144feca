#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

struct PhysicsLayerSettings;

// Names of the physics layers 0-31 and the layer contact matrix, read from
// "Parameters/PhysicsLayers" on first use; missing or broken, the built-in set
// is used and the log says why.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr uint32_t All = 0xFFFFFFFFu;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty when the layer is unnamed or out of range.
    static std::string LayerToName(int layer);
    // Unknown names are reported in the log and left out of the mask.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static uint32_t GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    // Whether colliders on layers a and b make trigger contacts.
    static bool Contacts(int a, int b);
    static void SetContacts(int a, int b, bool value);
    // The layers that layer makes contacts with, as a mask (0 out of range).
    static uint32_t ContactMask(int layer);

    static void Apply(const PhysicsLayerSettings& settings);
    // Reads the asset again from the current assets folder.
    static void Reload();
    // Forgets names and matrix; the next use loads them again.
    static void Reset();
};

} // namespace Platform
