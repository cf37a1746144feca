/*
 * Holds the one process-wide table of layer names and contact rows and answers lookups from it.
 * Lookups go through EnsureLoaded, which calls Reload when nothing is loaded; Reload picks the
 * asset or the built-in settings and hands them to Apply, which rebuilds the table. Reset drops
 * the table, so the next lookup loads again.
 */
#include "Platform/Physics/Layers.h"

#include <array>

#include "Platform/Assets.h"
#include "Platform/Log.h"
#include "Platform/Physics/PhysicsLayerSettings.h"
#include "Platform/ProcessStatics.h"

namespace Platform {

namespace {
constexpr const char* kAsset = "Parameters/PhysicsLayers";

struct State {
    bool loaded = false;
    std::array<std::string, Layers::Count> names;
    // Row a has bit b set when layers a and b make contacts. SetContacts writes both rows, which
    // keeps the matrix symmetric.
    std::array<uint32_t, Layers::Count> contacts{};
};
State g;

const bool registered = [] {
    ProcessStatics::OnReset([] { Layers::Reset(); });
    return true;
}();

bool InRange(int layer) { return layer >= 0 && layer < Layers::Count; }

void EnsureLoaded() {
    if (!g.loaded) Layers::Reload();
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    EnsureLoaded();
    // Unnamed layers hold an empty string, so an empty name would match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (g.names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    EnsureLoaded();
    return InRange(layer) ? g.names[static_cast<size_t>(layer)] : std::string();
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            Log::Warning("unknown physics layer '", name, "' left out of a layer mask");
        else
            mask |= 1u << layer;
    }
    return mask;
}

bool Layers::Contacts(int a, int b) {
    EnsureLoaded();
    return InRange(a) && InRange(b) && (g.contacts[static_cast<size_t>(a)] >> b & 1u) != 0;
}

void Layers::SetContacts(int a, int b, bool value) {
    EnsureLoaded();
    if (!InRange(a) || !InRange(b)) {
        Log::Warning("layer contact change ignored: layers ", a, " and ", b, " must be between 0 and 31");
        return;
    }
    // Turning off 9 and 6 clears bit 6 of row 9 and bit 9 of row 6. With a equal to b both lines
    // touch the same bit.
    auto& rowA = g.contacts[static_cast<size_t>(a)];
    auto& rowB = g.contacts[static_cast<size_t>(b)];
    if (value) {
        rowA |= 1u << b;
        rowB |= 1u << a;
    } else {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    }
}

uint32_t Layers::ContactMask(int layer) {
    EnsureLoaded();
    return InRange(layer) ? g.contacts[static_cast<size_t>(layer)] : 0u;
}

void Layers::Apply(const PhysicsLayerSettings& settings) {
    // Must come before the lookups below: NameToLayer and SetContacts call EnsureLoaded, which
    // would otherwise start Reload and come back here.
    g.loaded = true;
    g.names.fill(std::string());
    // Every pair starts in contact; the ignored pairs are then taken out. Their names are looked
    // up in the table filled just above, so that loop has to run last.
    g.contacts.fill(All);
    for (const auto& layer : settings.layers)
        if (InRange(layer.index)) g.names[static_cast<size_t>(layer.index)] = layer.name;
    for (const auto& pair : settings.ignoredContacts) {
        const int a = NameToLayer(pair[0]), b = NameToLayer(pair[1]);
        if (a < 0 || b < 0) {
            Log::Warning("ignored contact between unknown layers '", pair[0], "' and '", pair[1], "' skipped");
            continue;
        }
        SetContacts(a, b, false);
    }
}

void Layers::Reload() {
    // Marked first: a failing load must not try again on every lookup.
    g.loaded = true;
    // Stays in force when the load throws, as settings is assigned only after Load has returned.
    PhysicsLayerSettings settings = PhysicsLayerSettings::BuiltIn();
    try {
        if (Assets::Exists(kAsset))
            settings = *Assets::Load<PhysicsLayerSettings>(kAsset);
        else
            Log::Info(Assets::Label(kAsset), " not found; the built-in physics layers are used");
    } catch (const AssetError& e) {
        Log::Error(e.what(), "; the built-in physics layers are used");
    }
    Apply(settings);
}

void Layers::Reset() {
    g.loaded = false;
    g.names.fill(std::string());
    g.contacts.fill(All);
}

} // namespace Platform
