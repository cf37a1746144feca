/*
 * Flashes an image by raising its alpha when the player takes damage, then lowers it a little on
 * each update until it reaches 0. The image's own colour holds the fade's progress, so no separate
 * timer is kept. Start and OnDestroy pair the update and event registrations through one flag.
 */
#include "UI/DamageScreen.h"

#include <algorithm>

#include "EventBus.h"
#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(DamageScreen);

void DamageScreen::Serialize(Platform::FieldReader& r) {
    r("image", image).Optional("fadeOutSpeed", fadeOutSpeed).Optional("maxAlpha", maxAlpha);
    if (fadeOutSpeed <= 0.0f) r.FailAt(r.ChildPath("fadeOutSpeed"), "the fade must be faster than 0 per second");
    if (maxAlpha < 0.0f || maxAlpha > 1.0f) r.FailAt(r.ChildPath("maxAlpha"), "alpha must be between 0 and 1");
}

void DamageScreen::Start() {
    if (registered) return;
    registered = true;
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
    EventBus::PlayerDamageReceived.Subscribe(this, &DamageScreen::OnPlayerDamageReceived);
}

void DamageScreen::OnDestroy() {
    if (!registered) return;
    registered = false;
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
    EventBus::PlayerDamageReceived.Unsubscribe(this, &DamageScreen::OnPlayerDamageReceived);
}

float DamageScreen::Alpha() const { return image ? image->GetColor().a : 0.0f; }

void DamageScreen::SetAlpha(float value) {
    if (auto* target = image.Get()) {
        auto color = target->GetColor();
        color.a = value;
        target->SetColor(color);
    }
}

// Sets the alpha instead of adding to it, so hits in quick succession restart the flash and never
// exceed maxAlpha.
void DamageScreen::OnPlayerDamageReceived() { SetAlpha(maxAlpha); }

void DamageScreen::UpdateObject(UpdateLayer, float deltaTime) {
    const float alpha = Alpha();
    // With the defaults, a flash at 0.4 is at 0.3 after 0.1 seconds and gone after 0.4. The clamp
    // keeps a long frame from taking alpha below 0.
    if (alpha > 0.0f) SetAlpha(std::max(0.0f, alpha - fadeOutSpeed * deltaTime));
}

} // namespace Vorad::UI
