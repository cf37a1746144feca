#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "IUpdatable.h"
#include "Platform/AssetPath.h"
#include "Platform/Object.h"
#include "UI/IGameplayScreen.h"
#include "UI/ScreenBase.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Text;
class VerticalLayoutGroup;
} // namespace Platform::UI
namespace Vorad::Actors {
class ChampionActor;
}
namespace Vorad::Actors::Players {
class JoystickController;
}
namespace Vorad::Configuration {
class PlayerConfiguration;
}

namespace Vorad::UI {

class ButtonUI;
class LeaderboardPanel;
class PerkInfoContainer;
class RuneUI;
class SetPerksContainer;

// The screen of the whole round: clock, leaderboard, picked perks, rune panel,
// fog warning, revive button, perk choice, pause and the stick.
class GameplayScreen : public ScreenBase, public IGameplayScreen, public IUpdatable {
public:
    class Parameters : public ScreenParameters {
    public:
        // The player asked to come back now.
        std::function<void()> Revive;
        // The player picked a perk of the choice on screen.
        std::function<void()> PerkSelected;
    };

    static constexpr const char* ReviveText = "Revive";

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void Hide() override;

    // Opens the choice of the set the round is at, with the round's number of
    // tiles. A set with nothing in it (the catalogue ran dry) is passed over as
    // picked at once.
    void ShowPerks(Configuration::PlayerConfiguration& playerConfiguration);
    // The same for set displayedNumber with at most countPerks tiles.
    void ShowPerks(Configuration::PlayerConfiguration& playerConfiguration, int displayedNumber, int countPerks);

    // Seconds left in the round; -1 without a round.
    int64_t RemainingRoundTime() const;

    ::Vorad::UI::PerkInfoContainer* PerkInfoContainer() const;
    ::Vorad::UI::LeaderboardPanel* LeaderboardPanel() const;
    ::Vorad::UI::RuneUI* RuneUI() const;
    ::Vorad::UI::GameplayButtonsController* GameplayButtonsController() const override;
    Actors::Players::JoystickController* JoystickController() const;
    SetPerksContainer* PerkChoice() const;

    bool IsPlayerDeath() const { return isPlayerDeath; }
    bool IsFogEntered() const { return isFogEntered; }
    bool IsPerkContainerShowed() const { return isPerkContainerShowed; }
    bool IsReviveButtonShown() const;
    bool IsFogWarningShown() const;
    bool IsPerkChoiceShown() const;
    bool IsSkillRowShown() const;
    std::string RoundTimerText() const;
    std::string ReviveButtonText() const;

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnFogEntered();
    void OnFogExited();
    void OnPlayerDeath();
    void OnPlayerRevived();
    void OnPauseClicked();
    void OnReviveClicked();
    void OnPerkChanged();
    void DropPerkChoice();
    // Closes the choice and tells the round the pick is made.
    void ReportPick();
    void SetShown(Platform::GameObject* object, bool value);
    void ShowRoundTime(int64_t seconds);
    void ShowReviveCaption();

    Platform::Ref<ButtonUI> pauseButton;
    Platform::Ref<ButtonUI> reviveButton;
    Platform::Ref<Platform::UI::Text> reviveButtonText;
    Platform::Ref<Platform::UI::Text> roundTimerText;
    Platform::Ref<Platform::UI::Text> fogText;
    Platform::Ref<::Vorad::UI::PerkInfoContainer> perkInfoContainer;
    Platform::Ref<::Vorad::UI::LeaderboardPanel> leaderboardPanel;
    Platform::Ref<::Vorad::UI::RuneUI> runeUI;
    Platform::Ref<::Vorad::UI::GameplayButtonsController> gameplayButtonsController;
    Platform::Ref<Actors::Players::JoystickController> joystickController;
    Platform::Ref<Platform::GameObject> perkObjectContainer;
    Platform::Ref<Platform::UI::VerticalLayoutGroup> perksContainer;
    Platform::AssetPath setPerksContainerPrefab;

    Platform::Ref<Actors::ChampionActor> player;
    bool isPlayerDeath = false;
    bool isFogEntered = false;
    bool isPerkContainerShowed = false;
    Platform::Ref<SetPerksContainer> setContainer;
    std::shared_ptr<Parameters> parameters;
    bool subscribed = false;
    // What the labels show, so that they are only rewritten when a second turns.
    int64_t shownRoundSeconds = -1;
    int64_t shownReviveSeconds = -2;
};

} // namespace Vorad::UI
