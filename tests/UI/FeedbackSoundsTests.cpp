/*
 * Checks which player actions make a sound, by counting the emitter objects under the audio
 * manager whose name matches a catalogue entry. The fixture boots the game and clears the lobby's
 * queued screens; tests then tap real buttons or call a widget directly and count again. An
 * emitter disappears when its sound ends, so a count covers only the sounds still playing, and a
 * test that expects silence after an earlier sound has to wait that one out first.
 */
#include <gtest/gtest.h>

#include <string>

#include "AudioManager.h"
#include "Configuration/PerkBank.h"
#include "Configuration/PerkConfig.h"
#include "Configuration/PlayerConfigurationSet.h"
#include "Global.h"
#include "Heroes/HeroesHelper.h"
#include "LobbyQueue.h"
#include "Platform/GameObject.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/UI/UITestDriver.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "TestWorld.h"
#include "UI/ExperienceBar.h"
#include "UI/LobbyScreen.h"
#include "UI/PerkButton.h"
#include "UI/SetPerksContainer.h"
#include "UI/UIController.h"

using namespace Vorad;
using Platform::UI::UITestDriver;
using Vorad::Progress::CurrencyTypeExtensions;
using Vorad::Progress::ECurrencyType;

namespace {

// The shipped game in its lobby; the sounds of the shipped catalogue are told
// apart by their emitters, which are named after the catalogue entry.
class FeedbackSounds : public ::testing::Test {
protected:
    // GoogleTest's fatal assertions cannot be used in a constructor, so a failure here is recorded
    // and the test still runs.
    FeedbackSounds() {
        // Past what the first start queues over the lobby.
        EXPECT_TRUE(SettleLobbyQueue(world));
        world.Frames(1);
    }

    // Looks only at direct children and adds one for each name that matches, so two overlapping
    // plays of a sound count as 2.
    static int Emitters(const std::string& name) {
        Platform::Transform* audio = AudioManager::Instance()->transform();
        int n = 0;
        for (int i = 0; i < audio->ChildCount(); ++i) n += audio->GetChild(i)->gameObject()->Name() == name;
        return n;
    }
    // The ASSERT leaves only this helper, not the test that called it. The frame afterwards lets
    // the press take effect.
    void Tap(const std::string& path) {
        ASSERT_TRUE(finger.Tap(path)) << path << ": " << finger.LastError();
        world.Frames(1);
    }

    TestWorld world;
    UITestDriver finger;
};

// The second half shows that the sound follows the purchase, not the tap: the button is pressed
// both times but coins change hands only once.
TEST_F(FeedbackSounds, AnUpgradeThatIsPaidForSoundsAndARefusedOneDoesNot) {
    const std::string row = "LobbyScreen/ArmyUpgrades/Info/Armor/Upgrade";
    CurrencyTypeExtensions::Add(ECurrencyType::Soft, 200);
    Tap("LobbyScreen/Tabs/Army");
    Tap(row);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft), 50) << "bought";
    EXPECT_EQ(Emitters("Purchase"), 1);

    // Coins spent elsewhere while the button still shows itself pressable.
    world.Frames(120);
    ASSERT_EQ(Emitters("Purchase"), 0) << "the first sound has ended";
    CurrencyTypeExtensions::Add(ECurrencyType::Soft, 200);
    // Leaving the tab and coming back shows the row again while 250 coins are there. Spending 200
    // then leaves 50, which the refused tap must not touch.
    Tap("LobbyScreen/Tabs/Home");
    Tap("LobbyScreen/Tabs/Army");
    ASSERT_TRUE(CurrencyTypeExtensions::Spend(ECurrencyType::Soft, 200));
    Tap(row);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft), 50) << "nothing bought";
    EXPECT_EQ(Emitters("Purchase"), 0);
}

TEST_F(FeedbackSounds, TheLevelPulseHasItsSoundAndTheLobbysRefreshesAreQuiet) {
    Tap("LobbyScreen/Tabs/Heroes");
    Tap("LobbyScreen/Tabs/Home");
    EXPECT_EQ(Emitters("LevelUp"), 0) << "showing the level again is no level-up";
    Heroes::HeroesHelper::AddExperience(Heroes::HeroesHelper::GetSelectedID(), 300);
    EXPECT_EQ(Emitters("LevelUp"), 0) << "the level panel refreshes without the pulse";
    auto* bar = UITestDriver::Find("LobbyScreen/Level")->GetComponentInChildren<UI::ExperienceBar>();
    ASSERT_NE(bar, nullptr);
    // The pulse is asked for directly through the second argument. No frame runs before the count,
    // so the emitter must appear within this call.
    bar->SetExperience(2, true);
    EXPECT_EQ(Emitters("LevelUp"), 1);
}

TEST_F(FeedbackSounds, ANewPerkSetAndAPickEachHaveTheirSound) {
    Configuration::PlayerConfigurationSet set;
    // Takes the first three enabled perks of the shipped bank, so the test names no particular
    // perk.
    for (const auto& perk : Global::PerkBank()->Items())
        if (perk->IsEnabled() && set.PerkList().size() < 3) set.AddPerk(perk->ID());
    auto* lobby = UI::UIController::Instance()->GetScreen<UI::LobbyScreen>();
    Platform::GameObject* object = Platform::Instantiate("Widgets/SetPerksContainer", lobby->transform());
    // A failed instantiation and a missing component both end up as null and are caught by the one
    // assertion below.
    auto* container = object ? object->GetComponent<UI::SetPerksContainer>() : nullptr;
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(Emitters("PerksRefresh"), 0);
    container->CreatePerkButton(set, 3);
    EXPECT_EQ(Emitters("PerksRefresh"), 1) << "the set comes in with a sound";
    world.Frames(1);
    EXPECT_EQ(Emitters("PerkSelect"), 0);
    ASSERT_TRUE(finger.Tap(container->PerkButtons()[1]->transform()->Find("Button")->gameObject()))
        << finger.LastError();
    EXPECT_EQ(Emitters("PerkSelect"), 1);
}

} // namespace
