/*
 * Runs the battle screen: round clock, fog warning, revive button, skill row and perk choice. Show
 * resets the labels and subscribes to the player events, the two buttons and the update loop; Hide
 * and OnDestroy undo that. Player events switch parts on and off, while flags remember what a
 * death covers up so that a revival can bring it back. A perk choice goes from ShowPerks through
 * the spawned set's PerkChanged to ReportPick, which tells the caller through the PerkSelected
 * callback. Each frame refreshes the clock and, after a death that offers a revival, the revive
 * caption.
 */
#include "UI/GameplayScreen.h"

#include <algorithm>

#include "Actors/ChampionActor.h"
#include "Actors/Players/JoystickController.h"
#include "Actors/Players/PlayerActor.h"
#include "Battle/LevelController.h"
#include "Configuration/ConfigurationParameters.h"
#include "Configuration/PlayerConfiguration.h"
#include "Configuration/PlayerConfigurationController.h"
#include "EventBus.h"
#include "GameParameters.h"
#include "Global.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Log.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "TimeManager.h"
#include "Timer.h"
#include "UI/ButtonUI.h"
#include "UI/GameplayButtonsController.h"
#include "UI/LeaderboardPanel.h"
#include "UI/PauseScreen.h"
#include "UI/PerkInfoContainer.h"
#include "UI/RuneUI.h"
#include "UI/SetPerksContainer.h"
#include "UI/UIController.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(GameplayScreen);

namespace {
int RoundDuration() {
    const auto* game = GameParameters::Instance();
    return game ? game->roundDuration : 0;
}
int MaxReviveCount() {
    const auto* game = GameParameters::Instance();
    return game ? game->maxReviveCount : 0;
}
} // namespace

void GameplayScreen::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    r("pauseButton", pauseButton)("reviveButton", reviveButton)("reviveButtonText", reviveButtonText);
    r("roundTimerText", roundTimerText)("fogText", fogText)("perkInfoContainer", perkInfoContainer);
    r("leaderboardPanel", leaderboardPanel)("runeUI", runeUI)("perkObjectContainer", perkObjectContainer);
    r("gameplayButtonsController", gameplayButtonsController);
    r("perksContainer", perksContainer)("setPerksContainerPrefab", setPerksContainerPrefab);
    r.Optional("joystickController", joystickController);
    // An empty path is reported at load, where the field can be named, rather than when the first
    // perk choice tries to spawn it.
    if (setPerksContainerPrefab.Empty())
        r.FailAt(r.ChildPath("setPerksContainerPrefab"), "the perk choice needs a set template");
}

void GameplayScreen::Show(std::shared_ptr<ScreenParameters> value) {
    ScreenBase::Show(value);
    // Parameters of another type, or none, leave the earlier ones in place.
    if (auto own = std::dynamic_pointer_cast<Parameters>(value)) parameters = std::move(own);
    // Both values are ones the displays never hold, so the next write always goes through. The
    // revive caption needs -2 because -1 already means a caption without a countdown.
    shownRoundSeconds = -1;
    shownReviveSeconds = -2;
    // The clock shows the full round length until the level has started, as UpdateObject returns
    // early before then.
    ShowRoundTime(RoundDuration());
    auto* holder = Actors::Players::PlayerActor::Current();
    // The champion is looked up once per Show. Without one, a death offers no revival and the
    // caption has no countdown.
    player = Platform::Ref<Actors::ChampionActor>(holder ? holder->Champion() : nullptr);
    SetShown(fogText ? fogText->gameObject() : nullptr, false);
    SetShown(reviveButton ? reviveButton->gameObject() : nullptr, false);
    SetShown(perkObjectContainer.Get(), false);
    Subscribe();
}

void GameplayScreen::Hide() {
    ScreenBase::Hide();
    Unsubscribe();
    DropPerkChoice();
}

void GameplayScreen::OnDestroy() {
    Unsubscribe();
    DropPerkChoice();
}

