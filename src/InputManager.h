#pragma once

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Event.h"

namespace Vorad {

// Tap detector: raises OnClick in every frame in which the primary pointer
// (first touch or left mouse button) went down. Screens that close on any tap
// listen to it while shown.
class InputManager : public Platform::Component, public IUpdatable {
public:
    static InputManager* Instance() { return instance; }

    Platform::Event<> OnClick;

    void UpdateObject(UpdateLayer layer, float deltaTime) override;

    // The newest input manager; cleared when it is destroyed.
    static inline InputManager* instance = nullptr;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Register();

    bool started = false;
    bool registered = false;
};

} // namespace Vorad
