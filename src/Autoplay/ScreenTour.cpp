#include "Autoplay/ScreenTour.h"

#include "Actors/ChampionActor.h"
#include "Autoplay/AutoplayBot.h"
#include "Battle/LevelController.h"
#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/UI/UITestDriver.h"
#include "UI/DailyRewardsPopup.h"
#include "UI/GameplayScreen.h"
#include "UI/LevelCompletedScreen.h"
#include "UI/LoadingScreen.h"
#include "UI/Lobby/LobbyScreenQueueManager.h"
#include "UI/LobbyScreen.h"
#include "UI/NewMetaSystemScreen.h"
#include "UI/OpponentsScreen.h"
#include "UI/PerkButton.h"
#include "UI/SetPerksContainer.h"
#include "UI/SettingsPopup.h"
#include "UI/UIController.h"

namespace Vorad::Autoplay {

namespace {

UI::UIController* Ui() { return UI::UIController::Instance(); }

bool Loading() { return Ui() && Ui()->GetScreen<UI::LoadingScreen>() != nullptr; }

template <class T>
bool Up() {
    auto* screen = Ui() ? Ui()->GetScreen<T>() : nullptr;
    return screen && screen->IsShown() && !screen->IsHiding() && !Loading();
}

UI::GameplayScreen* Hud() { return Ui() ? Ui()->GetScreen<UI::GameplayScreen>() : nullptr; }

// The lobby on top: what a first start shows over it has gone.
bool LobbyClear() {
    auto* queue = UI::Lobby::LobbyScreenQueueManager::Instance();
    return Up<UI::LobbyScreen>() && !Ui()->GetScreen<UI::NewMetaSystemScreen>() &&
           !Ui()->GetScreen<UI::DailyRewardsPopup>() && queue->Processes().empty() && !queue->CurrentProcess();
}

bool PerkChoiceUp() {
    auto* hud = Hud();
    return hud && hud->IsPerkChoiceShown();
}

struct StopPlan {
    const char* name;
    int settleFrames; // drawn frames between reaching the stop and its picture
};

// The game's own animations (screen show-tweens, the search) run about a second.
enum Stop : size_t { Daily, Lobby, Settings, Search, Battle, PerkChoice, Result };
constexpr StopPlan kStops[] = {{"daily", 60},   {"lobby", 75},       {"settings", 45}, {"search", 50},
                               {"battle", 300}, {"perk-choice", 60}, {"result", 120}};

// Game frames a stop may take to come up before the tour gives up on it.
constexpr int kPatienceFrames = 60 * 200;

} // namespace

const std::vector<std::string>& ScreenTour::StopNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& s : kStops) v.emplace_back(s.name);
        return v;
    }();
    return names;
}

ScreenTour::ScreenTour(Platform::Engine& engineRef) : engine(engineRef) {
    bot = std::make_unique<AutoplayBot>(1, 1);
    display = engine.Display();
}

ScreenTour::~ScreenTour() {
    if (display) engine.SetDisplay(display);
}

bool ScreenTour::Reached(size_t stop) const {
    switch (stop) {
    case Daily:
        // The first start's pop-up, once the feature announcement before it has gone.
        return Up<UI::DailyRewardsPopup>() && !Ui()->GetScreen<UI::NewMetaSystemScreen>();
    case Lobby:
        return LobbyClear();
    case Settings:
        return Up<UI::SettingsPopup>();
    case Search:
        return Up<UI::OpponentsScreen>();
    case Battle: {
        auto* level = LevelController::Instance();
        return level && level->IsLevelStarted() && !Loading() && Hud() && !PerkChoiceUp();
    }
    case PerkChoice:
        return PerkChoiceUp();
    case Result:
        return Up<UI::LevelCompletedScreen>();
    default:
        return false;
    }
}

bool ScreenTour::BotHeld() const {
    // The bot would move on from the screen being pictured (start, pick, continue).
    if (index >= StopNames().size()) return true;
    if (index == Daily || index == Lobby || index == Settings || index == Result) return true;
    if (index == PerkChoice && PerkChoiceUp()) return true;
    return index == Search && reached;
}

void ScreenTour::Leave(size_t stop) {
    if (stop == Daily) {
        // Closed unclaimed, as a player looking first would: the lobby's button keeps its alert.
        if (auto* daily = Ui() ? Ui()->GetScreen<UI::DailyRewardsPopup>() : nullptr)
            if (Platform::Transform* close = daily->transform()->Find("Panel/Close"))
                Platform::UI::UITestDriver().Tap(close->gameObject());
    } else if (stop == Lobby) {
        // The settings as the lobby's gear button opens them.
        auto parameters = std::make_shared<UI::SettingsPopup::Parameters>();
        parameters->IsLobbyMode = true;
        if (Ui()) Ui()->ShowScreen<UI::SettingsPopup>(parameters);
    } else if (stop == Settings) {
        if (Ui()) Ui()->HideScreen<UI::SettingsPopup>();
    } else if (stop == PerkChoice) {
        // Pick the first perk, as a finger would.
        auto* hud = Hud();
        auto* choice = hud ? hud->PerkChoice() : nullptr;
        if (choice && !choice->PerkButtons().empty())
            if (UI::PerkButton* button = choice->PerkButtons().front().Get())
                if (Platform::Transform* target = button->transform()->Find("Button"))
                    Platform::UI::UITestDriver().Tap(target->gameObject());
        // End the round at once: every rival falls to the player's team.
        auto* level = LevelController::Instance();
        Actors::ChampionActor* player = level ? level->Player() : nullptr;
        if (player)
            for (Actors::ChampionActor* rival : level->ChampionActors())
                if (rival && rival != player && !rival->IsDead()) rival->DealDamage(1e9f, player->TeamID(), false);
    }
}

void ScreenTour::Frame(float unscaledDelta) {
    shot.clear();
    if (Finished() || !error.empty()) {
        engine.Frame(unscaledDelta);
        return;
    }
    if (!reached && Reached(index)) {
        reached = true;
        settled = 0;
    }
    // Waiting runs undrawn, at the speed of a headless run; settling is drawn.
    engine.SetDisplay(reached ? display : nullptr);
    if (reached && ++settled >= kStops[index].settleFrames) shot = kStops[index].name;
    if (!BotHeld()) bot->BeforeFrame();
    engine.Frame(unscaledDelta);
    if (!shot.empty()) {
        // Leaving may tap, which runs frames of its own: they are not the stop's picture.
        shot.clear();
        Leave(index);
        ++index;
        reached = false;
        waited = 0;
        if (Finished()) engine.SetDisplay(display);
    } else if (!reached && ++waited > kPatienceFrames) {
        error = std::string("the tour did not reach the ") + kStops[index].name + " screen";
        engine.SetDisplay(display);
    }
}

} // namespace Vorad::Autoplay
