/*
 * Drives a champion's paralysis skill against a running test world: whom the blast hurts, how long
 * enemies stay switched off, the button's cooldown and its passage between battle screens. A
 * shared fixture replaces one hero's skill config with short, round values and puts the shipped
 * one back afterwards. Champions spawned in between build their skill from it on their first
 * frame, and the player's skill gets its button once a battle screen is shown. Most fixture tests
 * then raise the click event directly; others send real taps, play a loaded round, or read skill
 * parameters from JSON, good and broken.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AI/NavMeshManager.h"
#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Actors/CombatTestWorld.h"
#include "Battle/LevelController.h"
#include "Buffs/NecrParalysisBuff.h"
#include "EventBus.h"
#include "GameController.h"
#include "Global.h"
#include "Heroes/HeroBank.h"
#include "Heroes/HeroConfig.h"
#include "LobbyQueue.h"
#include "ObjectPool.h"
#include "Platform/AssetError.h"
#include "Platform/GameObject.h"
#include "Platform/Scene.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITestDriver.h"
#include "Scenes/LoadSceneParameters.h"
#include "Scenes/SceneReference.h"
#include "Skills/NecrParalysisSkill.h"
#include "Skills/NecrParalysisSkillParameters.h"
#include "Skills/SkillConfig.h"
#include "UI/GameplayButton.h"
#include "UI/GameplayButtonSlot.h"
#include "UI/GameplayButtonsController.h"
#include "UI/GameplayScreen.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

using namespace Vorad;
using Actors::Actor;
using Actors::ChampionActor;
using Skills::NecrParalysisSkill;
using Skills::NecrParalysisSkillParameters;
using UI::GameplayButton;
using UI::GameplayScreen;

namespace {

// The shipped skill kind with values the tests choose, keeping every skill it
// makes so the tests can look inside.
class KeepingParameters : public NecrParalysisSkillParameters {
public:
    // Builds the skill through the base class and notes it in passing, so a champion gets the same
    // object it would get without the recording.
    std::shared_ptr<Skills::Skill> GetSkill() const override {
        auto skill = NecrParalysisSkillParameters::GetSkill();
        // Only a weak pointer is stored, so the list never prolongs a skill's life. A skill of
        // another type would leave an empty entry, which Skills() skips.
        made->push_back(std::dynamic_pointer_cast<NecrParalysisSkill>(skill));
        return skill;
    }
    // Held through a pointer so that the const GetSkill can still append to the list.
    std::shared_ptr<std::vector<std::weak_ptr<NecrParalysisSkill>>> made =
        std::make_shared<std::vector<std::weak_ptr<NecrParalysisSkill>>>();
};

constexpr float kCoefficient = 0.5f;
// Positions in the tests are chosen around this: enemies at distance 2 or 3 are inside, while one
// at kRadius + 1 = 6 is outside.
constexpr float kRadius = 5.0f;
// Must stay longer than the cooldown: the restart test needs a second blast to land while the
// first paralysis is still running.
constexpr float kParalysis = 3.0f;
constexpr float kCooldown = 1.0f;

// Swaps the main skill of hero 1 for the length of one test and offers helpers for champions,
// skills, buttons and the battle screen.
class ParalysisSkillTest : public ::testing::Test {
protected:
    // The swap has to be done before a champion is spawned, because the skill is made from the
    // hero's config. The shipped config is saved first, since the last line overwrites the only
    // field read here.
    ParalysisSkillTest() {
        hero = Global::HeroBank()->GetItem(1);
        shipped = hero->mainSkill;
        parameters = std::make_shared<KeepingParameters>();
        parameters->paralysisTime = kParalysis;
        parameters->damageCoefficient = kCoefficient;
        parameters->damageRadius = kRadius;
        parameters->cooldown = kCooldown;
        parameters->gameplayButtonPrefab.path = "Widgets/GameplayButton";
        auto config = std::make_shared<Skills::SkillConfig>();
        config->skillParameters = parameters;
        hero->mainSkill = config;
    }
    // A destructor body runs before the members are destroyed, so the hero gets its shipped config
    // back while the combat world still exists.
    ~ParalysisSkillTest() override { hero->mainSkill = shipped; }

    // A champion of the test hero; its skill is made on its first frame.
    ChampionActor* Champion(const glm::vec3& position, int team, bool player = false) {
        // The frame run after spawning advances the whole world, so cooldowns and paralyses
        // already running move on by one frame too.
        ChampionActor* champion = combat.SpawnChampion(position, team, player);
        combat.world.Frames(1);
        return champion;
    }
    // Skills still alive, in the order they were made. The result holds strong pointers, so a
    // caller keeping it also keeps those skills alive.
    std::vector<std::shared_ptr<NecrParalysisSkill>> Skills() const {
        std::vector<std::shared_ptr<NecrParalysisSkill>> out;
        for (const auto& weak : *parameters->made)
            if (auto s = weak.lock()) out.push_back(s);
        return out;
    }
    // The skill that owns a button: the player's.
    std::shared_ptr<NecrParalysisSkill> PlayerSkill() const {
        // Depends on a button having been registered, so it finds nothing until a battle screen
        // has been shown and the champion has had its first frame. Tests therefore assert the
        // result before using it.
        for (const auto& s : Skills())
            if (s->GameplayButton()) return s;
        return nullptr;
    }
    static std::vector<GameplayButton*> ButtonsOnScreen() {
        std::vector<GameplayButton*> out;
        Global::UIController()->gameObject()->GetComponentsInChildren(out, true);
        // An object waiting for its destruction can still hang in the tree. Without this filter a
        // button on its way out would be counted beside its replacement.
        std::erase_if(out, [](GameplayButton* b) { return b->gameObject()->IsDestroyRequested(); });
        return out;
    }
    // Raises the click event itself and so bypasses touch handling. That is why tests using it
    // need no WaveReady event, while those that tap do.
    static void Press(GameplayButton* button) { button->Click.Raise(); }
    // Over the lobby of the start-up, which steps aside first as it does before a round:
    // its stage area would take the taps meant for the battle screen.
    GameplayScreen* ShowBattleScreen() {
        auto* ui = Global::UIController();
        // Runs once per test. Later calls skip the wait and so advance no frames, which the test
        // with two overlapping screens relies on.
        if (!lobbyDismissed) {
            combat.world.RunUntil([ui] {
                auto* lobby = ui->GetScreen<UI::LobbyScreen>();
                return lobby && lobby->IsShown() && !ui->GetScreen<UI::LoadingScreen>();
            });
            // Looked up again because the wait may also end at its frame limit, with no lobby
            // there to destroy.
            if (auto* lobby = ui->GetScreen<UI::LobbyScreen>()) ui->DestroyScreen(lobby);
            lobbyDismissed = true;
        }
        return ui->ShowScreen<GameplayScreen>();
    }
    bool lobbyDismissed = false;
    // Hides the battle screen and waits until it is gone.
    void CloseBattleScreen() {
        // Hiding only starts the screen's departure, hence the wait. A failed ASSERT returns from
        // this helper alone, so the calling test would still run on.
        Global::UIController()->HideScreen<GameplayScreen>();
        ASSERT_TRUE(
            combat.world.RunUntil([] { return Global::UIController()->GetScreen<GameplayScreen>() == nullptr; }));
    }

    // Declared first, so it is built before the constructor body asks for the hero bank and
    // destroyed after the other members.
    CombatTests::CombatTestWorld combat;
    Heroes::HeroConfig* hero = nullptr;
    // The config the hero had before the swap, kept alive here until the destructor hands it back.
    std::shared_ptr<Skills::SkillConfig> shipped;
    std::shared_ptr<KeepingParameters> parameters;
};

// Places one actor for each reason to be hit or spared. Apart from the far champion, all spared
// actors stand within the radius, so their escape comes from being hidden, neutral, allied or the
// player, not from distance.
TEST_F(ParalysisSkillTest, BlastHurtsEveryEnemyInReachThroughArmorAndParalysesTheSurvivors) {
    ShowBattleScreen();
    ChampionActor* player = Champion({0, 0, 0}, 1, true);
    ChampionActor* near = Champion({3, 0, 0}, 2);
    ChampionActor* far = Champion({kRadius + 1.0f, 0, 0}, 3);
    ChampionActor* hidden = Champion({0, 0, 2}, 4);
    hidden->Hide();
    Actors::BattlerActor* enemySoldier = combat.SpawnBattler("Swordsman", {-2, 0, 0}, 2);
    Actors::BattlerActor* neutral = combat.SpawnBattler("Swordsman", {0, 0, -2});
    Actors::BattlerActor* ally = combat.SpawnBattler("Swordsman", {1, 0, 1}, 1);
    combat.world.Frames(1);

    auto skill = PlayerSkill();
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(skill->SkillDamage(), player->Damage() * kCoefficient);
    int used = 0;
    // The handler captures a local by reference, so it has to be unsubscribed before the test
    // ends.
    const Platform::EventToken token = EventBus::ParalysisUsed.Subscribe([&] { ++used; });

    // An actor with its expected fate and its state just before the blast.
    struct Watch {
        Actor* actor;
        bool hit;
        float health = 0;
        bool enabled = false;
    };
    std::vector<Watch> watched = {{near, true},     {enemySoldier, true}, {far, false},   {hidden, false},
                                  {neutral, false}, {ally, false},        {player, false}};
    // The state is recorded before the press, as health and the enabled flag can only be judged
    // against what they were.
    for (Watch& w : watched) {
        w.health = w.actor->CurrentHealth();
        // Neutral battlers stand switched off until someone claims them.
        w.enabled = w.actor->IsEnabled();
    }
    // The blast happens inside this call: the event count, the health and the buffs are all
    // checked below without running another frame.
    Press(skill->GameplayButton());
    EventBus::ParalysisUsed.Unsubscribe(token);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(skill->Counter(), NecrParalysisSkill::UsesPerStart - 1);
    for (const Watch& w : watched) {
        SCOPED_TRACE(w.actor->gameObject()->Name());
        // Armor divides the damage. A skill damage of 20 against an armor value of 2 would take 10
        // health. Spared actors must keep exactly what they had, within the tolerance.
        const float expected = w.hit ? w.health - skill->SkillDamage() / w.actor->ArmorValue() : w.health;
        EXPECT_NEAR(w.actor->CurrentHealth(), expected, 1e-3f);
        EXPECT_EQ(w.actor->GetBuff<Buffs::NecrParalysisBuff>() != nullptr, w.hit);
        EXPECT_EQ(skill->ParalysisOf(w.actor) != nullptr, w.hit);
        // Spared actors are compared with their earlier flag rather than with true, because the
        // neutral battler was already switched off.
        EXPECT_EQ(w.actor->IsEnabled(), w.hit ? false : w.enabled);
    }

    // Paralysis lasts its time, then the enemies move again and the records go.
    combat.Seconds(kParalysis - 0.2f);
    // Checked at 2.8 s and again at 3.2 s, which brackets the 3 s paralysis with 0.2 s to spare on
    // both sides.
    EXPECT_FALSE(near->IsEnabled());
    combat.Seconds(0.4f);
    EXPECT_TRUE(near->IsEnabled());
    EXPECT_TRUE(enemySoldier->IsEnabled());
    EXPECT_EQ(near->GetBuff<Buffs::NecrParalysisBuff>(), nullptr);
    EXPECT_EQ(skill->ParalysisOf(near), nullptr);
    EXPECT_EQ(skill->ParalysisOf(enemySoldier), nullptr);
}

// Damage has to be settled before the paralysis is handed out: a target that dies from the blast
// gets neither the buff nor a record in the skill.
TEST_F(ParalysisSkillTest, AnEnemyKilledByTheBlastIsNotParalysed) {
    ShowBattleScreen();
    Champion({0, 0, 0}, 1, true);
    ChampionActor* weak = Champion({2, 0, 0}, 2);
    // Leaves a thousandth of full health, so that the blast is lethal.
    weak->SetNormalizeHealth(0.001f);
    auto skill = PlayerSkill();
    ASSERT_NE(skill, nullptr);

    Press(skill->GameplayButton());
    EXPECT_TRUE(weak->IsDead());
    EXPECT_EQ(weak->GetBuff<Buffs::NecrParalysisBuff>(), nullptr);
    EXPECT_EQ(skill->ParalysisOf(weak), nullptr);
}

TEST_F(ParalysisSkillTest, TheButtonRefillsOverTheCooldownAndIgnoresPressesMeanwhile) {
    ShowBattleScreen();
    Champion({0, 0, 0}, 1, true);
    ChampionActor* enemy = Champion({2, 0, 0}, 2);
    auto skill = PlayerSkill();
    ASSERT_NE(skill, nullptr);
    GameplayButton* button = skill->GameplayButton();
    EXPECT_TRUE(button->IsFullRadial());
    EXPECT_TRUE(button->Interactable());

    Press(button);
    const float afterFirst = enemy->CurrentHealth();
    // Empty straight after the press, before another frame has run.
    EXPECT_FLOAT_EQ(button->RadialValue(), 0.0f);
    combat.Seconds(kCooldown / 2);
    // Half of the 1 s cooldown has passed, so the radial stands near 0.5. The tolerance leaves
    // room for time advancing in whole frames.
    EXPECT_NEAR(button->RadialValue(), 0.5f, 0.05f);
    Press(button);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), afterFirst);
    EXPECT_EQ(skill->Counter(), NecrParalysisSkill::UsesPerStart - 1);

    combat.Seconds(kCooldown / 2 + 0.1f);
    EXPECT_TRUE(button->IsFullRadial());
    Press(button);
    // The enemy is still paralysed by the first blast here, 1.1 s into its 3 s, and is hurt all
    // the same.
    EXPECT_LT(enemy->CurrentHealth(), afterFirst);
    EXPECT_EQ(skill->Counter(), NecrParalysisSkill::UsesPerStart - 2);
}

TEST_F(ParalysisSkillTest, ASecondBlastRestartsAParalysisInsteadOfStackingIt) {
    ShowBattleScreen();
    Champion({0, 0, 0}, 1, true);
    ChampionActor* enemy = Champion({2, 0, 0}, 2);
    auto skill = PlayerSkill();
    ASSERT_NE(skill, nullptr);

    Press(skill->GameplayButton());
    // Held weakly so the test does not keep the old buff alive. After the second blast it may be
    // either destroyed or merely stopped.
    std::weak_ptr<Buffs::Buff> first = enemy->GetBuff<Buffs::NecrParalysisBuff>()->shared_from_this();
    // At 1.2 s the cooldown is over while the first paralysis has about 1.8 s left, so the second
    // blast meets a target that is still paralysed.
    combat.Seconds(kCooldown + 0.2f);
    Press(skill->GameplayButton());
    ASSERT_TRUE(first.expired() || first.lock()->IsStopped());
    int paralyses = 0;
    // Counts by type across the active buffs, since asking for a single buff could not reveal a
    // second one.
    for (const auto& b : enemy->ActiveBuffs()) paralyses += dynamic_cast<Buffs::NecrParalysisBuff*>(b.get()) != nullptr;
    EXPECT_EQ(paralyses, 1);

    // The first one would have ended here; the second holds on for its full time.
    combat.Seconds(kParalysis - 0.5f);
    // Now 2.5 s after the second blast but 3.7 s after the first, so only a restarted paralysis
    // can still hold the enemy. Another 0.7 s makes 3.2 s, past the end of the second.
    EXPECT_FALSE(enemy->IsEnabled());
    combat.Seconds(0.7f);
    EXPECT_TRUE(enemy->IsEnabled());
}

TEST_F(ParalysisSkillTest, OnlyThePlayersSkillRegistersAndKeepsOneButtonAcrossShows) {
    // Taken before the champions appear, so that the difference below is due to them alone.
    const size_t listeners = EventBus::ScreenShow.ListenerCount();
    Champion({0, 0, 0}, 1, true);
    Champion({10, 0, 0}, 2);
    Champion({-10, 0, 0}, 3);
    // All three champions have made a skill by now, although none has a button without a battle
    // screen.
    ASSERT_EQ(Skills().size(), 3u);
    // Rivals' skills do not even wait for a battle screen.
    EXPECT_EQ(EventBus::ScreenShow.ListenerCount(), listeners + 1);
    EXPECT_TRUE(ButtonsOnScreen().empty());

    GameplayScreen* screen = ShowBattleScreen();
    auto skill = PlayerSkill();
    ASSERT_NE(skill, nullptr);
    GameplayButton* button = skill->GameplayButton();
    EXPECT_EQ(button->gameObject()->GetComponentInParent<UI::GameplayButtonSlot>()->SpawnedButton(), button);
    EXPECT_TRUE(button->transform()->IsChildOf(screen->GameplayButtonsController()->transform()));

    // If each show registered anew, these three would leave extra buttons behind.
    for (int show = 0; show < 3; ++show) screen->Show(nullptr);
    combat.world.Frames(1);
    EXPECT_EQ(ButtonsOnScreen(), std::vector<GameplayButton*>{button});
    EXPECT_EQ(skill->GameplayButton(), button);
    // The rivals made the same kind of skill from the same parameters, yet hold no button.
    for (const auto& s : Skills()) {
        if (s == skill) continue;
        EXPECT_EQ(s->GameplayButton(), nullptr);
    }

    // The next battle screen gets the one button again.
    CloseBattleScreen();
    EXPECT_TRUE(ButtonsOnScreen().empty());
    GameplayScreen* next = ShowBattleScreen();
    next->Show(nullptr);
    combat.world.Frames(1);
    const auto buttons = ButtonsOnScreen();
    ASSERT_EQ(buttons.size(), 1u);
    // Compared with what the skill holds now, not with the earlier button pointer, which is not
    // used again after the first screen has gone.
    EXPECT_EQ(buttons[0], skill->GameplayButton());
    EXPECT_TRUE(buttons[0]->transform()->IsChildOf(next->transform()));
    EXPECT_TRUE(buttons[0]->Interactable());
    EXPECT_TRUE(buttons[0]->IsFullRadial());
}

// Overlaps two battle screens and checks that the running cooldown travels with the button: 0.25 s
// of 1 s is reached on the first screen, and the rest is waited out on the second.
TEST_F(ParalysisSkillTest, ANewBattleScreenTakesTheButtonOverWithItsCooldown) {
    Champion({0, 0, 0}, 1, true);
    ChampionActor* enemy = Champion({2, 0, 0}, 2);
    GameplayScreen* first = ShowBattleScreen();
    auto skill = PlayerSkill();
    ASSERT_NE(skill, nullptr);
    Press(skill->GameplayButton());
    combat.Seconds(kCooldown / 4);

    // The old screen is still fading out when the next one comes.
    Global::UIController()->HideScreen<GameplayScreen>();
    // The lobby is already dismissed, so this call runs no frames and the second screen arrives
    // while the first still exists.
    GameplayScreen* second = ShowBattleScreen();
    ASSERT_NE(second, first);
    combat.world.Frames(1);
    const auto buttons = ButtonsOnScreen();
    // One button across both screens, because the search covers everything below the UI
    // controller.
    ASSERT_EQ(buttons.size(), 1u);
    GameplayButton* button = buttons[0];
    EXPECT_TRUE(button->transform()->IsChildOf(second->transform()));
    // The fill continues from a quarter instead of starting again at empty or full.
    EXPECT_NEAR(button->RadialValue(), 0.25f, 0.05f);

    // Showing a fresh screen is no way around the cooldown.
    const float health = enemy->CurrentHealth();
    Press(button);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), health);
    // Adds 0.85 s to the quarter already waited, about 1.1 s since the press and so just beyond
    // the cooldown.
    combat.Seconds(kCooldown * 0.75f + 0.1f);
    EXPECT_TRUE(button->IsFullRadial());
    Press(button);
    EXPECT_LT(enemy->CurrentHealth(), health);
}

TEST_F(ParalysisSkillTest, ChampionStartedUnderAShownScreenGetsItsButtonAtOnce) {
    ShowBattleScreen();
    // Spawned directly instead of through Champion(), which would run the first frame and hide the
    // moment before the skill exists.
    combat.SpawnChampion({0, 0, 0}, 1, true);
    EXPECT_TRUE(ButtonsOnScreen().empty());
    combat.world.Frames(1);
    auto skill = PlayerSkill();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(ButtonsOnScreen().size(), 1u);
    EXPECT_TRUE(skill->GameplayButton()->Interactable());
}

TEST_F(ParalysisSkillTest, StoppedWithItsChampionTheSkillKeepsItsButtonButRegistersNoMore) {
    ShowBattleScreen();
    ChampionActor* player = Champion({0, 0, 0}, 1, true);
    ChampionActor* enemy = Champion({2, 0, 0}, 2);
    auto skill = PlayerSkill();
    ASSERT_NE(skill, nullptr);
    GameplayButton* button = skill->GameplayButton();
    // Includes the player's skill, which listens for battle screens. Switching the champion off
    // must take exactly that one listener away.
    const size_t listeners = EventBus::ScreenShow.ListenerCount();

    player->gameObject()->SetActive(false);
    EXPECT_EQ(EventBus::ScreenShow.ListenerCount(), listeners - 1);
    EXPECT_EQ(skill->GameplayButton(), button);

    // Switched on again the champion makes no second skill; the button still works.
    player->gameObject()->SetActive(true);
    combat.world.Frames(1);
    EXPECT_EQ(ButtonsOnScreen(), std::vector<GameplayButton*>{button});
    // No blast has been made yet in this test, so the press below is not held back by a cooldown.
    const float health = enemy->CurrentHealth();
    Press(button);
    EXPECT_LT(enemy->CurrentHealth(), health);

    CloseBattleScreen();
    ShowBattleScreen();
    combat.world.Frames(1);
    // Switching the champion on again did not restore the listening, so a new battle screen stays
    // without a button.
    EXPECT_TRUE(ButtonsOnScreen().empty());
}

TEST_F(ParalysisSkillTest, ATapOnTheBattleScreenWorksOnceTheWaveIsReady) {
    // Taps must not land on the first start's screens over the lobby.
    ASSERT_TRUE(SettleLobbyQueue(combat.world));
    ShowBattleScreen();
    Champion({0, 0, 0}, 1, true);
    ChampionActor* enemy = Champion({2, 0, 0}, 2);
    combat.Seconds(0.5f);
    auto skill = PlayerSkill();
    ASSERT_NE(skill, nullptr);
    GameplayButton* button = skill->GameplayButton();
    const auto* value = button->gameObject()->GetComponentInChildren<Platform::UI::Text>();
    ASSERT_NE(value, nullptr);
    // The label on the button shows the uses left, starting at the full number.
    EXPECT_EQ(value->GetText(), std::to_string(NecrParalysisSkill::UsesPerStart));
    Platform::UI::UITestDriver finger;
    const float health = enemy->CurrentHealth();

    // A successful Tap only says that the touch was carried out. Whether it counted is read from
    // the enemy's health, which stays the same until the wave is announced.
    ASSERT_TRUE(finger.Tap(button->gameObject())) << finger.LastError();
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), health);
    EventBus::WaveReady.Raise(1);
    ASSERT_TRUE(finger.Tap(button->gameObject())) << finger.LastError();
    EXPECT_LT(enemy->CurrentHealth(), health);
    // Down by one after two taps, so the tap before the wave cost no use.
    EXPECT_EQ(value->GetText(), std::to_string(NecrParalysisSkill::UsesPerStart - 1));
}

// Works without the fixture, so the skill carries its shipped values. It goes the whole way from
// the lobby through a loaded scene into a round, and raises no WaveReady of its own.
TEST(ParalysisSkillInARound, OnlyThePlayersChampionGetsAButtonAndATapOnItBlasts) {
    TestWorld world;
    auto* ui = UI::UIController::Instance();
    const auto loading = [ui] { return ui->GetScreen<UI::LoadingScreen>() != nullptr; };
    ASSERT_TRUE(world.RunUntil([&] {
        auto* lobby = ui->GetScreen<UI::LobbyScreen>();
        return lobby && lobby->IsShown() && !loading();
    }));
    auto parameters = std::make_shared<Scenes::LoadSceneParameters>();
    // Set before loading starts. It refreshes the navigation once the scene is in, and does
    // nothing when there is no manager.
    parameters->SceneLoaded = [] {
        if (auto* navigation = AI::NavMeshManager::Instance()) navigation->Refresh();
    };
    GameController::Instance()->LoadCustomScene(Scenes::SceneReference{"Scenes/OpenField"}, parameters);
    // Both conditions are needed: the content scene can be present while the loading screen still
    // covers it.
    ASSERT_TRUE(world.RunUntil([&] { return world.ContentScene() && !loading(); }));
    LevelController* level = LevelController::Instance();
    ASSERT_NE(level, nullptr);
    // Three names are given here; with the player that makes the four champions counted below.
    level->Initialization({"Ash", "Birch", "Cedar"});
    level->StopController();
    world.Frames(30);

    // Every champion of the round carries its hero's skill; the player's alone has a button.
    EXPECT_EQ(ObjectPool<ChampionActor>::GetList().size(), 4u);
    std::vector<GameplayButton*> buttons;
    ui->gameObject()->GetComponentsInChildren(buttons, true);
    ASSERT_EQ(buttons.size(), 1u);
    auto* hud = ui->GetScreen<GameplayScreen>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(buttons[0]->transform()->IsChildOf(hud->GameplayButtonsController()->transform()));

    // Counts uses through the event instead of health, because nothing here places an enemy within
    // reach.
    int used = 0;
    const Platform::EventToken token = EventBus::ParalysisUsed.Subscribe([&] { ++used; });
    Platform::UI::UITestDriver finger;
    ASSERT_TRUE(finger.Tap(buttons[0]->gameObject())) << finger.LastError();
    EventBus::ParalysisUsed.Unsubscribe(token);
    EXPECT_EQ(used, 1);
    EXPECT_FALSE(buttons[0]->IsFullRadial());
}

TEST(ParalysisSkillParameters, EveryShippedHeroCarriesTheSkill) {
    TestWorld world;
    // An empty bank would let the loop below pass without checking a single hero.
    ASSERT_FALSE(Global::HeroBank()->Items().empty());
    for (const auto& item : Global::HeroBank()->Items()) {
        const Heroes::HeroConfig* hero = item.get();
        SCOPED_TRACE(hero->ID());
        ASSERT_NE(hero->MainSkill(), nullptr);
        // Gives null for parameters of another kind, so the assertion after it covers both a
        // missing and a wrong type.
        auto* p = dynamic_cast<const NecrParalysisSkillParameters*>(hero->MainSkill()->SkillParameters());
        ASSERT_NE(p, nullptr);
        EXPECT_GT(p->damageRadius, 0.0f);
        EXPECT_GT(p->paralysisTime, 0.0f);
        EXPECT_EQ(p->gameplayButtonPrefab.path, "Widgets/GameplayButton");
        EXPECT_NE(std::dynamic_pointer_cast<NecrParalysisSkill>(p->GetSkill()), nullptr);
    }
}

// Starts from one valid description and spoils a single field at a time, so a rejection can only
// come from that field. No base scene is booted for it.
TEST(ParalysisSkillParameters, BrokenValuesAreNamed) {
    TestWorld world(false);
    const nlohmann::json good = nlohmann::json::parse(R"({
      "$type": "NecrParalysisSkillParameters", "paralysisTime": 3, "damageCoefficient": 2, "damageRadius": 6,
      "gameplayButtonSlot": "Slot1", "gameplayButtonPrefab": "Widgets/GameplayButton", "cooldown": 10})");
    // Reads as if the object stood at /skillParameters in the hero bank. That prefix is what the
    // error messages are searched for later.
    const auto read = [](const nlohmann::json& j) {
        std::shared_ptr<Skills::SkillParameters> out;
        Platform::ReadContext ctx{"DataBanks/HeroBank"};
        Platform::JsonRead<std::shared_ptr<Skills::SkillParameters>>::Read(j, out, ctx, "/skillParameters");
        return out;
    };
    EXPECT_NE(std::dynamic_pointer_cast<NecrParalysisSkillParameters>(read(good)), nullptr);

    // One field and the value that spoils it. A null value means the field is left out altogether.
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    const Case cases[] = {{"paralysisTime", -1},
                          {"damageCoefficient", -0.5},
                          {"damageRadius", 0},
                          {"cooldown", -3},
                          {"gameplayButtonSlot", "Slot9"},
                          {"gameplayButtonPrefab", ""},
                          {"gameplayButtonPrefab", "Widgets/NoSuchButton"},
                          {"cooldown", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        nlohmann::json broken = good;
        if (c.value.is_null())
            broken.erase(c.field);
        else
            broken[c.field] = c.value;
        try {
            read(broken);
            // Reached only when the reader accepts the broken value. An exception of another type
            // is not caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const Platform::AssetError& e) {
            // The message must carry the full path of the field. For the first case that is
            // /skillParameters/paralysisTime.
            EXPECT_NE(std::string(e.what()).find(std::string("/skillParameters/") + c.field), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
