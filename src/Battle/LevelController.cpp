/*
 * Runs one battle round from the first spawns to the result screen. Initialization spawns the
 * champions, shows the gameplay screen, starts the clocks and launches delayed routines for
 * battlers, boss, rune, chest and shrinking zone; until then UpdateObject does nothing. Deaths of
 * rivals, battlers and bosses pass through OnEnemyDestroyed, which credits kills and raises a
 * global event that this same controller hears to pay coins and replace battlers. At intervals the
 * update checks the perk window and the end of the round. A win or loss goes through GameOver,
 * which acts once and stops the routines.
 */
#include "Battle/LevelController.h"

#include <cmath>

#include "AI/NavMeshManager.h"
#include "Actors/ActorConfig.h"
#include "Actors/BattlerActor.h"
#include "Actors/BossActor.h"
#include "Actors/ChampionActor.h"
#include "Actors/ChampionConfig.h"
#include "Battle/Chest.h"
#include "Battle/ChestParameters.h"
#include "Configuration/ConfigurationParameters.h"
#include "Configuration/PlayerConfigurationController.h"
#include "EventBus.h"
#include "Extensions.h"
#include "GameController.h"
#include "GameParameters.h"
#include "Global.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/Scene.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Progress/PlayerProgress.h"
#include "Runes/Rune.h"
#include "Runes/RuneBank.h"
#include "Runes/RuneObject.h"
#include "TimeManager.h"
#include "UI/UIController.h"
#include "UpdateSystem.h"

#include "Battle/ShrinkingZoneController.h"
#include "UI/ChangeNamePopup.h"
#include "UI/GameplayScreen.h"
#include "UI/LeaderboardLine.h"
#include "UI/LeaderboardPanel.h"
#include "UI/LevelCompletedScreen.h"
#include "UI/OpponentsScreen.h"
#include "UI/PauseScreen.h"
#include "UI/PerkInfoContainer.h"
#include "UI/RuneUI.h"
#include "UI/SettingsPopup.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(LevelController);

namespace {

const glm::quat NoRotation(1, 0, 0, 0);

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
// Infinity and NaN are answered with 0 because casting them to int is undefined.
int RoundHalfToEven(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::nearbyint(value));
}

void CheckPrefabs(Platform::FieldReader& r, const char* field, const std::vector<Platform::AssetPath>& prefabs) {
    for (size_t i = 0; i < prefabs.size(); ++i)
        if (prefabs[i].Empty()) r.FailAt(r.ChildPath(field) + "/" + std::to_string(i), "a template path is empty");
}

} // namespace

// Constructor and destructor are defined here, where PlayerConfigurationController is a complete
// type, as a unique_ptr needs in order to delete it.
LevelController::LevelController() = default;
LevelController::~LevelController() = default;

void LevelController::Serialize(Platform::FieldReader& r) {
    r.Optional("isLevelStarted", isLevelStarted)
        .Optional("playerSpawnPoint", playerSpawnPoint)
        .Optional("battlerSpawnPoints", battlerSpawnPoints)
        .Optional("bossesSpawnPoints", bossesSpawnPoints)
        .Optional("battlerPrefabs", battlerPrefabs)
        .Optional("enemyChampionPrefab", enemyChampionPrefab)
        .Optional("enemyChampionPrefabs", enemyChampionPrefabs)
        .Optional("bossMeleePrefab", bossMeleePrefab)
        .Optional("spawnRuneInterval", spawnRuneInterval)
        .Optional("spawnChestsInterval", spawnChestsInterval)
        .Optional("shrinkDelay", shrinkDelay);
    r.Optional("shrinkingZoneController", shrinkingZoneController);
    CheckPrefabs(r, "battlerPrefabs", battlerPrefabs);
    CheckPrefabs(r, "enemyChampionPrefabs", enemyChampionPrefabs);
    // Spawn points are not checked here: scene references resolve only once the
    // whole scene is built, and one that finds no object fails then, by its path.
    const std::pair<const char*, float> delays[] = {{"spawnRuneInterval", spawnRuneInterval},
                                                    {"spawnChestsInterval", spawnChestsInterval},
                                                    {"shrinkDelay", shrinkDelay}};
    // The test is written as not (value >= 0) so that NaN fails too; value < 0 would let it
    // through. Zero is allowed and means no delay beyond the wait itself.
    for (const auto& [field, value] : delays)
        if (!(value >= 0)) r.FailAt(r.ChildPath(field), "must not be negative");
}

