/*
 * Drives the lobby from three pieces of state: the selected tab, the hero id and the battler id.
 * Browsing and tab changes alter them and mostly end in UpdateHero, which puts the actor on the
 * stage and then refreshes the buttons and the level panel. Handlers are attached in Show and
 * detached in Hide or OnDestroy. A round starts through a chain: the start button opens
 * OpponentsScreen, its TimerEnded calls StartGame, which hides the lobby, and OnScreenHidden
 * finally calls OnStartGame with the names.
 */
#include "UI/LobbyScreen.h"

#include "Actors/BattlerBank.h"
#include "EventBus.h"
#include "Global.h"
#include "Heroes/HeroBank.h"
#include "Heroes/HeroesHelper.h"
#include "LobbyController.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"
#include "UI/ButtonUI.h"
#include "UI/DailyRewardsPopup.h"
#include "UI/Lobby/BottomTabPanel.h"
#include "UI/Lobby/LevelPanel.h"
#include "UI/Lobby/LobbyName.h"
#include "UI/Lobby/UpgradeBattlerPanel.h"
#include "UI/Lobby/UpgradeChampionPanel.h"
#include "UI/OpponentsScreen.h"
#include "UI/UIController.h"

namespace Vorad::UI {

using Heroes::HeroesHelper;

PLATFORM_REGISTER_COMPONENT(LobbyScreen);

namespace {
// Switches the game object that carries the component. A Ref to a GameObject picks the overload
// below instead, as that object is switched directly.
template <class T>
void SetShown(const Platform::Ref<T>& ref, bool shown) {
    if (auto* c = ref.Get()) c->gameObject()->SetActive(shown);
}
void SetShown(const Platform::Ref<Platform::GameObject>& ref, bool shown) {
    if (auto* o = ref.Get()) o->SetActive(shown);
}

// Without a bank the count is 0, which disables the next button and makes Browse refuse every hero
// id.
int HeroCount() {
    const auto* bank = Global::HeroBank();
    return bank ? static_cast<int>(bank->Items().size()) : 0;
}
} // namespace

void LobbyScreen::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    r("startButton", startButton)("bottomTabPanel", bottomTabPanel);
    r.Optional("prevButton", prevButton).Optional("nextButton", nextButton);
    r.Optional("dailyRewardButton", dailyRewardButton).Optional("levelPanel", levelPanel);
    r.Optional("leftPanelObject", leftPanelObject).Optional("rightPanelObject", rightPanelObject);
    r.Optional("lobbyName", lobbyName);
    r.Optional("upgradeChampionPanel", upgradeChampionPanel).Optional("upgradeBattlerPanel", upgradeBattlerPanel);
}

void LobbyScreen::Show(std::shared_ptr<ScreenParameters> value) {
    ScreenBase::Show(value);
    // Parameters of another type, or none, leave this null, and OnScreenHidden then has no
    // callback to call.
    parameters = std::dynamic_pointer_cast<Parameters>(value);
    // Each Show goes back to the hero that plays, even if a locked one was being looked at; the
    // tab and the battler id keep their last values.
    selectedHeroID = HeroesHelper::GetSelectedID();
    UpdateHero();
    UpdateButtons();
    Subscribe();
}

void LobbyScreen::Hide() {
    ScreenBase::Hide();
    Unsubscribe();
}

void LobbyScreen::OnDestroy() { Unsubscribe(); }

void LobbyScreen::Subscribe() {
    // Makes repeated Show calls harmless: the handlers are attached once until Unsubscribe clears
    // the flag.
    if (subscribed) return;
    subscribed = true;
    EventBus::PlayerMaterialChanged.Subscribe(this, &LobbyScreen::UpdateHero);
    if (auto* b = startButton.Get()) b->Clicked.Subscribe(this, &LobbyScreen::OnStartClicked);
    if (auto* b = prevButton.Get()) b->Clicked.Subscribe(this, &LobbyScreen::OnPrevClicked);
    if (auto* b = nextButton.Get()) b->Clicked.Subscribe(this, &LobbyScreen::OnNextClicked);
    if (auto* b = dailyRewardButton.Get()) b->Clicked.Subscribe(this, &LobbyScreen::OnDailyRewardClicked);
    if (auto* panel = bottomTabPanel.Get()) panel->ChangeTab.Subscribe(this, &LobbyScreen::OnChangeTab);
    if (auto* name = lobbyName.Get()) name->Upgrade.Subscribe(this, &LobbyScreen::OnNameUpgrade);
}

