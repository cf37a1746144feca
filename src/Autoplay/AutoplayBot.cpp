/*
 * Plays the game by itself through taps and a held stick, for a wanted number of rounds.
 * BeforeFrame advances the tap in progress and, at intervals, lets Think choose between menus,
 * round and result by the level's state. Menus spends points and coins in the lobby and starts a
 * round; PlayRound picks perks, revives, uses skills and steers; AtResult publishes the outcome
 * and moves on. The round's figures are captured when the completed screen shows, while its
 * rewards are added later, once that screen is ready.
 */
#include "Autoplay/AutoplayBot.h"

#include <algorithm>

#include "Actors/ChampionActor.h"
#include "Actors/Players/JoystickController.h"
#include "Battle/LevelController.h"
#include "EventBus.h"
#include "GameController.h"
#include "Global.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Joystick.h"
#include "Platform/UI/UIRect.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "Progress/ECurrencyType.h"
#include "Rewards/Reward.h"
#include "UI/ButtonUI.h"
#include "UI/DailyRewardsPopup.h"
#include "UI/GameplayButton.h"
#include "UI/GameplayButtonSlot.h"
#include "UI/GameplayButtonsController.h"
#include "UI/GameplayScreen.h"
#include "UI/LeaderboardLine.h"
#include "UI/LeaderboardPanel.h"
#include "UI/LevelCompletedScreen.h"
#include "UI/LoadingScreen.h"
#include "UI/Lobby/BottomTabPanel.h"
#include "UI/Lobby/ETabType.h"
#include "UI/Lobby/LobbyScreenQueueManager.h"
#include "UI/LobbyScreen.h"
#include "UI/NewMetaSystemScreen.h"
#include "UI/OpponentsScreen.h"
#include "UI/PerkButton.h"
#include "UI/RewardsScreen.h"
#include "UI/SetPerksContainer.h"
#include "UI/UIController.h"
#include "UI/ValuableRewardsBar.h"
#include "UpgradeParameters.h"