// ---- Lifetime ----

void LevelController::Awake() {
    instance = this;
    const auto* configuration = Global::ConfigurationParameters();
    countPerkSets = configuration ? configuration->CountSets() : 0;
    const auto* game = Global::GameParameters();
    const int64_t roundDuration = game ? game->roundDuration : 0;
    // The round is cut into one slice more than there are sets: a length of 180 with 5 sets gives
    // 30, so windows close near 30, 60, 90, 120 and 150 and the last slice has none. With no sets
    // the divisor is 1 and CheckPerkWindow returns at once. The integer division drops any
    // remainder.
    perkChoiceDuration = roundDuration / (countPerkSets + 1);
}

void LevelController::Start() {
    EventBus::EnemySpawnedByScenarioDeath.Subscribe(this, &LevelController::OnEnemySpawnedByScenarioDeath);
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
    subscribed = true;
}

void LevelController::OnDestroy() {
    StopController();
    if (subscribed) {
        EventBus::EnemySpawnedByScenarioDeath.Unsubscribe(this, &LevelController::OnEnemySpawnedByScenarioDeath);
        UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
        subscribed = false;
    }
    // A newer controller may already have taken the slot in its Awake, so only the current holder
    // clears it.
    if (instance == this) instance = nullptr;
}

// ---- Round state ----

int64_t LevelController::RemainingTime() const {
    const auto* game = Global::GameParameters();
    const int64_t roundDuration = game ? game->roundDuration : 0;
    // Started at 1000 with a length of 180, this gives 80 at time 1100 and -1 at 1181.
    // CheckGameOver ends the round only below zero, so 0 still counts as playing.
    return startGameTime + roundDuration - TimeManager::CurrentTime();
}

int64_t LevelController::RemainingTimeForPerk() const {
    return startPerkTime + perkChoiceDuration - TimeManager::CurrentTime();
}

int LevelController::EarnedCoins() const { return RoundHalfToEven(earnedCoins); }

int LevelController::EarnedExperience() const {
    return Heroes::HeroesHelper::CalculateExperience(Heroes::HeroesHelper::GetSelectedID(),
                                                     RoundHalfToEven(earnedExperience));
}

Actors::ChampionActor* LevelController::Player() const { return player.Get(); }

std::vector<Actors::ChampionActor*> LevelController::ChampionActors() const {
    std::vector<Actors::ChampionActor*> champions;
    champions.reserve(championActors.size());
    for (const auto& champion : championActors) champions.push_back(champion.Get());
    return champions;
}

Actors::BossActor* LevelController::Boss() const { return boss.Get(); }

// ---- Round flow ----

void LevelController::Initialization(const std::vector<std::string>& names) {
    playerNames = names;
    // Team 0 is neutral in OnEnemyDestroyed, hence the plus 1: material 0 gives the player team 1,
    // material 2 gives team 3. It must be set before the spawns below, which derive every
    // champion's team from it.
    startTeamIndex = Heroes::HeroesHelper::GetSelectedMaterialID() + 1;
    SpawnPlayer();
    SpawnEnemyChampions();
    // Comes after the champions are spawned, since the leaderboard receives the list as it stands
    // now, and before UpdatePerkDisplay, which reaches its widget through this screen.
    ShowGameplayScreen();
    StartBattlerRoutine();
    startGameTime = startPerkTime = TimeManager::CurrentTime();
    isLevelStarted = true;
    initialized = true;
    StartRoutine(RaiseWaveReady());
    playerConfigurationController = std::make_unique<Configuration::PlayerConfigurationController>();
    UpdatePerkDisplay();
    StartSpawnRuneRoutine();
    StartSpawnChestsRoutine();
    StartShrinkDelayRoutine();
    StartBossRoutine();
}

