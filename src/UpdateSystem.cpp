/*
 * Feeds engine frame phases into one container per layer. Awake builds the containers and then
 * enables three phases, which arrive through OnFramePhase; the end-of-frame layer is driven by a
 * routine instead. Objects register through static calls that do nothing while there is no
 * instance, so the system has to be awake before anything registers.
 */
#include "UpdateSystem.h"

#include "Platform/GameObject.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Time.h"
#include "Platform/TypeRegistry.h"
#include "Utilities.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(UpdateSystem);

// Every updatable removes itself on destruction, so no container keeps a dangling pointer to it.
IUpdatable::~IUpdatable() { UpdateSystem::Forget(this); }

void UpdateSystem::Awake() {
    // A second system destroys its own object and returns before it builds containers or enables
    // phases.
    if (instance && instance != this) {
        Platform::DestroyImmediate(gameObject());
        return;
    }
    instance = this;
    Platform::DontDestroyOnLoad(gameObject());
    layers = Utilities::GetEnumValues<UpdateLayer>();
    for (UpdateLayer layer : layers) updatableContainers.emplace(layer, std::make_unique<UpdatableContainer>(layer));
    // Phases are enabled after the containers exist, because OnFramePhase uses them without a null
    // check.
    EnablePhase(Platform::FramePhase::FixedStep);
    EnablePhase(Platform::FramePhase::Update);
    EnablePhase(Platform::FramePhase::LateUpdate);
}

void UpdateSystem::OnEnable() {
    // The end-of-frame loop lives as long as the system is enabled.
    if (instance == this) StartRoutine(EndOfFrameLoop());
}

// A rejected duplicate is not the instance, so its destruction leaves the real one registered.
void UpdateSystem::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Platform::Routine UpdateSystem::EndOfFrameLoop() {
    for (;;) {
        co_await Platform::EndOfFrame{};
        if (auto* c = Container(UpdateLayer::EndOfFrame)) c->Update(Platform::Time::DeltaTime());
    }
}

// Keys are single layers, so a combined mask finds nothing and gives null.
UpdatableContainer* UpdateSystem::Container(UpdateLayer layer) {
    auto it = updatableContainers.find(layer);
    return it == updatableContainers.end() ? nullptr : it->second.get();
}

void UpdateSystem::OnFramePhase(Platform::FramePhase phase, float deltaTime) {
    switch (phase) {
    case Platform::FramePhase::FixedStep:
        Container(UpdateLayer::FixedUpdate)->Update(Platform::Time::FixedDeltaTime());
        break;
    case Platform::FramePhase::Update:
        Container(UpdateLayer::Update)->Update(deltaTime);
        break;
    case Platform::FramePhase::LateUpdate:
        Container(UpdateLayer::LateUpdate)->Update(deltaTime);
        break;
    default:
        break;
    }
}

void UpdateSystem::AddToUpdate(IUpdatable* object, UpdateLayer mask) {
    if (!instance || !object) return;
    const uint32_t m = ToMask(mask);
    // A layer is chosen when all its bits are in the mask. For mask 5, Update gives 1 & ~5 = 0 and
    // is taken, while FixedUpdate gives 2 & ~5 = 2 and is skipped.
    for (UpdateLayer layer : instance->layers)
        if ((ToMask(layer) & ~m) == 0) instance->Container(layer)->Add(object);
}

void UpdateSystem::RemoveFromUpdate(IUpdatable* object, UpdateLayer mask) {
    if (!instance || !object) return;
    const uint32_t m = ToMask(mask);
    for (UpdateLayer layer : instance->layers)
        if ((ToMask(layer) & ~m) == 0) instance->Container(layer)->Remove(object);
}

// Takes no mask: the object may sit in several layers, so each container is cleared of it.
void UpdateSystem::Forget(IUpdatable* object) {
    if (!instance) return;
    for (auto& [layer, container] : instance->updatableContainers) container->Forget(object);
}

} // namespace Vorad
