#pragma once

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform::UI {
class Image;
}

namespace Vorad::UI {

// A full-screen tint that flashes when the player's champion is hit and fades out.
class DamageScreen : public Platform::Component, public IUpdatable {
public:
    float Alpha() const;

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayerDamageReceived();
    void SetAlpha(float value);

    Platform::Ref<Platform::UI::Image> image;
    // Alpha lost per second, and the alpha of a fresh flash.
    float fadeOutSpeed = 1.0f;
    float maxAlpha = 0.4f;
    bool registered = false;
};

} // namespace Vorad::UI
