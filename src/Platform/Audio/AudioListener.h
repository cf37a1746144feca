#pragma once

#include "Platform/Component.h"

namespace Platform {

// The ears of the scene, usually on the camera: 3D voices are heard from here.
class AudioListener final : public Component {
public:
    void OnFramePhase(FramePhase phase, float deltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Publish();
};

} // namespace Platform