void LobbyScreen::Unsubscribe() {
    // Hide and OnDestroy both come here, and the later call finds the flag cleared.
    if (!subscribed) return;
    subscribed = false;
    EventBus::PlayerMaterialChanged.Unsubscribe(this, &LobbyScreen::UpdateHero);
    if (auto* b = startButton.Get()) b->Clicked.Unsubscribe(this, &LobbyScreen::OnStartClicked);
    if (auto* b = prevButton.Get()) b->Clicked.Unsubscribe(this, &LobbyScreen::OnPrevClicked);
    if (auto* b = nextButton.Get()) b->Clicked.Unsubscribe(this, &LobbyScreen::OnNextClicked);
    if (auto* b = dailyRewardButton.Get()) b->Clicked.Unsubscribe(this, &LobbyScreen::OnDailyRewardClicked);
    if (auto* panel = bottomTabPanel.Get()) panel->ChangeTab.Unsubscribe(this, &LobbyScreen::OnChangeTab);
    if (auto* name = lobbyName.Get()) name->Upgrade.Unsubscribe(this, &LobbyScreen::OnNameUpgrade);
}

void LobbyScreen::OnStartClicked() {
    auto* ui = UIController::Instance();
    // Presses that arrive while the lobby is already hiding are ignored.
    if (!ui || IsHiding()) return;
    auto search = std::make_shared<OpponentsScreen::Parameters>();
    // The callback holds a Ref rather than a bare this, because the search ends seconds later and
    // the lobby may be gone by then.
    search->TimerEnded = [lobby = Platform::Ref<LobbyScreen>(this)](const std::vector<std::string>& names) {
        if (lobby) lobby->StartGame(names);
    };
    ui->ShowScreen<OpponentsScreen>(search);
}

void LobbyScreen::StartGame(std::vector<std::string> names) {
    // The names and the flag are set before Hide, since OnScreenHidden reads both to decide
    // whether a round starts and with whom.
    playerNames = std::move(names);
    isStartGame = true;
    Hide();
}

void LobbyScreen::OnScreenHidden() {
    // Held here: the base drops the screen, and the callback loads a new scene.
    auto keep = parameters;
    ScreenBase::OnScreenHidden();
    if (isStartGame && keep && keep->OnStartGame) keep->OnStartGame(playerNames);
}

void LobbyScreen::OnDailyRewardClicked() {
    if (auto* ui = UIController::Instance(); ui && !IsHiding()) ui->ShowScreen<DailyRewardsPopup>();
}

void LobbyScreen::OnChangeTab() {
    if (auto* panel = bottomTabPanel.Get()) SetTab(panel->CurrentTab());
}

void LobbyScreen::OnNameUpgrade() {
    // The request goes to the tab panel, because this screen's own SetTab would not move the
    // panel's selection.
    if (auto* panel = bottomTabPanel.Get()) panel->SetTab(ETabType::Heroes);
}

void LobbyScreen::SetTab(ETabType tab) {
    selectedTab = tab;
    switch (tab) {
    case ETabType::Heroes:
    case ETabType::Army:
        UpdateHero();
        break;
    case ETabType::Home:
        // Whatever was browsed, home shows the hero that plays.
        selectedHeroID = HeroesHelper::GetSelectedID();
        UpdateHero();
        break;
    case ETabType::Store:
    case ETabType::Inventory:
        // The stage stays; the widgets of the tab left behind must not.
        UpdateButtons();
        UpdateLevelPanel();
        break;
    }
}

void LobbyScreen::UpdateHero() {
    const bool heroTab = selectedTab == ETabType::Home || selectedTab == ETabType::Heroes;
    if (heroTab)
        ShowOnStage(selectedHeroID, EActorType::Champion);
    else
        ShowOnStage(selectedBattlerID, EActorType::Battler);
    UpdateButtons();
    UpdateLevelPanel();
}