namespace Vorad::Autoplay {

namespace {

// How far the finger pushes the stick, as a share of the handle's travel.
constexpr float StickPush = 0.6f;

// A screen being hidden can still be found, so being shown is not enough for a tap to make sense.
bool Ready(const UI::ScreenBase* screen) { return screen && screen->IsShown() && !screen->IsHiding(); }

// Where the finger goes for a stick direction (x, z on the ground), on screen.
bool StickPoint(Platform::UI::Joystick& joystick, glm::vec2 direction, glm::vec2& screen) {
    auto* rect = joystick.GetComponent<Platform::UI::UIRect>();
    Platform::UI::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return false;
    const Platform::UI::Rect area = rect->LocalRect();
    // Without a handle range, half the shorter side stands in. A 300 by 200 area gives 100, and a
    // push along (1, 0) puts the finger 60 right of the centre.
    const float range = joystick.HandleRange() > 0 ? joystick.HandleRange() : std::min(area.size.x, area.size.y) * 0.5f;
    const glm::vec2 local = area.Center() + direction * (range * StickPush);
    screen = canvas->CanvasToScreen(rect->LocalToCanvas().Apply(local));
    return true;
}

} // namespace

// A request for zero or fewer rounds becomes one. Perk picks and tactics both derive from the
// given seed but start from different values.
AutoplayBot::AutoplayBot(int rounds, uint64_t seed)
    : roundsWanted(std::max(rounds, 1)), random(seed), tactics(seed ^ 0x9E3779B97F4A7C15ull) {
    showToken = EventBus::ScreenShow.Subscribe([this](UI::ScreenBase* screen) { OnScreenShow(screen); });
}

// The subscribed lambda holds a bare pointer to this bot, so it must go before the bot does.
AutoplayBot::~AutoplayBot() { EventBus::ScreenShow.Unsubscribe(showToken); }

const char* AutoplayBot::StageName(EStage stage) {
    switch (stage) {
    case EStage::Starting:
        return "start-up";
    case EStage::Lobby:
        return "the lobby";
    case EStage::Search:
        return "the opponents search";
    case EStage::Round:
        return "a round";
    case EStage::Result:
        return "the result screen";
    case EStage::Finished:
        return "finished";
    }
    return "";
}

void AutoplayBot::BeforeFrame() {
    // A tap's release lands in the frame after its press.
    tapper.Step();
    if (stage == EStage::Finished) {
        ReleaseStick();
        return;
    }
    // The count starts at zero, so the first frame thinks, and then one in every ThinkFrames. The
    // tapper above is stepped each frame regardless, or a press would be held until the next
    // thought.
    if (frame++ % ThinkFrames == 0) Think();
}

void AutoplayBot::Think() {
    UI::UIController* ui = UI::UIController::Instance();
    if (!ui) return;
    LevelController* level = LevelController::Instance();
    // Game over is tested before started, so a level that reports both goes to its result and not
    // back into play.
    if (level && level->IsGameOver()) {
        ReleaseStick();
        AtResult(*ui, *level);
    } else if (level && level->IsLevelStarted()) {
        stage = EStage::Round;
        PlayRound(*level);
    } else {
        ReleaseStick();
        Menus(*ui);
    }
}

// ---- Between rounds ----

void AutoplayBot::Menus(UI::UIController& ui) {
    // One tap at a time: a second one begun before the release would disturb the first. While
    // loading there is nothing to press.
    if (tapper.IsTapping() || ui.GetScreen<UI::LoadingScreen>()) return;
    if (auto* rewards = ui.GetScreen<UI::RewardsScreen>(); Ready(rewards)) {
        TapChild(rewards->gameObject(), "Apply");
        return;
    }
    if (ui.GetScreen<UI::OpponentsScreen>()) {
        stage = EStage::Search;
        return;
    }
    // What the lobby queue shows comes first: the feature announcement leaves on its
    // own; the daily rewards are claimed, then their pop-up is closed.
    if (ui.GetScreen<UI::NewMetaSystemScreen>()) return;
    if (auto* daily = ui.GetScreen<UI::DailyRewardsPopup>()) {
        // Still appearing or leaving: wait, and do not fall through to the lobby behind it.
        if (!Ready(daily)) return;
        UI::ValuableRewardsBar* bar = daily->Bar();
        // One tap per thought, in this order: claim while that button is visible, then open the
        // valuable reward if its button works, and close when neither is left.
        if (daily->ClaimButton() && daily->ClaimButton()->gameObject()->ActiveInHierarchy())
            TapChild(daily->gameObject(), "Panel/Claim");
        else if (bar && bar->Button() && bar->Button()->Interactable())
            TapChild(daily->gameObject(), "Panel/Valuable/Open");
        else
            TapChild(daily->gameObject(), "Panel/Close");
        return;
    }
    // Queue entries may still have something to show, so the lobby is left alone until the list is
    // empty.
    if (ui.IsLobbyScreenActive() && !UI::Lobby::LobbyScreenQueueManager::Instance()->Processes().empty()) return;
    if (auto* lobby = ui.GetScreen<UI::LobbyScreen>(); Ready(lobby)) {
        // Coming from another stage counts as a new visit and reopens both tabs for shopping.
        // Later thoughts in the same visit keep the flags.
        if (stage != EStage::Lobby) heroesDone = armyDone = false;
        stage = EStage::Lobby;
        InLobby(*lobby);
    }
}

// Spends what there is to spend, then goes home and starts: champion upgrades with
// the selected hero's points on the heroes tab, battler upgrades with coins on the
// army tab, each stat in turn so the hero grows evenly.
void AutoplayBot::InLobby(UI::LobbyScreen& lobby) {
    Platform::GameObject* root = lobby.gameObject();
    Platform::Transform* tabs = root->transform()->Find("Tabs");
    auto* panel = tabs ? tabs->GetComponent<UI::BottomTabPanel>() : nullptr;
    // Without a tab panel the lobby counts as being on the home tab, so the bot can still press
    // Start.
    const UI::ETabType tab = panel ? panel->CurrentTab() : UI::ETabType::Home;
    const bool onHeroes = tab == UI::ETabType::Heroes;
    const bool onArmy = tab == UI::ETabType::Army;

    // Each tab once a visit: a row that takes no tap ends its tab's shopping.
    if (!heroesDone && CanSpendPoints(root)) {
        // Each call makes at most one tap and returns; the next thought reads the tab anew and
        // goes on from there. With points to spend on the home tab, one thought opens the heroes
        // tab and a later one taps an upgrade.
        if (!onHeroes) {
            TapChild(root, "Tabs/Heroes");
            return;
        }
        if (TapUpgrade(root, "ChampionUpgrades/Info", nextHeroStat)) {
            ++championUpgradesBought;
            return;
        }
        // Points are left but no row took the tap. Without this flag the bot would stay on the tab
        // for as long as the points last.
        heroesDone = true;
    }
    if (!armyDone && CanSpendCoins(root)) {
        if (!onArmy) {
            TapChild(root, "Tabs/Army");
            return;
        }
        if (TapUpgrade(root, "ArmyUpgrades/Info", nextBattlerStat)) {
            ++battlerUpgradesBought;
            return;
        }
        armyDone = true;
    }
    if (tab != UI::ETabType::Home) {
        TapChild(root, "Tabs/Home");
        return;
    }
    TapChild(root, "Start");
}

bool AutoplayBot::TabOpen(Platform::GameObject* lobby, const char* name) {
    Platform::Transform* t = lobby->transform()->Find(std::string("Tabs/") + name);
    if (!t) return false;
    Platform::Transform* locked = t->Find("Locked");
    // A tab with no "Locked" child counts as open. The child's own active flag is read, so a
    // hidden parent does not make a locked tab look open.
    return !(locked && locked->gameObject()->ActiveSelf());
}

bool AutoplayBot::CanSpendPoints(Platform::GameObject* lobby) {
    const auto* upgrades = Global::UpgradeParameters();
    // Missing parameters give a cost of 0, which the check below treats as nothing to buy, not as
    // free.
    const int cost = upgrades ? upgrades->ChampionUpgradeCost() : 0;
    return cost > 0 && TabOpen(lobby, "Heroes") &&
           Heroes::HeroesHelper::GetCountImprovementPoints(Heroes::HeroesHelper::GetSelectedID()) >= cost;
}

bool AutoplayBot::CanSpendCoins(Platform::GameObject* lobby) {
    const auto* upgrades = Global::UpgradeParameters();
    const int cost = upgrades ? upgrades->BattlerUpgradeCost() : 0;
    return cost > 0 && TabOpen(lobby, "Army") &&
           Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft) >= cost;
}