Platform::Routine LevelController::RaiseWaveReady() {
    // The wait puts the event on a later frame than Initialization, so its listeners find the
    // round fully set up.
    co_await Platform::NextFrame{};
    EventBus::WaveReady.Raise(0);
}

void LevelController::UpdateObject(UpdateLayer, float deltaTime) {
    // A controller placed by hand (tests of single units) has no round clock.
    if (!isLevelStarted || !initialized) return;
    Actors::ChampionActor* champion = player.Get();
    // Tested on each update, ahead of the interval gate, so an owed choice opens as soon as the
    // previous one closes or the player is alive again.
    if (needSelectPerks > 0 && !isPerkChoising && champion && !champion->IsDead()) ShowPerks();

    timeUpdateIntervalTimer += deltaTime;
    if (timeUpdateIntervalTimer < TimeUpdateInterval) return;
    // Subtracting keeps the overshoot, so ticks do not drift: with an interval of 1, a timer at
    // 1.25 goes on from 0.25. A long frame runs one tick now and the backlog follows at one per
    // update.
    timeUpdateIntervalTimer -= TimeUpdateInterval;

    CheckPerkWindow(TimeManager::CurrentTime());
    CheckGameOver();
}

void LevelController::CheckPerkWindow(int64_t now) {
    // The window closes when its remaining time reaches 0, not only below it: start 100 with
    // duration 30 closes at 130. Once each set has had its window the index equals the count, and
    // this returns for the rest of the round.
    if (startPerkTime + perkChoiceDuration - now > 0 || currentPerkSetIndex >= countPerkSets) return;
    ++currentPerkSetIndex;
    // No window follows the last one.
    if (currentPerkSetIndex == countPerkSets) SetActivePerkTimer(false);
    // This is a debt, not a flag, because windows go on closing while the player is dead or still
    // choosing. If a second one closes during a choice the count is 2, PerkSelected takes it to 1,
    // and the next update opens another.
    ++needSelectPerks;
    startPerkTime = now;
    NextPerkTimerPosition();
}

void LevelController::CheckGameOver() {
    if (RemainingTime() < 0) {
        // The argument is worked out before GameOver hides the gameplay screen, so the leaderboard
        // can still be asked for the leader.
        GameOver(IsPlayerLeading());
        return;
    }
    int alive = 0;
    for (const auto& champion : championActors)
        if (champion && !champion->IsDead()) ++alive;
    // The last champion standing ends the round early, as a win only if that is the player. Null
    // refs and dead champions both count as out; battlers and bosses do not matter.
    if (alive == 1) {
        const Actors::ChampionActor* champion = player.Get();
        GameOver(champion && !champion->IsDead());
    }
}

void LevelController::ShowPerks() {
    auto* loadout = playerConfigurationController.get();
    if (!loadout) return;
    const auto& sets = loadout->SelectedPlayerConfiguration().SetList();
    const int index = loadout->DisplayedNumber();
    // A set the catalogue could not fill at all has nothing to pick: that
    // window passes instead of leaving an empty choice open for the round.
    if (index < 0 || index >= static_cast<int>(sets.size()) || sets[static_cast<size_t>(index)].PerkList().empty()) {
        loadout->NextDisplayedNumber();
        --needSelectPerks;
        return;
    }
    isPerkChoising = true;
    ShowGameplayPerks();
}

void LevelController::PerkSelected() {
    // Only a choice on screen moves the loadout on; a stray call would skip a set.
    if (!playerConfigurationController || !isPerkChoising) return;
    playerConfigurationController->NextDisplayedNumber();
    if (Actors::ChampionActor* champion = player.Get())
        champion->ApplyConfiguration(playerConfigurationController->SelectedPlayerConfiguration());
    UpdatePerkDisplay();
    isPerkChoising = false;
    if (needSelectPerks > 0) --needSelectPerks;
}

void LevelController::GameOver(bool win) {
    // The first verdict stands: a player destroyed after the time ran out changes nothing.
    if (isGameOver) return;
    isLevelStarted = false;
    isGameOver = true;
    isWin = win;
    StopController();
    HideRoundScreens();
    ShowLevelCompletedScreen(win);
    if (subscribed) UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
}

