/*
 * Reads and checks the layer asset and supplies the built-in set that stands in for it. Each layer
 * is checked by itself first, then the list for duplicates, then the ignored pairs against the
 * names in that list. The registered asset check runs the same path by loading the asset.
 */
#include "Platform/Physics/PhysicsLayerSettings.h"

#include <algorithm>

#include "Platform/AssetChecks.h"
#include "Platform/Assets.h"
#include "Platform/FieldReader.h"
#include "Platform/Physics/Layers.h"

namespace Platform {

void PhysicsLayerSettings::Layer::Serialize(FieldReader& r) {
    r("index", index)("name", name);
    if (index < 0 || index >= Layers::Count)
        r.FailAt(r.ChildPath("index"), "layer index " + std::to_string(index) + " is not between 0 and 31");
    if (name.empty()) r.FailAt(r.ChildPath("name"), "layer name is empty");
}

void PhysicsLayerSettings::Serialize(FieldReader& r) {
    r("layers", layers).Optional("ignoredContacts", ignoredContacts);
    for (size_t i = 0; i < layers.size(); ++i) {
        // Compares each layer with the earlier ones only, so a clash is met once and the path
        // points at the later entry: with layers 0 and 2 sharing a name, it ends in "/2/name".
        for (size_t j = 0; j < i; ++j) {
            const std::string at = r.ChildPath("layers") + "/" + std::to_string(i);
            if (layers[j].index == layers[i].index)
                r.FailAt(at + "/index", "layer " + std::to_string(layers[i].index) + " is named twice ('" +
                                            layers[j].name + "' and '" + layers[i].name + "')");
            if (layers[j].name == layers[i].name)
                r.FailAt(at + "/name", "layer name '" + layers[i].name + "' is used twice");
        }
    }
    for (size_t i = 0; i < ignoredContacts.size(); ++i) {
        for (size_t k = 0; k < 2; ++k) {
            const std::string& name = ignoredContacts[i][k];
            // Names must match exactly one of this asset's own layers; the built-in names do not
            // count here.
            if (std::none_of(layers.begin(), layers.end(), [&](const Layer& l) { return l.name == name; }))
                r.FailAt(r.ChildPath("ignoredContacts") + "/" + std::to_string(i) + "/" + std::to_string(k),
                         "unknown layer '" + name + "'");
        }
    }
}

// The result does not pass through Serialize, so its indices and names have to keep the rules
// checked there by hand.
PhysicsLayerSettings PhysicsLayerSettings::BuiltIn() {
    PhysicsLayerSettings s;
    s.layers = {{0, "Default"}, {5, "UI"},     {6, "Ground"},   {7, "Actor"},
                {8, "Wall"},    {9, "Bullet"}, {10, "Trigger"}, {11, "PassThrough"}};
    s.ignoredContacts = {{"Bullet", "Bullet"}, {"Bullet", "Trigger"}, {"Bullet", "Ground"}, {"Trigger", "Ground"}};
    // Interface objects never take part in contacts.
    for (const Layer& l : s.layers) s.ignoredContacts.push_back({"UI", l.name});
    return s;
}

namespace {
// The loaded value is dropped; the point is to have the load run the checks above.
void CheckPhysicsLayers(const std::string& name) { (void)Assets::Load<PhysicsLayerSettings>(name); }
} // namespace

PLATFORM_ASSET_CHECK("Parameters/PhysicsLayers", &CheckPhysicsLayers);

} // namespace Platform