bool AutoplayBot::TapUpgrade(Platform::GameObject* lobby, const char* rows, int& nextStat) {
    static constexpr const char* kStats[] = {"Damage", "Health", "Armor", "AttackSpeed"};
    for (int i = 0; i < 4; ++i) {
        // Starts at the stat whose turn it is and wraps around. With nextStat 2 the order is
        // Armor, AttackSpeed, Damage, Health.
        const char* stat = kStats[(nextStat + i) % 4];
        Platform::Transform* row = lobby->transform()->Find(std::string(rows) + "/" + stat + "/Upgrade");
        auto* button = row ? row->GetComponent<UI::ButtonUI>() : nullptr;
        if (!button || !button->Interactable() || !row->gameObject()->ActiveInHierarchy()) continue;
        if (!tapper.Tap(row->gameObject())) continue;
        // The turn passes to the stat after the one tapped, not after the one tried first. From
        // nextStat 2, if Armor is refused and AttackSpeed taken, i is 1 and the next turn is (2 +
        // 1 + 1) % 4 = 0, Damage.
        nextStat = (nextStat + i + 1) % 4;
        return true;
    }
    return false;
}

// Compares the same balances and costs as CanSpendPoints and CanSpendCoins, but without the tab
// locks, which can be read from the lobby alone. If the tab turns out locked, the lobby visit
// simply goes on to Start.
bool AutoplayBot::WantsTheLobby() {
    const auto* upgrades = Global::UpgradeParameters();
    if (!upgrades) return false;
    const int points = Heroes::HeroesHelper::GetCountImprovementPoints(Heroes::HeroesHelper::GetSelectedID());
    const int coins = Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft);
    return (upgrades->ChampionUpgradeCost() > 0 && points >= upgrades->ChampionUpgradeCost()) ||
           (upgrades->BattlerUpgradeCost() > 0 && coins >= upgrades->BattlerUpgradeCost());
}

bool AutoplayBot::TapChild(Platform::GameObject* root, const char* path) {
    Platform::Transform* child = root ? root->transform()->Find(path) : nullptr;
    // False when the root or the path is missing, or when the tapper refuses the tap.
    return child && tapper.Tap(child->gameObject());
}

// ---- In a round ----