void LevelController::OnPlayerDestroyed(int) { GameOver(false); }

void LevelController::LeaveLevel() {
    StopController();
    if (auto* game = Global::GameController()) game->LeaveLevel();
}

void LevelController::FindNewGame() {
    if (auto* ui = Global::UIController()) {
        auto parameters = std::make_shared<UI::OpponentsScreen::Parameters>();
        parameters->TimerEnded = [](const std::vector<std::string>& names) {
            if (auto* level = Global::LevelController()) level->RestartLevel(names);
        };
        ui->ShowScreen<UI::OpponentsScreen>(parameters);
        return;
    }
    // Without the search screen, a new round against as many rivals as this one.
    RestartLevel(playerNames);
}

void LevelController::RestartLevel(const std::vector<std::string>& names) {
    if (auto* game = Global::GameController()) game->LoadGameplayScene(names);
}

// Reached from GameOver, LeaveLevel and OnDestroy, so it can run more than once for one controller
// and each step must tolerate a repeat. Handles are emptied after stopping, and boss and player
// are touched only if they still exist.
void LevelController::StopController() {
    StopRoutineHandle(spawnBattlerCoroutine);
    StopRoutineHandle(spawnBossCoroutine);
    StopRoutineHandle(spawnRuneCoroutine);
    StopRoutineHandle(spawnChestsCoroutine);
    StopRoutineHandle(shrinkingDelayCoroutine);
    StopShrinking();
    if (Actors::BossActor* living = boss.Get()) living->SetEnabled(false);
    // Leaving the level must not count as a loss: without this, a player destroyed afterwards
    // would reach GameOver and open the result screen.
    if (Actors::ChampionActor* champion = player.Get())
        champion->Destroyed.Unsubscribe(this, &LevelController::OnPlayerDestroyed);
}

void LevelController::StopRoutineHandle(Platform::RoutineHandle& handle) {
    if (handle) StopRoutine(handle);
    handle = {};
}

// ---- Counted deaths ----

void LevelController::OnEnemyDestroyed(Actors::Actor* actor, int killerTeam) {
    // Neutral units are neither counted nor replaced.
    if (!actor || actor->TeamID() == 0) return;
    const Actors::ChampionActor* champion = player.Get();
    // Credit goes by team, so kills made by the player's battlers count as well as the champion's
    // own.
    if (champion && killerTeam == champion->TeamID()) {
        // Cut to a whole number per kill: two rewards of 2.7 add 4, not 5.4.
        earnedExperience += std::trunc(actor->ExperienceReward());
        if (actor->AsChampion())
            ++championKills;
        else
            ++battlersKills;
    }
    if (actor->IsBoss()) {
        // Bosses are replaced from here, by a new delayed spawn, and are therefore left out of the
        // respawn in OnEnemySpawnedByScenarioDeath.
        boss = nullptr;
        StartBossRoutine();
    }
    // This controller subscribed to the event in Start, so the coins and the replacement battler
    // come out of this call. The event raised from anywhere else would pay coins and respawn too,
    // but add no kill and no experience.
    EventBus::EnemySpawnedByScenarioDeath.Raise(actor, killerTeam);
}

void LevelController::OnEnemySpawnedByScenarioDeath(Actors::Actor* actor, int killerTeam) {
    if (!actor) return;
    const Actors::ChampionActor* champion = player.Get();
    if (champion && killerTeam == champion->TeamID())
        if (const Actors::ActorConfig* config = actor->Config())
            earnedCoins += static_cast<float>(config->coinsReward.GetRandom());
    // One battler dies and one appears at a random navigation point, so the crowd keeps its size
    // as long as spawns succeed. Rival champions are not replaced.
    if (!actor->AsChampion() && !actor->IsBoss()) SpawnBattler();
}

// ---- Spawning ----

