/*
 * Stages a timed search for rivals. Show draws how many there are and their names, then starts one
 * ConnectPlayer routine per rival, each with a random delay, which raises the player count and
 * marks the next name as ready. UpdateObject counts down and, when time is up, hands the full list
 * of names to TimerEnded and hides the screen. The routines, the fill tween and the update
 * registration begun in Show are ended by StopSearch.
 */
#include "UI/OpponentsScreen.h"

#include <algorithm>

#include "Extensions.h"
#include "GameParameters.h"
#include "Platform/FieldReader.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Progress/PlayerProgress.h"
#include "TimeManager.h"
#include "UI/ConnectionPanel.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(OpponentsScreen);

void OpponentsScreen::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    r.Optional("playersCountText", playersCountText)
        .Optional("timerText", timerText)
        .Optional("connectionPanel", connectionPanel)
        .Optional("progressImage", progressImage)
        .Optional("waitDuration", waitDuration);
    // At least one second also keeps the longest connection delay in Show, waitDuration - 1, from
    // going negative.
    if (waitDuration < 1) r.FailAt(r.ChildPath("waitDuration"), "the search lasts at least one second");
}

// Worked out from the stored start rather than summed per frame. Starting at 100 with a wait of 5,
// time 103 leaves 2 and time 106 gives -1.
int64_t OpponentsScreen::RemainingTime() const { return startTime + waitDuration - TimeManager::CurrentTime(); }

void OpponentsScreen::Show(std::shared_ptr<ScreenParameters> value) {
    ScreenBase::Show(value);
    // Parameters of another type, or none, leave the earlier ones and their callback in place.
    if (auto own = std::dynamic_pointer_cast<Parameters>(value)) parameters = std::move(own);

    const GameParameters* game = GameParameters::Instance();
    minPlayers = game ? game->minChampion : 1;
    maxPlayers = game ? game->maxChampion : 1;
    // Bounds written the wrong way round still give a search, never a negative count.
    const int fewest = std::max(0, std::min(minPlayers, maxPlayers) - 1);
    // The player takes one place, hence the - 1. Bounds of 4 and 6 give a fewest of 3 and a most
    // of 5, and the + 1 in the draw lets 5 come up.
    const int most = std::max(fewest, std::max(minPlayers, maxPlayers) - 1);
    const int rivals = Platform::Random::Range(fewest, most + 1);

    if (auto* panel = connectionPanel.Get()) panel->SetPlayerReady(Progress::PlayerProgress::Instance()->PlayerName());
    currentPlayers = 1;
    timerEnded = false;

    startTime = TimeManager::CurrentTime();
    if (auto* image = progressImage.Get()) {
        image->SetFillAmount(0);
        // A fill left from an earlier Show would otherwise write to the same image as the new one.
        fillTween.Kill();
        fillTween = Platform::Tweens::Value(image, 0.0f, 1.0f, static_cast<float>(waitDuration), [image](float v) {
                        image->SetFillAmount(v);
                    }).SetEase(Platform::Ease::Linear);
    }

    playerNames.clear();
    if (game) {
        for (auto& name : Extensions::GetRandom(game->memberNames, rivals))
            if (name) playerNames.push_back(*name);
    }
    // A name pool smaller than the draw still fills every rival's slot.
    if (playerNames.size() < static_cast<size_t>(rivals))
        Platform::Log::Warning("memberNames holds ", playerNames.size(), " names for ", rivals, " rivals");
    // The player is number 1, so the rival at index 0 would be "Player 2". With 4 rivals and 2
    // names found, the added ones are "Player 4" and "Player 5".
    for (size_t i = playerNames.size(); i < static_cast<size_t>(rivals); ++i)
        playerNames.push_back("Player " + std::to_string(i + 2));

    // Routines from an earlier search would otherwise go on raising the count that was just reset
    // to 1.
    for (Platform::RoutineHandle& routine : playerCoroutines) StopRoutine(routine);
    playerCoroutines.clear();
    // Delays end a second before the wait does, leaving time for the last rival to appear.
    const float latest = static_cast<float>(waitDuration - 1);
    for (int i = 0; i < rivals; ++i)
        playerCoroutines.push_back(StartRoutine(ConnectPlayer(Platform::Random::Range(0.0f, latest))));

    if (playersCountText) playersCountText->SetText(std::to_string(currentPlayers) + "/" + std::to_string(maxPlayers));
    if (timerText) timerText->SetText(TimeManager::GetStringFromRemainingTime(waitDuration));
    if (!registered) {
        registered = true;
        UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
    }
}

Platform::Routine OpponentsScreen::ConnectPlayer(float delay) {
    co_await Platform::WaitForSeconds{delay};
    ++currentPlayers;
    UpdatePlayers();
}

void OpponentsScreen::UpdatePlayers() {
    if (auto* text = playersCountText.Get())
        text->SetText(std::to_string(currentPlayers) + "/" + std::to_string(maxPlayers));
    // The count is already raised and includes the player, so the first arrival makes it 2 and
    // takes name 0. Names are therefore used in order of arrival, whichever routine wakes first.
    const size_t index = static_cast<size_t>(currentPlayers - 2);
    if (auto* panel = connectionPanel.Get(); panel && index < playerNames.size())
        panel->SetPlayerReady(playerNames[index]);
}

void OpponentsScreen::UpdateObject(UpdateLayer, float) {
    if (timerEnded || IsHiding()) return;
    const int64_t remaining = RemainingTime();
    // Zero still counts as running; the search ends once the remainder drops below it.
    if (remaining >= 0) {
        if (auto* text = timerText.Get()) text->SetText(TimeManager::GetStringFromRemainingTime(remaining));
        return;
    }
    // Set before the callback, so later updates cannot report the end twice.
    timerEnded = true;
    if (auto* text = timerText.Get()) text->SetText(TimeManager::GetStringFromRemainingTime(0));
    fillTween.Kill();
    if (auto* image = progressImage.Get()) image->SetFillAmount(1);
    // The caller may tear the screens down at once.
    Platform::Ref<OpponentsScreen> self(this);
    // Local copies keep the callback and its names alive even if the call destroys this screen;
    // self then tells whether Hide may still be called.
    auto keep = parameters;
    const std::vector<std::string> names = playerNames;
    if (keep && keep->TimerEnded) keep->TimerEnded(names);
    if (self && !IsHiding()) Hide();
}

void OpponentsScreen::Hide() {
    ScreenBase::Hide();
    StopSearch();
}

// Called from Hide and again from OnDestroy, which also covers a screen destroyed without being
// hidden; a repeated call finds no routines and no registration left.
void OpponentsScreen::StopSearch() {
    for (Platform::RoutineHandle& routine : playerCoroutines) StopRoutine(routine);
    playerCoroutines.clear();
    fillTween.Kill();
    if (registered) {
        registered = false;
        UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
    }
}

void OpponentsScreen::OnDestroy() { StopSearch(); }

ConnectionPanel* OpponentsScreen::Panel() const { return connectionPanel.Get(); }
Platform::UI::Image* OpponentsScreen::ProgressImage() const { return progressImage.Get(); }

} // namespace Vorad::UI