void AutoplayBot::PlayRound(LevelController& level) {
    // A different level object means a new round, so intentions from the last one are dropped
    // before the first decision.
    if (playing.Get() != &level) {
        playing = &level;
        tactics.Reset();
    }
    UI::GameplayScreen* screen = level.GameplayScreen();
    if (!screen) return;
    // A perk choice comes before a revive, and a revive before skills; skills are used just while
    // the tactics mean to fight.
    if (!tapper.IsTapping()) {
        if (screen->IsPerkChoiceShown()) {
            if (UI::SetPerksContainer* set = screen->PerkChoice(); set && !set->PerkButtons().empty()) {
                const auto& buttons = set->PerkButtons();
                // The distribution includes both ends, hence size minus one. The empty check above
                // matters: zero minus one would wrap to a huge index.
                std::uniform_int_distribution<size_t> pick(0, buttons.size() - 1);
                if (UI::PerkButton* perk = buttons[pick(random)].Get()) TapChild(perk->gameObject(), "Button");
            }
        } else if (screen->IsReviveButtonShown()) {
            TapChild(screen->gameObject(), "SafeArea/Revive");
        } else if (tactics.Intent() == AutoplayTactics::EIntent::Fight) {
            UseSkill(*screen);
        }
    }
    // Runs even during a tap, since the stick has a finger of its own and the champion should keep
    // moving.
    Steer(*screen, level);
}

void AutoplayBot::UseSkill(UI::GameplayScreen& screen) {
    const UI::GameplayButtonsController* row = screen.GameplayButtonsController();
    if (!row) return;
    for (const auto& slot : row->Slots()) {
        UI::GameplayButton* button = slot ? slot->SpawnedButton() : nullptr;
        // Only a ready button: a tap on one cooling down is a wasted look.
        if (button && button->IsActive() && !button->IsBlocked() && button->Interactable() && button->IsFullRadial() &&
            tapper.Tap(button->gameObject()))
            return;
    }
}

void AutoplayBot::Steer(UI::GameplayScreen& screen, LevelController& level) {
    Actors::Players::JoystickController* controller = screen.JoystickController();
    Platform::UI::Joystick* joystick = controller ? controller->Joystick() : nullptr;
    if (!joystick || !joystick->IsActiveAndEnabled()) {
        ReleaseStick();
        // Whatever the tactics had in mind is stale once the stick works again, for instance after
        // a revive.
        tactics.Reset();
        return;
    }
    // The stick lets go when it is switched off (the champion fell); press anew.
    if (stick.IsDown() && !(joystick->IsHeld() && joystick->PointerId() == stick.PointerId())) {
        // The joystick no longer follows this finger, so moving it would do nothing. Letting go
        // now leaves the fresh press to a later thought.
        stick.Release();
        return;
    }
    glm::vec2 direction(0.0f);
    // Kept so that the debug line is written on a change of intent and not at each thought.
    const AutoplayTactics::EIntent before = tactics.Intent();
    const bool push = tactics.Decide(level.Player(), level.ShrinkingZone(), direction);
    if (tactics.Intent() != before && Platform::Log::Level() <= Platform::LogLevel::Debug)
        if (const Actors::ChampionActor* champion = level.Player()) {
            const glm::vec3 at = champion->transform()->Position();
            Platform::Log::Debug("autoplay: ", AutoplayTactics::IntentName(tactics.Intent()), " at (", at.x, ", ", at.z,
                                 "), army ", champion->Teammates().size(), ", health ", champion->NormalizeHealth());
        }
    // With no push, a finger already down slides to the stick's centre and stays there, which
    // reads as zero direction. A finger that is up is not put down just to stand still.
    if (!push) direction = glm::vec2(0.0f);
    if (!push && !stick.IsDown()) return;
    glm::vec2 point;
    if (!StickPoint(*joystick, direction, point)) return;
    if (stick.IsDown()) {
        stick.Move(point);
    } else if (AutoplayFinger::Reaches(joystick->gameObject(), point)) {
        // Pressed just where the finger reaches the joystick; otherwise nothing happens and the
        // next thought tries again.
        stick.Press(point);
    }
}

void AutoplayBot::ReleaseStick() { stick.Release(); }

// ---- Results ----

