/*
 * Freezes game time from Show until Hide or destruction, and offers the continue button, Escape
 * and the exit button as ways out. All three end in Hide, which drops the subscriptions and then
 * lets time run; OnDestroy repeats those two steps for a screen torn down while still up. The
 * flags registered, subscribed and pausing make each step take effect once, so calls may repeat or
 * overlap.
 */
#include "UI/PauseScreen.h"

#include "GamePause.h"
#include "Platform/FieldReader.h"
#include "Platform/Input.h"
#include "Platform/TypeRegistry.h"
#include "UI/ButtonUI.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(PauseScreen);

void PauseScreen::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    r("continueButton", continueButton)("exitButton", exitButton);
}

void PauseScreen::Show(std::shared_ptr<ScreenParameters> value) {
    ScreenBase::Show(value);
    parameters = std::dynamic_pointer_cast<Parameters>(value);
    Subscribe(true);
    // Showing again while already up must not pause twice, because Resume unpauses only once.
    if (!pausing) {
        pausing = true;
        GamePause::Pause();
    }
}

void PauseScreen::UpdateObject(UpdateLayer, float) {
    if (!IsHiding() && Platform::Input::IsKeyPressedThisFrame(Platform::Key::Escape)) OnContinue();
}

void PauseScreen::Subscribe(bool value) {
    if (registered != value) {
        registered = value;
        if (value)
            UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
        else
            UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
    }
    if (subscribed == value) return;
    subscribed = value;
    if (value) {
        if (continueButton) continueButton->Clicked.Subscribe(this, &PauseScreen::OnContinue);
        if (exitButton) exitButton->Clicked.Subscribe(this, &PauseScreen::OnExit);
    } else {
        if (continueButton) continueButton->Clicked.Unsubscribe(this, &PauseScreen::OnContinue);
        if (exitButton) exitButton->Clicked.Unsubscribe(this, &PauseScreen::OnExit);
    }
}

void PauseScreen::Resume() {
    if (!pausing) return;
    pausing = false;
    GamePause::Unpause();
}

void PauseScreen::OnContinue() { Hide(); }

void PauseScreen::OnExit() {
    // Hidden first, so the round is left with time running again.
    auto keep = parameters;
    // The local copy holds the callback through Hide, whatever happens to the member meanwhile.
    Hide();
    if (keep && keep->Exit) keep->Exit();
}

void PauseScreen::Hide() {
    ScreenBase::Hide();
    Subscribe(false);
    Resume();
}

// Torn down with its scene or by the screen controller: never leave the game frozen.
void PauseScreen::OnDestroy() {
    Subscribe(false);
    Resume();
}

} // namespace Vorad::UI
