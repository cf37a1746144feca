/*
 * Instantiates effects under the manager's own transform and looks after them in two ways. Play
 * places an effect and sets its timed removal, while Create pairs it with a target whose position
 * it copies every LateUpdate until either is gone.
 */
#include "VFXManager.h"

#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Template.h"
#include "Platform/TimedDestroy.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "UpdateSystem.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(VFXManager);

void VFXManager::Awake() { instance = this; }

void VFXManager::Start() {
    UpdateSystem::AddToUpdate(this, UpdateLayer::LateUpdate);
    registered = true;
}

void VFXManager::OnDestroy() {
    // Start may not have run before destruction, so the flag limits this to a real registration.
    if (registered) UpdateSystem::RemoveFromUpdate(this, UpdateLayer::LateUpdate);
    if (instance == this) instance = nullptr;
}

Platform::GameObject* VFXManager::Spawn(const std::string& vfxName) {
    const std::string path = "VFX/" + vfxName;
    if (!Platform::Assets::Exists(path)) {
        Platform::Log::Error("vfx " + vfxName + " not found");
        return nullptr;
    }
    // Effects are children of the manager, not of the object they follow, so they are not
    // destroyed along with that object.
    return Platform::Instantiate(path, transform());
}

Platform::GameObject* VFXManager::Play(const std::string& vfxName, const glm::vec3& position,
                                       const glm::quat& rotation) {
    Platform::GameObject* effect = Spawn(vfxName);
    if (!effect) return nullptr;
    effect->transform()->SetPositionAndRotation(position, rotation);
    // Removal is timed here, so callers of Play need not destroy the effect themselves.
    Platform::TimedDestroy::Attach(effect, OneShotLifetime);
    return effect;
}

Platform::GameObject* VFXManager::Create(const std::string& vfxName, Platform::Transform* parent) {
    Platform::GameObject* effect = Spawn(vfxName);
    if (!effect) return nullptr;
    // Without a parent the effect is still returned, but it is not tracked and stays where it was
    // spawned.
    if (parent) {
        // Placed at once, because the first follow step only comes with a later LateUpdate.
        effect->transform()->SetPosition(parent->Position());
        loopVFX.push_back(Follow{effect->transform(), parent});
    }
    return effect;
}

// Copies position only, so the effect keeps its own rotation. Running in LateUpdate lets it pick
// up moves made during Update.
void VFXManager::UpdateObject(UpdateLayer, float) {
    // Only notes that a pair is dead, since erasing inside the loop would invalidate its
    // iterators.
    bool gone = false;
    for (auto& f : loopVFX) {
        if (f.effect && f.target) f.effect->SetPosition(f.target->Position());
        else gone = true;
    }
    // Pairs whose effect or object went are dropped after the pass; the effect stays put.
    if (gone) std::erase_if(loopVFX, [](const Follow& f) { return !f.effect || !f.target; });
}

} // namespace Vorad
