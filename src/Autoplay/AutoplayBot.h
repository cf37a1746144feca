#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Autoplay/AutoplayFinger.h"
#include "Autoplay/AutoplayTactics.h"
#include "Autoplay/RoundResult.h"
#include "Platform/Event.h"
#include "Platform/Object.h"

namespace Vorad {
class LevelController;
}
namespace Vorad::UI {
class GameplayScreen;
class LobbyScreen;
class ScreenBase;
class UIController;
} // namespace Vorad::UI

namespace Vorad::Autoplay {

// Plays the player's side the way a person does: taps the lobby's start button,
// waits out the opponents search, steers the champion with the on-screen stick,
// picks perks, uses the hero's skill in fights, taps revive, and on the result
// screen taps try again until it has played its rounds. Every action is a touch
// through the interface, found by name and hit-tested like a finger; the game
// is only read, never driven.
class AutoplayBot {
public:
    enum class EStage { Starting, Lobby, Search, Round, Result, Finished };

    // A round's facts, once its result screen has granted the earnings.
    std::function<void(const RoundResult&)> RoundFinished;

    AutoplayBot(int rounds, uint64_t seed);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Call before every engine frame: touches for that frame.
    void BeforeFrame();

    int RoundsWanted() const { return roundsWanted; }
    const std::vector<RoundResult>& Results() const { return results; }
    bool IsFinished() const { return stage == EStage::Finished; }
    EStage Stage() const { return stage; }
    static const char* StageName(EStage stage);
    const AutoplayTactics& Tactics() const { return tactics; }
    // Upgrades the bot bought in the lobby between rounds.
    int ChampionUpgradesBought() const { return championUpgradesBought; }
    int BattlerUpgradesBought() const { return battlerUpgradesBought; }

    // Frames between two looks at the game; taps and the stick wait for them.
    static constexpr int ThinkFrames = 6;

private:
    void Think();
    void Menus(UI::UIController& ui);
    void PlayRound(LevelController& level);
    void Steer(UI::GameplayScreen& screen, LevelController& level);
    // In a fight, the hero's skill as soon as its button is ready.
    void UseSkill(UI::GameplayScreen& screen);
    void AtResult(UI::UIController& ui, LevelController& level);
    void InLobby(UI::LobbyScreen& lobby);
    // A lobby tab that the feature unlocks have opened.
    static bool TabOpen(Platform::GameObject* lobby, const char* name);
    static bool CanSpendPoints(Platform::GameObject* lobby);
    static bool CanSpendCoins(Platform::GameObject* lobby);
    // Taps the next stat's upgrade button that takes a tap; false when none does.
    bool TapUpgrade(Platform::GameObject* lobby, const char* rows, int& nextStat);
    // Whether there is something to buy, so the result screen's exit beats try again.
    static bool WantsTheLobby();
    bool TapChild(Platform::GameObject* root, const char* path);
    void ReleaseStick();

    void OnScreenShow(UI::ScreenBase* screen);
    void CaptureRound(LevelController& level);

    int roundsWanted;
    EStage stage = EStage::Starting;
    std::mt19937_64 random;
    AutoplayTactics tactics;
    AutoplayFinger stick{1};
    AutoplayFinger tapper{2};
    uint64_t frame = 0;

    // The round being played, the one captured at game over, and the one published.
    Platform::Ref<LevelController> playing;
    Platform::Ref<LevelController> captured;
    Platform::Ref<LevelController> published;
    RoundResult pending;
    double roundStart = 0;
    std::vector<RoundResult> results;
    int championUpgradesBought = 0;
    int battlerUpgradesBought = 0;
    int nextHeroStat = 0;
    int nextBattlerStat = 0;
    // This lobby visit has bought all it could on that tab.
    bool heroesDone = false;
    bool armyDone = false;
    Platform::EventToken showToken;
};

} // namespace Vorad::Autoplay