void AutoplayBot::OnScreenShow(UI::ScreenBase* screen) {
    if (dynamic_cast<UI::GameplayScreen*>(screen)) {
        // The round's length is counted from the gameplay screen's appearance, so loading and
        // searching before it are left out.
        roundStart = Platform::Time::TimeSinceStart();
    } else if (dynamic_cast<UI::LevelCompletedScreen*>(screen)) {
        // Shown from inside game over: the round's state is exactly as it ended.
        if (LevelController* level = LevelController::Instance()) CaptureRound(*level);
    }
}

void AutoplayBot::CaptureRound(LevelController& level) {
    // First capture wins. AtResult can ask for the same level later, and a second pass would wipe
    // the pending figures.
    if (captured.Get() == &level) return;
    captured = &level;
    pending = RoundResult{};
    // Results hold the rounds already published, so after two of them this one is number 3.
    pending.round = static_cast<int>(results.size()) + 1;
    pending.win = level.IsWin();
    pending.lengthSeconds = Platform::Time::TimeSinceStart() - roundStart;
    pending.championKills = level.ChampionKills();
    pending.battlerKills = level.BattlersKills();
    pending.runes = level.UseBonuses();
    if (const GameController* game = GameController::Instance()) pending.scene = game->LastGameplayScene();

    const std::vector<Actors::ChampionActor*> champions = level.ChampionActors();
    pending.champions = static_cast<int>(champions.size());
    const int alive =
        static_cast<int>(std::count_if(champions.begin(), champions.end(), [](auto* c) { return c && !c->IsDead(); }));
    // Time is tested first: a round that ran out of time counts as TimeUp even with one champion
    // alive. With time left, one survivor gives LastChampion and any other count ChampionLost.
    if (level.RemainingTime() < 0)
        pending.ending = RoundResult::EEnding::TimeUp;
    else if (alive == 1)
        pending.ending = RoundResult::EEnding::LastChampion;
    else
        pending.ending = RoundResult::EEnding::ChampionLost;

    // A champion gone for good has left the board's order: it ranks last.
    pending.rank = pending.champions;
    const Actors::ChampionActor* player = level.Player();
    const UI::GameplayScreen* screen = level.GameplayScreen();
    if (const UI::LeaderboardPanel* board = screen ? screen->LeaderboardPanel() : nullptr) {
        const auto& lines = board->ActiveLines();
        // Lines are taken in board order, so index 0 is rank 1. The highlight finds the player's
        // line even when the level no longer has a player champion.
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] && ((player && lines[i]->Champion() == player) || lines[i]->IsHighlighted())) {
                pending.rank = static_cast<int>(i) + 1;
                break;
            }
    }
}

void AutoplayBot::AtResult(UI::UIController& ui, LevelController& level) {
    stage = EStage::Result;
    // Without the show notice (a screen that never came), the state now is the best there is.
    if (captured.Get() != &level) CaptureRound(level);
    auto* screen = ui.GetScreen<UI::LevelCompletedScreen>();
    // The stage is already Result, but rewards and buttons wait until the screen is fully up.
    if (!Ready(screen)) return;
    // This method runs again at each thought while the screen stays, so the level is marked to
    // keep its rewards from being added and its result from being stored twice.
    if (published.Get() != &level) {
        published = &level;
        // Soft currency and hero experience are summed over the list; other rewards are passed
        // over. Two soft rewards of 50 and 30 give 80 coins.
        for (const Rewards::Reward& reward : screen->GrantedRewards()) {
            if (reward.Type == Rewards::ERewardType::Currency && reward.Currency == Progress::ECurrencyType::Soft)
                pending.coins += reward.Amount;
            else if (reward.Type == Rewards::ERewardType::HeroExperience)
                pending.experience += reward.Amount;
        }
        // Stored before the callback and before the count is compared below, so the last wanted
        // round is included in both.
        results.push_back(pending);
        if (RoundFinished) RoundFinished(pending);
    }
    if (static_cast<int>(results.size()) >= roundsWanted) {
        // From here BeforeFrame just finishes the running tap and keeps the stick released; no
        // further button is pressed.
        stage = EStage::Finished;
        return;
    }
    // With upgrades to buy the lobby comes first; otherwise straight into the next search.
    if (!tapper.IsTapping()) TapChild(screen->gameObject(), WantsTheLobby() ? "Exit" : "Again");
}

} // namespace Vorad::Autoplay