// Closes an open choice without reporting a pick, unlike OnPerkChanged, so PerkSelected is not
// called. Does nothing when no choice is open.
void GameplayScreen::DropPerkChoice() {
    // The choice writes into the round's loadout, which may go before this screen does.
    if (auto* open = setContainer.Get()) {
        open->PerkChanged.Unsubscribe(this, &GameplayScreen::OnPerkChanged);
        Platform::Destroy(open->gameObject());
    }
    setContainer = {};
}

void GameplayScreen::Subscribe() {
    // Showing the screen twice in a row must not subscribe twice, or a single pause tap would be
    // handled two times. The same flag lets Hide and OnDestroy both call Unsubscribe.
    if (subscribed) return;
    subscribed = true;
    EventBus::PlayerFogEntered.Subscribe(this, &GameplayScreen::OnFogEntered);
    EventBus::PlayerFogExited.Subscribe(this, &GameplayScreen::OnFogExited);
    EventBus::PlayerDeath.Subscribe(this, &GameplayScreen::OnPlayerDeath);
    EventBus::PlayerRevived.Subscribe(this, &GameplayScreen::OnPlayerRevived);
    if (auto* button = pauseButton.Get()) button->Clicked.Subscribe(this, &GameplayScreen::OnPauseClicked);
    if (auto* button = reviveButton.Get()) button->Clicked.Subscribe(this, &GameplayScreen::OnReviveClicked);
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
}

void GameplayScreen::Unsubscribe() {
    if (!subscribed) return;
    subscribed = false;
    EventBus::PlayerFogEntered.Unsubscribe(this, &GameplayScreen::OnFogEntered);
    EventBus::PlayerFogExited.Unsubscribe(this, &GameplayScreen::OnFogExited);
    EventBus::PlayerDeath.Unsubscribe(this, &GameplayScreen::OnPlayerDeath);
    EventBus::PlayerRevived.Unsubscribe(this, &GameplayScreen::OnPlayerRevived);
    if (auto* button = pauseButton.Get()) button->Clicked.Unsubscribe(this, &GameplayScreen::OnPauseClicked);
    if (auto* button = reviveButton.Get()) button->Clicked.Unsubscribe(this, &GameplayScreen::OnReviveClicked);
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
}

// Gives -1 when there is no level, which UpdateObject takes as a sign to leave the clock alone.
int64_t GameplayScreen::RemainingRoundTime() const {
    const auto* level = LevelController::Instance();
    return level ? level->RemainingTime() : -1;
}

void GameplayScreen::UpdateObject(UpdateLayer, float) {
    const auto* level = LevelController::Instance();
    if (!level || !level->IsLevelStarted()) return;
    // Escape is the keyboard's pause button; a pause on screen takes the key itself.
    if (Platform::Input::IsKeyPressedThisFrame(Platform::Key::Escape) && !IsHiding())
        if (auto* ui = UIController::Instance(); ui && !ui->IsOnScreen<PauseScreen>()) OnPauseClicked();
    const int64_t remaining = RemainingRoundTime();
    if (remaining >= 0) ShowRoundTime(remaining);
    if (auto* perks = perkInfoContainer.Get()) perks->UpdatePerkTimer();
    if (isPlayerDeath) ShowReviveCaption();
}

void GameplayScreen::ShowRoundTime(int64_t seconds) {
    // Called every frame, but the text is rebuilt only when the whole second changes.
    if (seconds == shownRoundSeconds) return;
    shownRoundSeconds = seconds;
    if (auto* text = roundTimerText.Get()) text->SetText(TimeManager::GetStringFromRemainingTime(seconds));
}

void GameplayScreen::ShowReviveCaption() {
    // -1 stands for "no countdown running".
    int64_t seconds = -1;
    if (const auto* champion = player.Get())
        if (const Timer* timer = champion->ReviveTimer())
            seconds = std::max<int64_t>(0, static_cast<int64_t>(timer->RemainingTime()));
    if (seconds == shownReviveSeconds) return;
    shownReviveSeconds = seconds;
    std::string caption = ReviveText;
    if (seconds >= 0) caption += " (" + TimeManager::GetStringFromRemainingTime(seconds) + ")";
    if (auto* text = reviveButtonText.Get()) text->SetText(caption);
}

