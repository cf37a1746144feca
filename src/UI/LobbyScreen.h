#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Actors/EActorType.h"
#include "Platform/Object.h"
#include "UI/Lobby/ETabType.h"
#include "UI/ScreenBase.h"

namespace Platform {
class GameObject;
class Transform;
} // namespace Platform

namespace Vorad::UI {

class BottomTabPanel;
class ButtonUI;
class LevelPanel;
class LobbyName;
class UpgradeBattlerPanel;
class UpgradeChampionPanel;

// The screen between rounds: the hero or battler kind on the stage, its name and
// level, the bottom tabs, browsing, the upgrade panels and the start of a round.
class LobbyScreen : public ScreenBase {
public:
    class Parameters : public ScreenParameters {
    public:
        std::function<void(const std::vector<std::string>&)> OnStartGame;
    };

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void Hide() override;
    // Hides the lobby and, once hidden, starts the round with these rivals.
    void StartGame(std::vector<std::string> playerNames);
    void SetTab(ETabType tab);
    void UpdateHero();
    void UpdateButtons();
    void UpdateLeftPanel();

    // Where the daily-rewards button sits (rewards fly to it).
    Platform::Transform* DailyRewardsButton() const;
    ETabType SelectedTab() const { return selectedTab; }
    int SelectedHeroID() const { return selectedHeroID; }
    int SelectedBattlerID() const { return selectedBattlerID; }
    bool IsStartGame() const { return isStartGame; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnScreenHidden() override;
    void OnDestroy() override;

private:
    // On the lobby scene's stage, when there is one.
    static void ShowOnStage(int id, EActorType actorType);
    static int BrowsableBattlerCount();
    void UpdateLevelPanel();
    void Subscribe();
    void Unsubscribe();
    void OnStartClicked();
    void OnPrevClicked() { Browse(-1); }
    void OnNextClicked() { Browse(1); }
    void Browse(int step);
    void OnDailyRewardClicked();
    void OnChangeTab();
    void OnNameUpgrade();

    Platform::Ref<ButtonUI> startButton;
    Platform::Ref<ButtonUI> prevButton;
    Platform::Ref<ButtonUI> nextButton;
    Platform::Ref<ButtonUI> dailyRewardButton;
    Platform::Ref<LevelPanel> levelPanel;
    Platform::Ref<BottomTabPanel> bottomTabPanel;
    Platform::Ref<Platform::GameObject> leftPanelObject;
    Platform::Ref<Platform::GameObject> rightPanelObject;
    Platform::Ref<LobbyName> lobbyName;
    Platform::Ref<UpgradeChampionPanel> upgradeChampionPanel;
    Platform::Ref<UpgradeBattlerPanel> upgradeBattlerPanel;

    std::shared_ptr<Parameters> parameters;
    bool isStartGame = false;
    std::vector<std::string> playerNames;
    int selectedHeroID = 0;
    int selectedBattlerID = 1;
    ETabType selectedTab = ETabType::Home;
    bool subscribed = false;
};

} // namespace Vorad::UI
