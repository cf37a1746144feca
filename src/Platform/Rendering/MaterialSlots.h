#pragma once

#include <string_view>

#include "Platform/Rendering/MaterialRef.h"

namespace Platform {

class GameObject;

// Puts material into every slot whose material's name starts with namePrefix
// (ordinal, ASCII case-insensitive), in the renderers of root and everything
// below it, inactive objects and disabled renderers included. Sprite renderers
// are left alone. Returns how many slots matched (a slot that already held
// material counts too); 0 and no change when root or material is null.
int ReplaceMaterialSlots(GameObject* root, std::string_view namePrefix, const MaterialRef& material);

// Ordinal, ASCII case-insensitive.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

} // namespace Platform
