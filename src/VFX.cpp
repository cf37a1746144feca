/*
 * Resolves an effect name into calls on VFXManager, returning null when the name is blank or there
 * is no manager.
 */
#include "VFX.h"

#include <algorithm>
#include <cctype>

#include "Platform/Assets.h"
#include "VFXManager.h"

namespace Vorad {

// True once one character is not whitespace, so an empty name fails. The unsigned char matters
// because isspace is undefined for negative values.
bool VFX::IsValid() const {
    return std::any_of(vfxName.begin(), vfxName.end(), [](unsigned char c) { return !std::isspace(c); });
}

Platform::GameObject* VFX::Play(const glm::vec3& position) const {
    // Quaternion components are given w first, so this is no rotation.
    return Play(position, glm::quat(1, 0, 0, 0));
}

Platform::GameObject* VFX::Play(const glm::vec3& position, const glm::quat& rotation) const {
    if (!IsValid() || !VFXManager::Instance()) return nullptr;
    return VFXManager::Instance()->Play(vfxName, position, rotation);
}

Platform::GameObject* VFX::Create(Platform::Transform* parent) const {
    if (!IsValid() || !VFXManager::Instance()) return nullptr;
    return VFXManager::Instance()->Create(vfxName, parent);
}

void VFX::Serialize(Platform::FieldReader& r) {
    // The name may be absent, and a blank one skips the existence check below.
    r.Optional("vfxName", vfxName);
    // A named effect must exist, so a typo shows when the asset loads.
    if (IsValid() && !Platform::Assets::Exists("VFX/" + vfxName))
        r.FailAt(r.ChildPath("vfxName"), "no effect template VFX/" + vfxName);
}

} // namespace Vorad
