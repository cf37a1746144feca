/*
 * Swaps materials by name across an object tree. One recursive walk handles an object's own
 * renderers, then its children, and adds up the slots replaced; the public entry turns null
 * arguments away before it starts.
 */
#include "Platform/Rendering/MaterialSlots.h"

#include "Platform/GameObject.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Rendering/SpriteRenderer.h"

namespace Platform {

namespace {

// Touches A to Z only, whatever the locale; other bytes pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int ReplaceIn(const GameObject& object, std::string_view prefix, const MaterialRef& material) {
    int replaced = 0;
    for (const auto& component : object.Components()) {
        auto* renderer = dynamic_cast<Renderer*>(component.get());
        // A sprite renderer is a Renderer too, so it needs its own test.
        if (!renderer || dynamic_cast<SpriteRenderer*>(renderer)) continue;
        const auto& slots = renderer->SharedMaterials();
        for (size_t i = 0; i < slots.size(); ++i) {
            // An empty slot has no name to match and stays empty.
            if (!slots[i] || !StartsWithIgnoringCase(slots[i]->Name(), prefix)) continue;
            renderer->SetSharedMaterialAt(i, material);
            ++replaced;
        }
    }
    for (const auto& child : object.Children()) replaced += ReplaceIn(*child, prefix, material);
    return replaced;
}

} // namespace

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // Keeps text[i] in range below; an empty prefix matches any text.
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

int ReplaceMaterialSlots(GameObject* root, std::string_view namePrefix, const MaterialRef& material) {
    if (!root || !material) return 0;
    return ReplaceIn(*root, namePrefix, material);
}

} // namespace Platform