template <class T>
T* LevelController::Spawn(const Platform::AssetPath& prefab, const glm::vec3& position, const char* what) {
    if (prefab.Empty() || !Platform::Assets::Exists(prefab.path)) {
        Platform::Log::Error("level '", gameObject()->Name(), "': the ", what, " template '", prefab.path,
                             "' does not exist");
        return nullptr;
    }
    Platform::GameObject* object = Platform::Instantiate(prefab.path, position, NoRotation);
    // The component must sit on the template's root object. An instance without it is destroyed at
    // once, or it would stay in the battle with nobody tracking it.
    T* actor = object ? object->GetComponent<T>() : nullptr;
    if (!actor) {
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("the ", what, " template '", prefab.path, "' has no ", what);
    }
    return actor;
}

glm::vec3 LevelController::RandomPointOf(const std::vector<Platform::Ref<Platform::Transform>>& points) const {
    std::vector<Platform::Transform*> live;
    // Points whose object is gone are dropped first, so the draw cannot land on one. With none
    // left, the controller's own position is used.
    for (const auto& p : points)
        if (p) live.push_back(p.Get());
    Platform::Transform* pick = Extensions::GetRandom(live);
    return pick ? pick->Position() : transform()->Position();
}

Actors::ChampionActor* LevelController::SpawnPlayer() {
    const Actors::ChampionConfig* config = Heroes::HeroesHelper::GetPlayerConfig(Heroes::HeroesHelper::GetSelectedID());
    if (!config) {
        Platform::Log::Error("the selected hero ", Heroes::HeroesHelper::GetSelectedID(), " has no champion");
        return nullptr;
    }
    const glm::vec3 at = playerSpawnPoint ? playerSpawnPoint->Position() : transform()->Position();
    auto* champion = Spawn<Actors::ChampionActor>(config->PlayerPrefab(), at, "player champion");
    if (!champion) return nullptr;
    player = champion;
    // A dead player can still be revived from the gameplay screen, so the handler listens to
    // Destroyed here, where the other actors are followed by Death.
    champion->Destroyed.Subscribe(this, &LevelController::OnPlayerDestroyed);
    champion->SetTeam(startTeamIndex);
    if (const auto* progress = Global::PlayerProgress()) champion->SetPlayerName(progress->PlayerName());
    // The player goes in ahead of the rivals, which settles ties in IsPlayerLeading.
    championActors.emplace_back(champion);
    return champion;
}

void LevelController::SpawnEnemyChampions() {
    // Team numbers follow the name index: with the player on team 3, names 0 and 1 get teams 4 and
    // 5. A failed spawn leaves its number unused and shifts nobody's name.
    for (size_t i = 0; i < playerNames.size(); ++i)
        if (Actors::ChampionActor* rival = SpawnEnemyChampion(startTeamIndex + static_cast<int>(i) + 1))
            rival->SetPlayerName(playerNames[i]);
}

Actors::ChampionActor* LevelController::SpawnEnemyChampion(int team) {
    const glm::vec3 at = RandomPointOf(battlerSpawnPoints);
    // The list wins when it has entries; the single template stands in for an empty list.
    const auto pick = Extensions::GetRandom(enemyChampionPrefabs);
    auto* champion = Spawn<Actors::ChampionActor>(pick ? *pick : enemyChampionPrefab, at, "rival champion");
    if (!champion) return nullptr;
    champion->SetTeam(team);
    // The death handler holds a Ref, not the raw pointer, so an actor gone by the time of the
    // event arrives as null and OnEnemyDestroyed ignores it.
    Platform::Ref<Actors::ChampionActor> spawned(champion);
    champion->Death.Subscribe(this, [this, spawned](int killerTeam) { OnEnemyDestroyed(spawned.Get(), killerTeam); });
    championActors.push_back(spawned);
    return champion;
}

void LevelController::StartBattlerRoutine() {
    StopRoutineHandle(spawnBattlerCoroutine);
    spawnBattlerCoroutine = StartRoutine(SpawnBattlers());
}

Platform::Routine LevelController::SpawnBattlers() {
    co_await Platform::WaitForSeconds{FirstBattlersDelay};
    for (int i = 0; i < FirstBattlersCount; ++i) SpawnBattler();
    spawnBattlerCoroutine = {};
}

Actors::BattlerActor* LevelController::SpawnBattler() {
    auto* navigation = AI::NavMeshManager::Instance();
    glm::vec3 point(0.0f);
    if (!navigation || !navigation->GetRandomPoint(point)) return nullptr;
    return SpawnBattler(point);
}