void GameplayScreen::SetShown(Platform::GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

void GameplayScreen::OnFogEntered() {
    // The flag is kept even while the warning stays hidden after a death, because OnPlayerRevived
    // decides by it whether to show the warning.
    isFogEntered = true;
    if (!isPlayerDeath) SetShown(fogText ? fogText->gameObject() : nullptr, true);
}

void GameplayScreen::OnFogExited() {
    isFogEntered = false;
    SetShown(fogText ? fogText->gameObject() : nullptr, false);
}

void GameplayScreen::OnPlayerDeath() {
    const auto* champion = player.Get();
    // The limit itself still qualifies: with a maximum of 2, a death count of 2 offers the button
    // and 3 does not.
    if (champion && champion->DeathCount() <= MaxReviveCount()) {
        SetShown(reviveButton ? reviveButton->gameObject() : nullptr, true);
        isPlayerDeath = true;
        // Forces a fresh caption, even if the countdown starts at the very second last shown for
        // an earlier death.
        shownReviveSeconds = -2;
        ShowReviveCaption();
    }
    SetShown(fogText ? fogText->gameObject() : nullptr, false);
    SetShown(perkObjectContainer.Get(), false);
    SetShown(gameplayButtonsController ? gameplayButtonsController->gameObject() : nullptr, false);
}

void GameplayScreen::OnPlayerRevived() {
    SetShown(reviveButton ? reviveButton->gameObject() : nullptr, false);
    isPlayerDeath = false;
    // Fog and perk choice return only if their flags say so, since the player may have left the
    // fog or a choice may have opened in the meantime. The skill row returns regardless.
    SetShown(fogText ? fogText->gameObject() : nullptr, isFogEntered);
    SetShown(perkObjectContainer.Get(), isPerkContainerShowed);
    SetShown(gameplayButtonsController ? gameplayButtonsController->gameObject() : nullptr, true);
}

void GameplayScreen::OnPauseClicked() {
    auto* ui = UIController::Instance();
    if (!ui) return;
    auto pause = std::make_shared<PauseScreen::Parameters>();
    // Captures nothing and looks up both controllers when it runs, so no pointer from the moment
    // of pausing is held until the exit.
    pause->Exit = [] {
        // The round is abandoned: its screen must not stay over the lobby.
        if (auto* controller = UIController::Instance()) controller->HideScreen<GameplayScreen>();
        if (auto* level = LevelController::Instance()) level->LeaveLevel();
    };
    ui->ShowScreen<PauseScreen>(pause);
}

void GameplayScreen::OnReviveClicked() {
    // The screen only passes the request on. The button stays up until PlayerRevived arrives, so a
    // refused request can be repeated.
    if (parameters && parameters->Revive) parameters->Revive();
}

// Fills in the set number and perk count from the running level and the configuration. Without a
// loadout it uses set 0; without a configuration the count is 0, which the other overload treats
// as a choice already made.
void GameplayScreen::ShowPerks(Configuration::PlayerConfiguration& playerConfiguration) {
    const auto* level = LevelController::Instance();
    const auto* loadout = level ? level->PlayerConfigurationController() : nullptr;
    const int displayedNumber = loadout ? loadout->DisplayedNumber() : 0;
    const auto* configuration = Global::ConfigurationParameters();
    ShowPerks(playerConfiguration, displayedNumber, configuration ? configuration->CountPerks() : 0);
}

void GameplayScreen::ShowPerks(Configuration::PlayerConfiguration& playerConfiguration, int displayedNumber,
                               int countPerks) {
    // One choice is open at a time; an earlier one is closed unreported before the new one is
    // considered.
    DropPerkChoice();
    const auto& sets = playerConfiguration.SetList();
    // With three sets, 0 to 2 are valid. The test must come first in the condition below, whose
    // short circuit keeps a bad number from indexing the list.
    const bool hasSet = displayedNumber >= 0 && displayedNumber < static_cast<int>(sets.size());
    if (!hasSet) Platform::Log::Warning("no perk set ", displayedNumber, " to choose from");
    // Nothing to offer: a choice with no tiles could never be closed and would
    // hold back every later one, so it counts as made.
    if (!hasSet || sets[static_cast<size_t>(displayedNumber)].PerkList().empty() || countPerks <= 0) {
        ReportPick();
        return;
    }

    Platform::Transform* parent = perksContainer ? perksContainer->transform() : transform();
    Platform::GameObject* object = Platform::Instantiate(setPerksContainerPrefab.path, parent);
    auto* set = object ? object->GetComponent<SetPerksContainer>() : nullptr;
    if (!set) {
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("perk set template '", setPerksContainerPrefab.path, "' has no SetPerksContainer");
        // A broken template also counts as a pick, so the caller waiting for PerkSelected is not
        // left hanging.
        ReportPick();
        return;
    }
    isPerkContainerShowed = true;
    // While the player is dead the choice is built but kept hidden; the flag set above lets
    // OnPlayerRevived reveal it.
    SetShown(perkObjectContainer.Get(), !isPlayerDeath);
    setContainer = Platform::Ref<SetPerksContainer>(set);
    set->CreatePerkButton(playerConfiguration.SetAt(static_cast<size_t>(displayedNumber)), countPerks);
    set->PerkChanged.Subscribe(this, &GameplayScreen::OnPerkChanged);
}

void GameplayScreen::OnPerkChanged() {
    if (auto* set = setContainer.Get()) {
        // The finished set is detached and forgotten before the pick is reported, because the
        // callback may open the next choice at once and fill setContainer again.
        set->PerkChanged.Unsubscribe(this, &GameplayScreen::OnPerkChanged);
        Platform::Destroy(set->gameObject());
    }
    setContainer = {};
    ReportPick();
}

void GameplayScreen::ReportPick() {
    // Hiding comes before the callback. In the other order, a choice opened from within
    // PerkSelected would be hidden again and its flag cleared.
    SetShown(perkObjectContainer.Get(), false);
    isPerkContainerShowed = false;
    if (parameters && parameters->PerkSelected) parameters->PerkSelected();
}

// These queries read the objects rather than the flags, so a choice held back by a death counts as
// not shown although isPerkContainerShowed is true.
bool GameplayScreen::IsReviveButtonShown() const { return reviveButton && reviveButton->gameObject()->ActiveSelf(); }
bool GameplayScreen::IsFogWarningShown() const { return fogText && fogText->gameObject()->ActiveSelf(); }
bool GameplayScreen::IsPerkChoiceShown() const { return perkObjectContainer && perkObjectContainer->ActiveSelf(); }
bool GameplayScreen::IsSkillRowShown() const {
    return gameplayButtonsController && gameplayButtonsController->gameObject()->ActiveSelf();
}
// A missing label reads as empty text, the same as a label with nothing in it.
std::string GameplayScreen::RoundTimerText() const { return roundTimerText ? roundTimerText->GetText() : ""; }
std::string GameplayScreen::ReviveButtonText() const { return reviveButtonText ? reviveButtonText->GetText() : ""; }

::Vorad::UI::PerkInfoContainer* GameplayScreen::PerkInfoContainer() const { return perkInfoContainer.Get(); }
::Vorad::UI::LeaderboardPanel* GameplayScreen::LeaderboardPanel() const { return leaderboardPanel.Get(); }
::Vorad::UI::RuneUI* GameplayScreen::RuneUI() const { return runeUI.Get(); }
::Vorad::UI::GameplayButtonsController* GameplayScreen::GameplayButtonsController() const {
    return gameplayButtonsController.Get();
}
// The joystick is an optional field, so callers must expect null.
Actors::Players::JoystickController* GameplayScreen::JoystickController() const { return joystickController.Get(); }
// Null except while a choice is open, including one hidden by a death.
SetPerksContainer* GameplayScreen::PerkChoice() const { return setContainer.Get(); }

} // namespace Vorad::UI
