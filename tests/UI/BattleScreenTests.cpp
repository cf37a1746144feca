/*
 * Checks the battle screen's widgets by putting them into a known state, letting simulated time
 * pass and reading what they show. Runes are built by hand and started on a champion before the
 * rune panel is told of them; perk tiles write a pick into the configuration set they were made
 * from; skill buttons wait for a wave and an open row. Sets and loadouts are locals of the tests
 * and have to outlive the widgets' use of them. Countdown checks sit between whole seconds, so a
 * frame more or less does not change the text.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleScreenWorld.h"
#include "Configuration/ConfigurationHelper.h"
#include "Configuration/ConfigurationParameters.h"
#include "Configuration/PerkBank.h"
#include "Configuration/PerkConfig.h"
#include "Configuration/PlayerConfiguration.h"
#include "Configuration/PlayerConfigurationSet.h"
#include "EventBus.h"
#include "Platform/Localization.h"
#include "Platform/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UITestDriver.h"
#include "Runes/DamageRuneParameters.h"
#include "Runes/HealRuneParameters.h"
#include "Runes/Rune.h"
#include "Runes/RuneConfig.h"
#include "UI/ConfigurationScreen.h"
#include "UI/DamageScreen.h"
#include "UI/GameplayButton.h"
#include "UI/GameplayButtonsController.h"
#include "UI/PerkButton.h"
#include "UI/RuneUI.h"
#include "UI/SetPerksContainer.h"

using namespace Vorad;
using Platform::UI::UITestDriver;

namespace {

// Adds rune and perk builders to the battle screen world and shows the screen before each test. A
// failed assertion in SetUp keeps the test body from running.
class BattleScreenTest : public BattleScreenWorld {
protected:
    void SetUp() override {
        BattleScreenWorld::SetUp();
        ASSERT_NE(ShowScreen(), nullptr);
    }

    // A timed rune. Its coefficient of 0.25 is what turns the description into "Damage +25%".
    static std::shared_ptr<Runes::RuneConfig> DamageRune(float duration) {
        auto config = std::make_shared<Runes::RuneConfig>();
        config->description = "Damage +{0}%";
        config->icon = "rune_damage";
        auto parameters = std::make_shared<Runes::DamageRuneParameters>();
        parameters->coefficient = 0.25f;
        parameters->duration = duration;
        config->runeParameters = parameters;
        return config;
    }

    // The counterpart without a duration, used where the panel has no countdown to follow.
    static std::shared_ptr<Runes::RuneConfig> HealRune() {
        auto config = std::make_shared<Runes::RuneConfig>();
        config->description = "Heal {0}%";
        config->icon = "rune_heal";
        auto parameters = std::make_shared<Runes::HealRuneParameters>();
        parameters->coefficient = 0.5f;
        config->runeParameters = parameters;
        return config;
    }

    // The effect started on the champion, as a pickup starts it.
    static std::shared_ptr<Runes::Rune> Take(const Runes::RuneConfig& config, Actors::ChampionActor* champion) {
        std::shared_ptr<Runes::Rune> rune = config.GetRuneParameters()->GetRune();
        rune->Init(champion);
        return rune;
    }

    // The first enabled perks of the shipped catalogue.
    static std::vector<int> ShippedPerks(size_t count) {
        // Returns fewer ids than asked for when the catalogue has too few enabled perks, so
        // callers that depend on the number check it.
        std::vector<int> ids;
        for (const auto& perk : Global::PerkBank()->Items())
            if (perk->IsEnabled() && ids.size() < count) ids.push_back(perk->ID());
        return ids;
    }

    // A tap on a tile writes into this set, so it must live as long as the container is used. The
    // failures are EXPECTs because an ASSERT cannot be used in a function that returns a value.
    UI::SetPerksContainer* MakeSet(Configuration::PlayerConfigurationSet& set, int countPerks) {
        Platform::GameObject* object = Platform::Instantiate("Widgets/SetPerksContainer", screen->transform());
        auto* container = object ? object->GetComponent<UI::SetPerksContainer>() : nullptr;
        EXPECT_NE(container, nullptr);
        if (container) container->CreatePerkButton(set, countPerks);
        world.Frames(1);
        return container;
    }
};

// ---- Clock ----

TEST_F(BattleScreenTest, TheClockStartsAtTheRoundLengthAndIgnoresTimeBeyondTheEnd) {
    // The hand-placed round never started its clock, so it reads as long over.
    ASSERT_LT(screen->RemainingRoundTime(), 0);
    // Time left is negative here, yet the clock shows the full 300 s and does not move in the next
    // 1.5 s either.
    EXPECT_EQ(screen->RoundTimerText(), "05:00");
    Seconds(1.5f);
    EXPECT_EQ(screen->RoundTimerText(), "05:00");
}

// ---- Rune panel ----

TEST_F(BattleScreenTest, ATimedRuneShowsItsTextAndCountdownAndHidesWhenItEnds) {
    UI::RuneUI* panel = screen->RuneUI();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown()) << "the panel starts hidden";
    Actors::ChampionActor* player = Champion(PlayerTemplate, 1);
    auto config = DamageRune(4.0f);

    // Watches the effect without owning it. Together with the inner scope, which drops the test's
    // own pointer, it can tell at the end whether the panel has released the rune.
    std::weak_ptr<Runes::Rune> effect;
    {
        auto rune = Take(*config, player);
        effect = rune;
        panel->Init(*config, rune);
    }
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->IconSprite(), "rune_damage");
    EXPECT_EQ(panel->DescriptionText(), "Damage +25%") << "the text is used as given, over the formatted values";
    EXPECT_EQ(panel->TimerText(), "00:04");
    Seconds(1.5f);
    // 1.5 s of the 4 s are gone, and the remaining 2.5 s are cut down to 2.
    EXPECT_EQ(panel->TimerText(), "00:02") << "whole seconds left, truncated";

    // A heal taken meanwhile has no countdown: the panel keeps following the boost.
    auto heal = HealRune();
    panel->Init(*heal, Take(*heal, player));
    EXPECT_EQ(panel->IconSprite(), "rune_damage");
    Seconds(1.0f);
    // 2.5 s have passed in all, which leaves 1.5 s. The countdown still belongs to the damage
    // rune.
    EXPECT_EQ(panel->TimerText(), "00:01");

    // Brings the total to 4.5 s, half a second beyond the rune's end.
    Seconds(2.0f);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(effect.expired()) << "the panel lets go of an ended effect";
}

TEST_F(BattleScreenTest, ARuneWithoutTimerNeverOpensThePanel) {
    UI::RuneUI* panel = screen->RuneUI();
    auto heal = HealRune();
    panel->Init(*heal, Take(*heal, Champion(PlayerTemplate, 1)));
    world.Frames(2);
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(BattleScreenTest, AnEarlierRuneEndingLeavesTheNewerOneShown) {
    UI::RuneUI* panel = screen->RuneUI();
    Actors::ChampionActor* player = Champion(PlayerTemplate, 1);
    auto shortRune = DamageRune(1.0f);
    auto longRune = DamageRune(5.0f);
    // Kept by the test so that it can still be asked whether it stopped after the panel has moved
    // on to the longer rune.
    auto first = Take(*shortRune, player);
    panel->Init(*shortRune, first);
    panel->Init(*longRune, Take(*longRune, player));
    Seconds(1.5f);
    EXPECT_TRUE(first->IsStopped());
    EXPECT_TRUE(panel->IsShown());
    // 5 s less 1.5 s leaves 3.5 s, shown as 3. The end of the 1 s rune must not close the panel in
    // the meantime.
    EXPECT_EQ(panel->TimerText(), "00:03");
}

// ---- Damage flash ----

TEST_F(BattleScreenTest, TheDamageFlashFadesToClearAndWaitsForTheNextHit) {
    std::vector<UI::DamageScreen*> flashes;
    screen->gameObject()->GetComponentsInChildren(flashes, true);
    ASSERT_EQ(flashes.size(), 1u);
    UI::DamageScreen* flash = flashes[0];
    EXPECT_EQ(flash->Alpha(), 0.0f);

    EventBus::PlayerDamageReceived.Raise();
    // Read before a frame runs, so this is the full strength of a flash, against which the fading
    // and the later hit are measured.
    const float fresh = flash->Alpha();
    EXPECT_GT(fresh, 0.0f);
    world.Frames(1);
    EXPECT_LT(flash->Alpha(), fresh);
    EXPECT_GT(flash->Alpha(), 0.0f);

    Seconds(2.0f);
    EXPECT_EQ(flash->Alpha(), 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(flash->Alpha(), 0.0f) << "no flash without a hit";

    EventBus::PlayerDamageReceived.Raise();
    // Exact equality is meant: a new hit restarts at the same strength instead of adding to what
    // came before.
    EXPECT_EQ(flash->Alpha(), fresh) << "every hit starts a full flash";
}

// ---- Perk tiles ----

TEST_F(BattleScreenTest, ATapOnATilePicksItAtOnceAndMarksOnlyIt) {
    Configuration::PlayerConfigurationSet set;
    for (int id : ShippedPerks(3)) set.AddPerk(id);
    // Guards the picks below, since the shipped catalogue could hold fewer enabled perks than
    // requested.
    ASSERT_EQ(set.PerkList().size(), 3u);
    UI::SetPerksContainer* container = MakeSet(set, 3);
    int changed = 0;
    container->PerkChanged.Subscribe([&] { ++changed; });

    const auto& tiles = container->PerkButtons();
    ASSERT_EQ(tiles.size(), 3u);
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_FALSE(tiles[i]->IsMarked()) << "nothing is marked before a pick";
        EXPECT_EQ(tiles[i]->PerkID(), set.PerkList()[i]) << "tiles follow the set's order";
    }
    const Configuration::PerkConfig* second = tiles[1]->PerkConfig();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(tiles[1]->NameText(), Platform::Localization::Get(second->PerkName()));

    UITestDriver finger;
    // Aims at the tile's Button child. Its Info child opens the description instead and picks
    // nothing.
    ASSERT_TRUE(finger.Tap(tiles[1]->transform()->Find("Button")->gameObject())) << finger.LastError();
    EXPECT_EQ(set.SelectedPerk(), second->ID());
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(tiles[0]->IsMarked());
    EXPECT_TRUE(tiles[1]->IsMarked());
    EXPECT_FALSE(tiles[2]->IsMarked());
}

TEST_F(BattleScreenTest, ASetShorterThanTheCountShowsWhatItHas) {
    Configuration::PlayerConfigurationSet set;
    for (int id : ShippedPerks(2)) set.AddPerk(id);
    // The number of tiles is the smaller of set size and count: a set of 2 with a count of 3 gives
    // 2, and the set of 3 with a count of 2 below gives 2 again.
    EXPECT_EQ(MakeSet(set, 3)->PerkButtons().size(), 2u);

    Configuration::PlayerConfigurationSet longer;
    for (int id : ShippedPerks(3)) longer.AddPerk(id);
    EXPECT_EQ(MakeSet(longer, 2)->PerkButtons().size(), 2u) << "no more tiles than the count";
}

TEST_F(BattleScreenTest, ATilesDescriptionOpensOnItsButtonAndClosesOnTheNextTap) {
    Configuration::PlayerConfigurationSet set;
    for (int id : ShippedPerks(1)) set.AddPerk(id);
    UI::PerkButton* tile = MakeSet(set, 1)->PerkButtons()[0].Get();
    const Configuration::PerkConfig* perk = tile->PerkConfig();
    ASSERT_NE(perk, nullptr);
    EXPECT_FALSE(tile->IsDescriptionShown());
    const std::string format = Platform::Localization::Get(perk->Description());
    // Without a placeholder in the shipped text, the comparison below would hold even if no value
    // were ever filled in.
    ASSERT_NE(format.find("{0}"), std::string::npos) << "the shipped text takes the perk's value";
    EXPECT_EQ(tile->DescriptionText(),
              UI::PerkButton::Format(format, perk->GetPerkParameters()->FormattedParameters()));
    EXPECT_EQ(tile->DescriptionText().find('{'), std::string::npos);

    UITestDriver finger;
    ASSERT_TRUE(finger.Tap(tile->transform()->Find("Info")->gameObject())) << finger.LastError();
    EXPECT_TRUE(tile->IsDescriptionShown());
    // A selection of 0 stands for no pick yet.
    EXPECT_EQ(set.SelectedPerk(), 0) << "reading is not picking";
    finger.TapAt(glm::vec2(40.0f, 40.0f));
    EXPECT_FALSE(tile->IsDescriptionShown());
}

TEST_F(BattleScreenTest, FormatFillsEveryPlaceholderInOrder) {
    // A placeholder may occur more than once and takes the same value each time.
    EXPECT_EQ(UI::PerkButton::Format("{0}% and {1}% ({0})", {"15", "30"}), "15% and 30% (15)");
    EXPECT_EQ(UI::PerkButton::Format("{1} {2}", {"a"}), "{1} {2}") << "missing values leave the marks";
    // Filled-in text is not scanned again: {0} becomes "{1}" and stays so, and only the original
    // {1} turns into x. Replacing mark after mark over the whole text would give "x x".
    EXPECT_EQ(UI::PerkButton::Format("{0} {1}", {"{1}", "x"}), "{1} x") << "a value is not formatted again";
    // Empty, non-numeric and unclosed marks are no placeholders and pass through unchanged.
    EXPECT_EQ(UI::PerkButton::Format("{} {x} {0", {"a"}), "{} {x} {0");
}

TEST_F(BattleScreenTest, TheConfigurationScreenHostsTheSetAndClosesOnThePick) {
    Configuration::PlayerConfiguration loadout;
    Configuration::PlayerConfigurationSet set;
    for (int id : ShippedPerks(4)) set.AddPerk(id);
    loadout.AddSet(set);
    auto parameters = std::make_shared<UI::ConfigurationScreen::Parameters>();
    // A plain pointer to the local loadout, which therefore has to outlive the screen's use of it.
    parameters->playerConfiguration = &loadout;
    // A Ref turns false once its screen is destroyed, which is how the closing is detected at the
    // end.
    Platform::Ref<UI::ConfigurationScreen> perks(
        UI::UIController::Instance()->ShowScreen<UI::ConfigurationScreen>(parameters));
    ASSERT_TRUE(perks);
    world.Frames(1);

    // Without a round the first set is offered, with as many tiles as a choice has.
    ASSERT_EQ(perks->SetPerksContainers().size(), 1u);
    UI::SetPerksContainer* shown = perks->SetPerksContainers()[0].Get();
    EXPECT_EQ(perks->DisplayedNumber(), 0);
    EXPECT_EQ(shown->PerkButtons().size(), static_cast<size_t>(Global::ConfigurationParameters()->CountPerks()));

    // Remembered before the tap, because the pick drops the tiles and there would be nothing left
    // to ask.
    const int picked = shown->PerkButtons()[0]->PerkID();
    UITestDriver finger;
    ASSERT_TRUE(finger.Tap(shown->PerkButtons()[0]->transform()->Find("Button")->gameObject())) << finger.LastError();
    // Looks at the loadout's own list, where the pick has to arrive, and not at the local set it
    // was filled from.
    EXPECT_EQ(loadout.SetList()[0].SelectedPerk(), picked);
    EXPECT_TRUE(perks->SetPerksContainers().empty()) << "hiding drops the tiles with the set they wrote into";
    Seconds(1.0f);
    EXPECT_FALSE(perks) << "a pick closes the screen";
}

// ---- Skill buttons ----

TEST_F(BattleScreenTest, ASkillButtonClicksOnlyOnceTheWaveIsReadyAndWhileItsRowIsOpen) {
    // Opens the two gates one after the other. The button itself is interactable throughout, so a
    // missing click can only come from the wave or the row.
    UI::GameplayButtonsController* row = screen->GameplayButtonsController();
    ASSERT_NE(row, nullptr);
    int clicks = 0;
    UI::GameplayButton* button = row->RegisterButton(Platform::AssetPath{"Widgets/GameplayButton"},
                                                     UI::EGameplayButtonSlot::Slot1, [&] { ++clicks; });
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->transform()->IsChildOf(row->transform()));
    button->SetInteractable(true);
    world.Frames(1);

    UITestDriver finger;
    ASSERT_TRUE(finger.Tap(button->transform()->Find("Root/Button")->gameObject())) << finger.LastError();
    EXPECT_EQ(clicks, 0) << "no wave yet";

    EventBus::WaveReady.Raise(0);
    // The wave has been announced by now, which leaves the closed row as the only thing holding
    // the tap back.
    row->SetButtonsEnabled(false);
    ASSERT_TRUE(finger.Tap(button->transform()->Find("Root/Button")->gameObject()));
    EXPECT_EQ(clicks, 0) << "a blocked row ignores taps";

    row->SetButtonsEnabled(true);
    ASSERT_TRUE(finger.Tap(button->transform()->Find("Root/Button")->gameObject()));
    // Exactly one click from three taps: the two refused ones are not kept and delivered later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(BattleScreenTest, ASecondFillFinishesTheFirstBeforeStarting) {
    UI::GameplayButton* button = screen->GameplayButtonsController()->RegisterButton(
        Platform::AssetPath{"Widgets/GameplayButton"}, UI::EGameplayButtonSlot::Slot1, nullptr);
    ASSERT_NE(button, nullptr);
    // A duration of zero sets the value at once and gives the next fill a known start.
    button->SetRadial(0.0f, 0.0f);
    button->SetRadial(1.0f, 10.0f);
    Seconds(1.0f);
    // One second of a ten second fill from 0 to 1.
    EXPECT_NEAR(button->RadialValue(), 0.1f, 0.01f);
    // The running fill jumps to full, and the new one starts from there.
    button->SetRadial(0.0f, 2.0f);
    EXPECT_FLOAT_EQ(button->RadialValue(), 1.0f);
    Seconds(1.0f);
    // Halfway through the 2 s run from 1 to 0. Had the new fill started from the interrupted value
    // of 0.1, it would stand near 0.05 instead.
    EXPECT_NEAR(button->RadialValue(), 0.5f, 0.01f);
    EXPECT_FALSE(button->IsFullRadial());
}

} // namespace