Actors::BattlerActor* LevelController::SpawnBattler(const glm::vec3& position) {
    const auto prefab = Extensions::GetRandom(battlerPrefabs);
    if (!prefab) return nullptr;
    auto* battler = Spawn<Actors::BattlerActor>(*prefab, position, "battler");
    if (!battler) return nullptr;
    Platform::Ref<Actors::BattlerActor> spawned(battler);
    battler->Death.Subscribe(this, [this, spawned](int killerTeam) { OnEnemyDestroyed(spawned.Get(), killerTeam); });
    return battler;
}

// Goes through the overload above and so shares its death handler: these battlers are credited and
// replaced like the others, but the replacement goes to a random point, not back to this position.
Actors::BattlerActor* LevelController::SpawnBattler(const glm::vec3& position, int teamID) {
    Actors::BattlerActor* battler = SpawnBattler(position);
    if (battler) battler->SetTeam(teamID);
    return battler;
}

void LevelController::StartBossRoutine() {
    StopRoutineHandle(spawnBossCoroutine);
    spawnBossCoroutine = StartRoutine(SpawnBossLater());
}

Platform::Routine LevelController::SpawnBossLater() {
    co_await Platform::WaitForSeconds{BossDelay};
    // Emptied before the spawn, while this routine is still running: StartBossRoutine stops
    // whatever the handle names and must not find this one.
    spawnBossCoroutine = {};
    SpawnBoss();
}

Actors::BossActor* LevelController::SpawnBoss() {
    auto* spawned = Spawn<Actors::BossActor>(bossMeleePrefab, RandomPointOf(bossesSpawnPoints), "boss");
    if (!spawned) return nullptr;
    boss = spawned;
    Platform::Ref<Actors::BossActor> ref(spawned);
    spawned->Death.Subscribe(this, [this, ref](int killerTeam) { OnEnemyDestroyed(ref.Get(), killerTeam); });
    return spawned;
}

// ---- The zone ----

void LevelController::StartShrinkDelayRoutine() {
    StopRoutineHandle(shrinkingDelayCoroutine);
    shrinkingDelayCoroutine = StartRoutine(ShrinkDelay());
}

Platform::Routine LevelController::ShrinkDelay() {
    co_await Platform::WaitForSeconds{shrinkDelay};
    shrinkingDelayCoroutine = {};
    StartShrinking();
}

// The reference from the scene data wins. Otherwise the scene's roots are searched on each call
// and the first hit is taken, without being stored.
ShrinkingZoneController* LevelController::ShrinkingZone() const {
    if (auto* zone = shrinkingZoneController.Get()) return zone;
    std::vector<Platform::GameObject*> roots;
    if (auto* scene = gameObject()->GetScene()) scene->GetRootObjects(roots);
    for (auto* root : roots)
        if (auto* zone = root->GetComponentInChildren<ShrinkingZoneController>(true)) return zone;
    return nullptr;
}

void LevelController::StartShrinking() {
    if (auto* zone = ShrinkingZone()) zone->StartShrinking();
}

void LevelController::StopShrinking() {
    if (auto* zone = ShrinkingZone()) zone->StopShrinking();
}

// ---- Screens ----

void LevelController::ShowGameplayScreen() {
    auto* ui = Global::UIController();
    if (!ui) return;
    auto parameters = std::make_shared<UI::GameplayScreen::Parameters>();
    // The callbacks look the level up at the moment they fire, so a screen that outlives this
    // controller does not reach a dead pointer.
    parameters->Revive = [] {
        auto* level = Global::LevelController();
        if (Actors::ChampionActor* champion = level ? level->Player() : nullptr) champion->Revive();
    };
    parameters->PerkSelected = [] {
        if (auto* level = Global::LevelController()) level->PerkSelected();
    };
    gameplayScreen = ui->ShowScreen<UI::GameplayScreen>(parameters);
    if (auto* screen = gameplayScreen.Get())
        if (auto* leaderboard = screen->LeaderboardPanel()) leaderboard->SetPlayers(ChampionActors());
}