void LobbyScreen::UpdateLevelPanel() {
    // On the Heroes tab a locked hero has no level panel; on Home the panel is shown without
    // asking.
    SetShown(levelPanel, selectedTab == ETabType::Home ||
                             (selectedTab == ETabType::Heroes && HeroesHelper::IsUnlocked(selectedHeroID)));
    // The panel is filled with the hero's data even while hidden, and with the hero id on the Army
    // tab too.
    if (auto* panel = levelPanel.Get()) {
        panel->SetHero(selectedHeroID);
        panel->UpdateLevelData();
    }
}

void LobbyScreen::UpdateButtons() {
    const bool heroes = selectedTab == ETabType::Heroes;
    const bool army = selectedTab == ETabType::Army;
    SetShown(prevButton, heroes || army);
    SetShown(nextButton, heroes || army);

    const bool nameShown = selectedTab == ETabType::Home || heroes || army;
    SetShown(lobbyName, nameShown);
    // Home and Heroes both name the hero; only Army names the battler kind.
    if (auto* name = lobbyName.Get(); name && nameShown) {
        if (army)
            name->SetHero(selectedBattlerID, EActorType::Battler);
        else
            name->SetHero(selectedHeroID, EActorType::Champion);
    }

    // A locked hero can be browsed to but gets no upgrade rows, and the panel is given a hero only
    // when it is about to be shown.
    const bool championPanel = heroes && HeroesHelper::IsUnlocked(selectedHeroID);
    SetShown(upgradeChampionPanel, championPanel);
    if (auto* panel = upgradeChampionPanel.Get(); panel && championPanel) panel->SetHero(selectedHeroID);
    SetShown(upgradeBattlerPanel, army);
    if (auto* panel = upgradeBattlerPanel.Get(); panel && army) panel->SetHero(selectedBattlerID);

    SetShown(startButton, !heroes && !army);

    bool prevEnabled = false;
    bool nextEnabled = false;
    // Ids run from 1 up to the count. With 5 heroes, id 1 disables the previous button and id 5
    // the next one; on tabs without browsing both stay disabled.
    if (heroes) {
        prevEnabled = selectedHeroID > 1;
        nextEnabled = selectedHeroID < HeroCount();
    } else if (army) {
        prevEnabled = selectedBattlerID > 1;
        nextEnabled = selectedBattlerID < BrowsableBattlerCount();
    }
    if (auto* b = prevButton.Get()) b->SetInteractable(prevEnabled);
    if (auto* b = nextButton.Get()) b->SetInteractable(nextEnabled);
}

// Moves the id of the current tab by one step and redraws. The limits match those in
// UpdateButtons, so a step past either end changes nothing: with 5 heroes, next at id 5 asks for 6
// and returns.
void LobbyScreen::Browse(int step) {
    if (selectedTab == ETabType::Army) {
        const int id = selectedBattlerID + step;
        if (id < 1 || id > BrowsableBattlerCount()) return;
        selectedBattlerID = id;
    } else if (selectedTab == ETabType::Heroes) {
        const int id = selectedHeroID + step;
        if (id < 1 || id > HeroCount()) return;
        selectedHeroID = id;
        // A locked hero can be looked at, not played.
        if (HeroesHelper::IsUnlocked(id)) HeroesHelper::Select(id);
    } else {
        return;
    }
    UpdateHero();
}

void LobbyScreen::UpdateLeftPanel() { SetShown(leftPanelObject, false); }

// Null when there is no button; NewMetaSystemScreen uses this transform as the target of its
// flying icon and falls back to the canvas origin.
Platform::Transform* LobbyScreen::DailyRewardsButton() const {
    auto* b = dailyRewardButton.Get();
    return b ? b->transform() : nullptr;
}

int LobbyScreen::BrowsableBattlerCount() {
    // The last kind is only won from bosses and is not shown for upgrades.
    const auto* bank = Global::BattlerBank();
    // A bank of 4 kinds gives 3, so id 4 cannot be browsed to. An empty bank gives -1, which
    // blocks browsing just as 0 does.
    return bank ? static_cast<int>(bank->Items().size()) - 1 : 0;
}

void LobbyScreen::ShowOnStage(int id, EActorType actorType) {
    if (auto* stage = LobbyController::Instance()) stage->SetHero(id, actorType);
}

} // namespace Vorad::UI
