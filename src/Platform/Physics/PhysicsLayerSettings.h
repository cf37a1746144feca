#pragma once

#include <array>
#include <string>
#include <vector>

namespace Platform {

class FieldReader;

// The asset "Parameters/PhysicsLayers": names of the 32 layers and the layer
// pairs that never make trigger contacts (every other pair does).
struct PhysicsLayerSettings {
    struct Layer {
        int index = 0;
        std::string name;
        void Serialize(FieldReader& r);
    };

    std::vector<Layer> layers;
    std::vector<std::array<std::string, 2>> ignoredContacts;

    void Serialize(FieldReader& r);

    // What the game ships, used when the asset is missing or broken.
    static PhysicsLayerSettings BuiltIn();
};

} // namespace Platform