bool LevelController::IsPlayerLeading() const {
    if (auto* screen = gameplayScreen.Get())
        if (auto* leaderboard = screen->LeaderboardPanel()) {
            const auto& lines = leaderboard->ActiveLines();
            return !lines.empty() && lines.front() && lines.front()->Champion() == player.Get();
        }
    // No leaderboard on screen: rank as it does, the living before the dead,
    // then by army strength.
    const Actors::ChampionActor* leader = nullptr;
    // A living champion beats a dead one whatever their strength, and among the living only a
    // strictly higher TeamDamage takes over: 50 alive leads 200 dead, and 80 against 80 keeps the
    // earlier one. The player is added first, so ties go to the player.
    for (const auto& ref : championActors) {
        const Actors::ChampionActor* champion = ref.Get();
        if (!champion) continue;
        if (!leader || (leader->IsDead() && !champion->IsDead()) ||
            (leader->IsDead() == champion->IsDead() && !champion->IsDead() &&
             champion->TeamDamage() > leader->TeamDamage()))
            leader = champion;
    }
    // The null test matters when no champion is left: an empty leader would otherwise equal an
    // empty player and count as a win.
    return leader && leader == player.Get();
}

void LevelController::HideRoundScreens() {
    auto* ui = Global::UIController();
    if (!ui) return;
    ui->HideScreen<UI::GameplayScreen>();
    if (ui->IsOnScreen<UI::PauseScreen>()) ui->HideScreen<UI::PauseScreen>();
    // Settings opened from the battle close with the round; so does a name edit opened from them.
    if (ui->IsOnScreen<UI::SettingsPopup>()) ui->HideScreen<UI::SettingsPopup>();
    if (ui->IsOnScreen<UI::ChangeNamePopup>()) ui->HideScreen<UI::ChangeNamePopup>();
}

void LevelController::ShowLevelCompletedScreen(bool win) {
    auto* ui = Global::UIController();
    if (!ui) return;
    auto parameters = std::make_shared<UI::LevelCompletedScreen::Parameters>();
    parameters->OnExit = [] {
        if (auto* level = Global::LevelController()) level->LeaveLevel();
    };
    parameters->OnTryAgain = [] {
        if (auto* level = Global::LevelController()) level->FindNewGame();
    };
    parameters->IsWin = win;
    ui->ShowScreen<UI::LevelCompletedScreen>(parameters);
}

void LevelController::ShowGameplayPerks() {
    auto* screen = gameplayScreen.Get();
    if (!screen || !playerConfigurationController) return;
    const auto* configuration = Global::ConfigurationParameters();
    screen->ShowPerks(playerConfigurationController->SelectedPlayerConfiguration(),
                      playerConfigurationController->DisplayedNumber(),
                      configuration ? configuration->CountPerks() : 0);
}

void LevelController::UpdatePerkDisplay() {
    if (auto* screen = gameplayScreen.Get())
        if (auto* perks = screen->PerkInfoContainer()) perks->UpdatePerks();
}

void LevelController::SetActivePerkTimer(bool value) {
    if (auto* screen = gameplayScreen.Get())
        if (auto* perks = screen->PerkInfoContainer()) perks->SetActivePerkTimer(value);
}

void LevelController::NextPerkTimerPosition() {
    if (auto* screen = gameplayScreen.Get())
        if (auto* perks = screen->PerkInfoContainer()) perks->NextPositionTimerText();
}

// ---- Chests and runes ----

Chest* LevelController::SpawnChest() {
    auto* navigation = AI::NavMeshManager::Instance();
    glm::vec3 point(0.0f);
    if (!navigation || !navigation->GetRandomPoint(point)) return nullptr;
    const auto* parameters = Global::ChestParameters();
    if (!parameters || parameters->chestsConfigs.empty()) return nullptr;
    const auto& configs = parameters->chestsConfigs;
    // The raw pointer is good for this call because chestsConfigs owns the record, and
    // ChestParameters::Serialize has refused null entries.
    const ChestConfig* config =
        configs[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(configs.size())))].get();
    Platform::GameObject* object = Platform::Instantiate(config->prefab.path, point, glm::quat(1, 0, 0, 0));
    auto* chest = object ? object->GetComponent<Chest>() : nullptr;
    if (!chest) {
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("chest template '", config->prefab.path, "' has no chest");
        return nullptr;
    }
    // The chest calls this whoever captured it, so the countdown to the next one starts either
    // way. The Ref covers a chest that outlives the controller.
    chest->Collected = [self = Platform::Ref<LevelController>(this)] {
        if (auto* controller = self.Get()) controller->OnChestCollected();
    };
    return chest;
}

