/*
 * Checks the lobby screen by tapping through the booted game: which widgets each tab shows, how
 * heroes and army kinds are browsed, and how the stage model and the tab widths follow. The
 * fixture settles the start-up queue first. Its helpers look widgets up by path under LobbyScreen,
 * and a tap is followed by one frame so that the screen can react before anything is read. Viewed
 * and selected heroes are kept apart: browsing changes the first, and the second only for an
 * unlocked hero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "Heroes/HeroConfig.h"
#include "Heroes/HeroesHelper.h"
#include "LobbyController.h"
#include "LobbyQueue.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITestDriver.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "TestWorld.h"
#include "UI/ButtonUI.h"
#include "UI/LoadingScreen.h"
#include "UI/Lobby/BottomTabPanel.h"
#include "UI/Lobby/LobbyTab.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

using namespace Vorad;
using Platform::UI::UITestDriver;
using Vorad::Heroes::HeroesHelper;
using Vorad::UI::ETabType;

namespace {

// The shipped game booted to its lobby, tapped through by name.
class LobbyTabs : public ::testing::Test {
protected:
    LobbyTabs() {
        // Past what the first start queues over the lobby.
        SettleLobbyQueue(world);
        world.Frames(1);
    }
    static UI::UIController* Ui() { return UI::UIController::Instance(); }
    static UI::LobbyScreen* Lobby() { return Ui()->GetScreen<UI::LobbyScreen>(); }
    static Platform::GameObject* Part(const std::string& path) { return UITestDriver::Find("LobbyScreen/" + path); }
    // Counts hidden parents as well, so a widget in a hidden panel reads as not shown. A missing
    // path gives false too.
    static bool Shown(const std::string& path) {
        auto* o = Part(path);
        return o && o->ActiveInHierarchy();
    }
    static bool Enabled(const std::string& path) {
        auto* o = Part(path);
        auto* b = o ? o->GetComponent<UI::ButtonUI>() : nullptr;
        return b && b->Interactable();
    }
    static std::string TextAt(const std::string& path) {
        auto* o = Part(path);
        auto* t = o ? o->GetComponent<Platform::UI::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    // An assert in a helper ends only the helper, so the test goes on after a failed tap; the
    // failure is still recorded with the path and the finger's error.
    void Tap(const std::string& path) {
        ASSERT_TRUE(finger.Tap("LobbyScreen/" + path)) << path << ": " << finger.LastError();
        world.Frames(1);
    }
    TestWorld world;
    UITestDriver finger;
};

TEST_F(LobbyTabs, HomeShowsTheSelectedHeroWithItsLevelAndTheStartButton) {
    ASSERT_NE(Lobby(), nullptr);
    EXPECT_EQ(Lobby()->SelectedTab(), ETabType::Home);
    EXPECT_EQ(Lobby()->SelectedHeroID(), 3);
    EXPECT_EQ(TextAt("Name/Title"), HeroesHelper::GetHero(3)->HeroName());
    EXPECT_TRUE(Shown("Level"));
    EXPECT_EQ(TextAt("Level/Bar/Level/Number"), "1");
    EXPECT_TRUE(Shown("Start"));
    EXPECT_FALSE(Shown("Prev"));
    EXPECT_FALSE(Shown("Next"));
    EXPECT_FALSE(Shown("Name/Upgrade")) << "no points to spend yet";
}

TEST_F(LobbyTabs, EachTabShowsItsOwnWidgets) {
    struct Case {
        const char* tab;
        ETabType type;
        bool start, browse, name, level, championPanel, armyPanel;
    };
    // In this order, so that each tab also clears what the one before showed.
    const Case cases[] = {
        {"Heroes", ETabType::Heroes, false, true, true, true, true, false},
        {"Store", ETabType::Store, true, false, false, false, false, false},
        {"Army", ETabType::Army, false, true, true, false, false, true},
        {"Inventory", ETabType::Inventory, true, false, false, false, false, false},
        {"Home", ETabType::Home, true, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Tap(std::string("Tabs/") + c.tab);
        EXPECT_EQ(Lobby()->SelectedTab(), c.type);
        EXPECT_EQ(Shown("Start"), c.start);
        EXPECT_EQ(Shown("Prev"), c.browse);
        EXPECT_EQ(Shown("Next"), c.browse);
        EXPECT_EQ(Shown("Name"), c.name);
        EXPECT_EQ(Shown("Level"), c.level);
        EXPECT_EQ(Shown("ChampionUpgrades"), c.championPanel);
        EXPECT_EQ(Shown("ArmyUpgrades"), c.armyPanel);
        // Exactly the tapped tab is selected.
        for (const auto& tab : Part("Tabs")->GetComponent<UI::BottomTabPanel>()->Tabs())
            EXPECT_EQ(tab->transform()->Find("Selected")->gameObject()->ActiveSelf(), tab->TabType() == c.type);
    }
}

TEST_F(LobbyTabs, BrowsingHeroesStopsAtTheEndsAndALockedHeroIsViewedNotSelected) {
    Tap("Tabs/Heroes");
    EXPECT_TRUE(Enabled("Prev"));
    EXPECT_TRUE(Enabled("Next"));
    Tap("Prev");
    // Hero 2 is locked: shown, but without upgrades or level, and not played.
    EXPECT_EQ(Lobby()->SelectedHeroID(), 2);
    EXPECT_EQ(TextAt("Name/Title"), HeroesHelper::GetHero(2)->HeroName());
    EXPECT_FALSE(Shown("ChampionUpgrades"));
    EXPECT_FALSE(Shown("Level"));
    // SelectedHeroID on the screen is the hero being viewed; GetSelectedID is the one that plays,
    // and it stays 3 while the locked hero 2 is on view.
    EXPECT_EQ(HeroesHelper::GetSelectedID(), 3);
    Tap("Prev");
    EXPECT_EQ(Lobby()->SelectedHeroID(), 1);
    EXPECT_FALSE(Enabled("Prev")) << "hero 1 is the first";
    // The finger is used directly here, as the Tap helper asserts success and the button is
    // disabled. Whatever the tap reports, the view must stay on hero 1.
    finger.Tap("LobbyScreen/Prev");
    world.Frames(1);
    EXPECT_EQ(Lobby()->SelectedHeroID(), 1);

    for (int i = 0; i < 3; ++i) Tap("Next");
    EXPECT_EQ(Lobby()->SelectedHeroID(), 4);
    EXPECT_FALSE(Enabled("Next")) << "four heroes in the catalogue";

    Tap("Tabs/Home");
    EXPECT_EQ(Lobby()->SelectedHeroID(), 3) << "home shows the hero that plays";
    EXPECT_EQ(TextAt("Name/Title"), HeroesHelper::GetHero(3)->HeroName());
}

TEST_F(LobbyTabs, BrowsingAnUnlockedHeroSelectsIt) {
    // Unlocked before browsing, so the same step that only viewed hero 2 in the test above now
    // selects it.
    HeroesHelper::Unlock(2);
    Tap("Tabs/Heroes");
    Tap("Prev");
    EXPECT_EQ(HeroesHelper::GetSelectedID(), 2);
    EXPECT_TRUE(Shown("ChampionUpgrades"));
    EXPECT_TRUE(Shown("Level"));
}

TEST_F(LobbyTabs, BrowsingTheArmyCoversTheUpgradableKindsOnly) {
    Tap("Tabs/Army");
    // Army kinds are browsed from 1 to 4, so three steps from the first reach the last and switch
    // Next off.
    EXPECT_EQ(Lobby()->SelectedBattlerID(), 1);
    EXPECT_EQ(TextAt("Name/Title"), "Swordsman");
    EXPECT_FALSE(Enabled("Prev"));
    for (int i = 0; i < 3; ++i) Tap("Next");
    EXPECT_EQ(Lobby()->SelectedBattlerID(), 4);
    EXPECT_EQ(TextAt("Name/Title"), "Magician");
    EXPECT_FALSE(Enabled("Next")) << "the boss's swordsman is not browsed";
}

TEST_F(LobbyTabs, TheNameUpgradeButtonLeadsToTheHeroesTab) {
    HeroesHelper::AddExperience(3, 300); // level 2 brings two points
    // The experience was added from outside the screen; leaving Home and coming back lets it show
    // the name row again with the points counted.
    Tap("Tabs/Army");
    Tap("Tabs/Home");
    ASSERT_TRUE(Shown("Name/Upgrade"));
    Tap("Name/Upgrade");
    EXPECT_EQ(Lobby()->SelectedTab(), ETabType::Heroes);
    EXPECT_TRUE(Shown("ChampionUpgrades"));
}

TEST_F(LobbyTabs, TheStageShowsTheHeroOnHomeAndHeroesAndTheKindOnArmy) {
    auto* stage = LobbyController::Instance();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->HeroObject(), nullptr);
    // The name seen on Home serves as the reference for the later steps. HeroObject is asked for
    // again after each tap, since the model on the stage changes.
    const std::string hero = stage->HeroObject()->Name();
    Tap("Tabs/Army");
    EXPECT_EQ(stage->HeroObject()->Name(), "Swordsman");
    Tap("Next");
    EXPECT_EQ(stage->HeroObject()->Name(), "Tank");
    Tap("Tabs/Heroes");
    EXPECT_EQ(stage->HeroObject()->Name(), hero);
    Tap("Prev");
    EXPECT_NE(stage->HeroObject()->Name(), hero) << "a locked hero is shown too";
    Tap("Tabs/Home");
    EXPECT_EQ(stage->HeroObject()->Name(), hero);
}

TEST_F(LobbyTabs, ADragAcrossTheStageTurnsTheModelByHalfTheDistance) {
    auto* stage = LobbyController::Instance();
    ASSERT_NE(stage, nullptr);
    // 100 units to the right in 5 steps have to give 100 / 2 = 50 degrees. The angle taken from
    // the rotation has no sign, so the check covers the amount of the turn and not its direction.
    const glm::vec2 from = UITestDriver::CenterOf(Part("Stage"));
    finger.Drag(from, from + glm::vec2(100.0f, 0.0f), 5);
    world.Frames(1);
    EXPECT_NEAR(glm::degrees(glm::angle(stage->PivotTransform()->Rotation())), 50.0f, 0.01f);
}

TEST_F(LobbyTabs, ATabWidthMovesHalfWayPerFrameAtRateTenAndSnapsClose) {
    auto* tab = Part("Tabs/Army")->GetComponent<UI::LobbyTab>();
    ASSERT_FLOAT_EQ(tab->PreferredWidth(), 190.0f);
    tab->SetState(true);
    EXPECT_FLOAT_EQ(tab->TargetWidth(), 300.0f);
    EXPECT_FLOAT_EQ(tab->PreferredWidth(), 190.0f) << "only the first state applies at once";
    // The tab is updated directly with a chosen time step: 0.05 s at rate 10 covers half of the
    // remaining distance. That gives 190 + 55 = 245, then 245 + 27.5 = 272.5.
    tab->UpdateObject(UpdateLayer::Update, 0.05f);
    EXPECT_FLOAT_EQ(tab->PreferredWidth(), 245.0f);
    tab->UpdateObject(UpdateLayer::Update, 0.05f);
    EXPECT_FLOAT_EQ(tab->PreferredWidth(), 272.5f);
    // 110 / 2^11 is the first distance within 0.1: the twelfth step snaps.
    for (int step = 3; step <= 11; ++step) tab->UpdateObject(UpdateLayer::Update, 0.05f);
    // Eleven halvings leave 110 / 2048, about 0.054, while ten leave about 0.107, still above 0.1.
    // The next step is therefore the first to start within the limit, and it lands on exactly 300.
    EXPECT_NEAR(300.0f - tab->PreferredWidth(), 110.0f / 2048.0f, 1e-3f);
    tab->UpdateObject(UpdateLayer::Update, 0.05f);
    EXPECT_EQ(tab->PreferredWidth(), 300.0f);
}

} // namespace
