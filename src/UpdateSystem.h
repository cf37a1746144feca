#pragma once

#include <map>
#include <memory>
#include <vector>

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "UpdatableContainer.h"
#include "UpdateLayer.h"

namespace Vorad {

// The central update loop: one container per layer, ticked from the engine's
// frame phases (fixed steps, Update, LateUpdate, and after rendering).
class UpdateSystem : public Platform::Component {
public:
    static UpdateSystem* Instance() { return instance; }

    static void AddToUpdate(IUpdatable* object, UpdateLayer mask);
    static void RemoveFromUpdate(IUpdatable* object, UpdateLayer mask);
    static void Forget(IUpdatable* object);

    UpdatableContainer* Container(UpdateLayer layer);
    void OnFramePhase(Platform::FramePhase phase, float deltaTime) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Platform::Routine EndOfFrameLoop();

    static inline UpdateSystem* instance = nullptr;
    std::map<UpdateLayer, std::unique_ptr<UpdatableContainer>> updatableContainers;
    std::vector<UpdateLayer> layers;
};

} // namespace Vorad