Runes::RuneObject* LevelController::SpawnRune() {
    auto* navigation = AI::NavMeshManager::Instance();
    glm::vec3 point(0.0f);
    if (!navigation || !navigation->GetRandomPoint(point)) return nullptr;
    const auto* bank = Global::RuneBank();
    if (!bank) return nullptr;
    // A kind switched off in the catalogue is not spawned.
    std::vector<std::shared_ptr<const Runes::RuneConfig>> kinds;
    for (const auto& item : bank->Items())
        if (item && item->IsEnabled()) kinds.push_back(item);
    // The loop dropped null entries as well, so the pick below can be dereferenced. With each kind
    // switched off, no rune appears.
    if (kinds.empty()) return nullptr;
    std::shared_ptr<const Runes::RuneConfig> config =
        kinds[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(kinds.size())))];
    Platform::GameObject* object = Platform::Instantiate(config->Prefab().path, point, glm::quat(1, 0, 0, 0));
    auto* rune = object ? object->GetComponent<Runes::RuneObject>() : nullptr;
    if (!rune) {
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("rune template '", config->Prefab().path, "' has no rune object");
        return nullptr;
    }
    rune->Init(config);
    rune->Collected = [self = Platform::Ref<LevelController>(this)](const std::shared_ptr<Runes::Rune>& effect,
                                                                    const Runes::RuneConfig* kind) {
        if (auto* controller = self.Get()) controller->OnRuneCollected(effect, kind);
    };
    return rune;
}

void LevelController::StartSpawnChestsRoutine() {
    StopSpawnChestsRoutine();
    spawnChestsCoroutine = StartRoutine(SpawnChestsRoutine());
}

void LevelController::StopSpawnChestsRoutine() {
    if (spawnChestsCoroutine) StopRoutine(spawnChestsCoroutine);
    spawnChestsCoroutine = {};
}

void LevelController::StartSpawnRuneRoutine() {
    StopSpawnRuneRoutine();
    spawnRuneCoroutine = StartRoutine(SpawnRuneRoutine());
}

void LevelController::StopSpawnRuneRoutine() {
    if (spawnRuneCoroutine) StopRoutine(spawnRuneCoroutine);
    spawnRuneCoroutine = {};
}

Platform::Routine LevelController::SpawnChestsRoutine() {
    co_await Platform::WaitForSeconds{spawnChestsInterval};
    // Cleared first: a chest taken at once restarts the routine through its handle.
    spawnChestsCoroutine = {};
    SpawnChest();
}

Platform::Routine LevelController::SpawnRuneRoutine() {
    co_await Platform::WaitForSeconds{spawnRuneInterval};
    spawnRuneCoroutine = {};
    SpawnRune();
}

// The next countdown starts from the capture, not from the spawn, so chests from this routine come
// one at a time.
void LevelController::OnChestCollected() { StartSpawnChestsRoutine(); }

void LevelController::OnRuneCollected(const std::shared_ptr<Runes::Rune>& rune, const Runes::RuneConfig* config) {
    Actors::Actor* collector = rune ? rune->Actor() : nullptr;
    Actors::ChampionActor* champion = collector ? collector->AsChampion() : nullptr;
    // Only the player's own pickup fills the panel and counts in useBonuses; a rival's pickup
    // still restarts the rune countdown below.
    if (champion && champion->IsPlayerActor()) {
        if (auto* screen = gameplayScreen.Get(); screen && config)
            if (auto* panel = screen->RuneUI()) panel->Init(*config, rune);
        ++useBonuses;
    }
    StartSpawnRuneRoutine();
}

UI::GameplayScreen* LevelController::GameplayScreen() const { return gameplayScreen.Get(); }

} // namespace Vorad
