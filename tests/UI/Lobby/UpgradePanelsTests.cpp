/*
 * Drives the lobby's upgrade panels and popups through simulated taps and checks what the player
 * would see: row prices, value texts and whether the buttons can be pressed. A plain test covers
 * the number formatting first. The fixture then builds a world, lets the lobby settle and offers
 * path-based lookups, so a test taps, lets a frame pass and reads the screen. Results are also
 * compared with the progress helpers, which hold the points, coins and bonuses that a purchase
 * changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "EventBus.h"
#include "GameParameters.h"
#include "Heroes/BattlersHelper.h"
#include "Heroes/HeroConfig.h"
#include "Heroes/HeroesHelper.h"
#include "LobbyController.h"
#include "LobbyQueue.h"
#include "Platform/GameObject.h"
#include "Platform/Preferences.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITestDriver.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "Progress/PlayerProgress.h"
#include "SpecsHelper.h"
#include "TestWorld.h"
#include "UI/ButtonUI.h"
#include "UI/LoadingScreen.h"
#include "UI/Lobby/ArmyColorButton.h"
#include "UI/Lobby/ArmyColorController.h"
#include "UI/Lobby/ArmyUpgradePopup.h"
#include "UI/Lobby/ChampionUpgradePopup.h"
#include "UI/Lobby/StatElement.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

using namespace Vorad;
using Platform::UI::UITestDriver;
using Vorad::Heroes::HeroesHelper;
using Vorad::Progress::CurrencyTypeExtensions;
using Vorad::Progress::ECurrencyType;
using Vorad::UI::StatElement;

namespace {

TEST(StatTexts, WholeNumbersTruncateAndDecimalsKeepTwoPlaces) {
    struct Case {
        ESpecType spec;
        float value, bonus;
        const char* text;
    };
    // Damage and health drop their fractions without rounding: 99.7 shows as 99 and a bonus of 5.2
    // as (+5). Attack speed and armour keep two places, so a bonus of 0.1 still appears as
    // (+0.10). A zero bonus, or one that truncates to zero, leaves out the coloured part, and a
    // negative bonus carries its own minus sign.
    const Case cases[] = {
        {ESpecType::Damage, 99.7f, 5.2f, "99 <color=#FFD700>(+5)</color>"},
        {ESpecType::Damage, 99.7f, 0.6f, "99"}, // the bonus truncates to nothing
        {ESpecType::MaxHealth, 250.0f, 0.0f, "250"},
        {ESpecType::MaxHealth, 318.9f, 18.9f, "318 <color=#FFD700>(+18)</color>"},
        {ESpecType::AttackSpeed, 0.8f, -0.2f, "0.80 <color=#FFD700>(-0.20)</color>"},
        {ESpecType::AttackSpeed, 1.25f, 0.0f, "1.25"},
        {ESpecType::Armor, 1.0f, 0.0f, "1.00"},
        {ESpecType::Armor, 1.1f, 0.1f, "1.10 <color=#FFD700>(+0.10)</color>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatElement::FormatValue(c.spec, c.value, c.bonus), c.text) << static_cast<int>(c.spec);
}

// The shipped lobby with its upgrade panels.
class UpgradePanels : public ::testing::Test {
protected:
    // Members are built in declaration order, so the world exists before the finger and before
    // this body runs. The extra frame lets the lobby take in the settled queue before a test looks
    // at it.
    UpgradePanels() {
        // Past what the first start queues over the lobby.
        SettleLobbyQueue(world);
        world.Frames(1);
    }
    static UI::UIController* Ui() { return UI::UIController::Instance(); }
    static Platform::GameObject* Find(const std::string& path) { return UITestDriver::Find(path); }
    // Returns null both when the path is missing and when the object there has no StatElement, so
    // tests assert on it before reading from the row.
    static StatElement* Row(const std::string& panel, const char* row) {
        auto* o = Find(panel + "/Info/" + row);
        return o ? o->GetComponent<StatElement>() : nullptr;
    }
    static std::string TextAt(const std::string& path) {
        auto* o = Find(path);
        auto* t = o ? o->GetComponent<Platform::UI::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    // A failed ASSERT here leaves this helper but not the calling test, which goes on to its next
    // line. The frame after the tap gives the interface time to react before anything is read.
    void Tap(const std::string& path) {
        ASSERT_TRUE(finger.Tap(path)) << path << ": " << finger.LastError();
        world.Frames(1);
    }
    // These are object names under Info, used to build paths, so they must match the panel's
    // hierarchy exactly.
    static constexpr const char* kRows[] = {"Health", "Armor", "Damage", "AttackSpeed"};
    TestWorld world;
    UITestDriver finger;
};

// The order matters: rows are checked without points, then after points arrive while the panel is
// open, then after the panel is shown again, and last after a purchase.
TEST_F(UpgradePanels, ChampionRowsWaitForPointsThenBuyWithThem) {
    const std::string panel = "LobbyScreen/ChampionUpgrades";
    Tap("LobbyScreen/Tabs/Heroes");
    for (const char* row : kRows) {
        ASSERT_NE(Row(panel, row), nullptr) << row;
        EXPECT_FALSE(Row(panel, row)->Button()->Interactable()) << row << ": no points";
        EXPECT_EQ(TextAt(panel + "/Info/" + row + "/Upgrade/Price"), "2");
    }
    const float damage = SpecsHelper::CalculateSpecs(3, ESpecType::Damage, EActorType::Champion);
    // With no upgrade bought the text is the bare whole number, without a bonus part.
    EXPECT_EQ(TextAt(panel + "/Info/Damage/Value"), std::to_string(static_cast<int>(damage)));

    // The two points gained equal the price of one upgrade, so a single purchase takes the
    // champion from 2 points to 0.
    HeroesHelper::AddExperience(3, 300); // level 2: two points
    for (const char* row : kRows) EXPECT_FALSE(Row(panel, row)->Button()->Interactable()) << "until shown again";
    // Leaving the tab and coming back makes the panel read the points again. Gaining experience
    // alone leaves the open rows disabled.
    Tap("LobbyScreen/Tabs/Home");
    Tap("LobbyScreen/Tabs/Heroes");
    for (const char* row : kRows) EXPECT_TRUE(Row(panel, row)->Button()->Interactable()) << row;

    Tap(panel + "/Info/Damage/Upgrade");
    EXPECT_EQ(HeroesHelper::GetCountImprovementPoints(3), 0);
    EXPECT_GT(SpecsHelper::GetAdditionalSpecs(3, ESpecType::Damage, EActorType::Champion), 0.0f);
    // The expected text is worked out from the specs after the purchase, so this check survives a
    // change of balance values but fails if the row keeps its old text.
    EXPECT_EQ(TextAt(panel + "/Info/Damage/Value"),
              StatElement::FormatValue(ESpecType::Damage,
                                       SpecsHelper::CalculateSpecs(3, ESpecType::Damage, EActorType::Champion),
                                       SpecsHelper::GetAdditionalSpecs(3, ESpecType::Damage, EActorType::Champion)));
    // Buying in one row has to refresh the others too, since they draw on the same points. No tab
    // change is needed here, unlike after gaining experience.
    for (const char* row : kRows) EXPECT_FALSE(Row(panel, row)->Button()->Interactable()) << row << ": spent";
}

TEST_F(UpgradePanels, BattlerRowsAreBoughtWithCoins) {
    const std::string panel = "LobbyScreen/ArmyUpgrades";
    Tap("LobbyScreen/Tabs/Army");
    EXPECT_FALSE(Row(panel, "Armor")->Button()->Interactable());
    EXPECT_EQ(TextAt(panel + "/Info/Armor/Upgrade/Price"), "150");
    // 200 coins cover one armour upgrade at 150 and leave 50, too few for a second. The later
    // checks depend on the player starting with none.
    CurrencyTypeExtensions::Add(ECurrencyType::Soft, 200);
    Tap("LobbyScreen/Next"); // the next kind shows the rows afresh
    EXPECT_TRUE(Row(panel, "Armor")->Button()->Interactable());
    // Next has moved the panel on to id 2, so the bonus below is looked up under that id.
    EXPECT_EQ(Row(panel, "Armor")->HeroID(), 2);

    Tap(panel + "/Info/Armor/Upgrade");
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft), 50);
    EXPECT_GT(SpecsHelper::GetAdditionalSpecs(2, ESpecType::Armor, EActorType::Battler), 0.0f);
    // Looks for the bonus marker instead of a full text, so the size of the bonus is free to
    // change.
    EXPECT_NE(TextAt(panel + "/Info/Armor/Value").find("(+"), std::string::npos);
    EXPECT_FALSE(Row(panel, "Armor")->Button()->Interactable()) << "50 coins left";
}

TEST_F(UpgradePanels, TheColourChoiceMovesTheTickAndIsSaved) {
    Tap("LobbyScreen/Tabs/Army");
    auto* colors = Find("LobbyScreen/ArmyUpgrades/Colors")->GetComponent<UI::ArmyColorController>();
    ASSERT_EQ(colors->ColorButtons().size(), GameParameters::Instance()->teamMaterials.size())
        << "one button per team colour";
    EXPECT_TRUE(colors->ColorButtons()[0]->IsChecked());
    int changed = 0;
    EventBus::PlayerMaterialChanged.Subscribe([&] { ++changed; });
    ASSERT_NE(LobbyController::Instance(), nullptr);
    // The Ref turns false once its object is destroyed, which lets the test see that the old model
    // went away. A raw pointer could not tell.
    Platform::Ref<Platform::GameObject> model(LobbyController::Instance()->HeroObject());
    ASSERT_TRUE(model);

    Tap("LobbyScreen/ArmyUpgrades/Colors/Color2");
    // Goes through each button, so a second tick left on the old colour fails as surely as a
    // missing tick on the new one.
    for (size_t i = 0; i < colors->ColorButtons().size(); ++i)
        EXPECT_EQ(colors->ColorButtons()[i]->IsChecked(), i == 2) << i;
    EXPECT_EQ(HeroesHelper::GetSelectedMaterialID(), 2);
    EXPECT_EQ(changed, 1);
    world.Frames(1);
    EXPECT_FALSE(model) << "the model was rebuilt in the new colour";
    ASSERT_NE(LobbyController::Instance()->HeroObject(), nullptr);
    EXPECT_EQ(LobbyController::Instance()->HeroObject()->Name(), "Swordsman");
    // Parses the stored preferences text instead of asking the live progress object, which shows
    // that the choice was written out and not merely held in memory.
    const auto saved = Progress::PlayerProgress::FromJson(Platform::Preferences::GetString("Progress"));
    EXPECT_EQ(saved->SelectedMaterialID(), 2);
}

TEST_F(UpgradePanels, TheChampionPopupCountsThePointsLeft) {
    // Experience comes before the popup opens, so its rows and counter start out with two points.
    HeroesHelper::AddExperience(3, 300);
    auto parameters = std::make_shared<UI::ChampionUpgradePopup::Parameters>();
    parameters->HeroID = 3;
    auto* popup = Ui()->ShowScreen<UI::ChampionUpgradePopup>(parameters);
    ASSERT_NE(popup, nullptr);
    // Thirty frames, half a second at 60 frames a second, give the popup time to finish appearing
    // before it is read and tapped.
    world.Frames(30);
    EXPECT_FALSE(Ui()->IsLobbyScreenActive());
    EXPECT_EQ(TextAt("ChampionUpgradePopup/Window/Name"), HeroesHelper::GetHero(3)->HeroName());
    EXPECT_EQ(TextAt("ChampionUpgradePopup/Window/Points"), "Left <color=#00AB5F>2</color> Points");
    Tap("ChampionUpgradePopup/Window/Info/Health/Upgrade");
    // The price of 2 uses up both points, and the counter must follow while the popup stays open.
    EXPECT_EQ(TextAt("ChampionUpgradePopup/Window/Points"), "Left <color=#00AB5F>0</color> Points");
    Tap("ChampionUpgradePopup/Window/Close");
    world.Frames(30);
    EXPECT_TRUE(Ui()->IsLobbyScreenActive());
}

TEST_F(UpgradePanels, TheArmyPopupShowsTheKindAndClosesOnApply) {
    auto parameters = std::make_shared<UI::ArmyUpgradePopup::Parameters>();
    parameters->BattlerID = 3;
    ASSERT_NE(Ui()->ShowScreen<UI::ArmyUpgradePopup>(parameters), nullptr);
    world.Frames(30);
    EXPECT_EQ(TextAt("ArmyUpgradePopup/Window/Name"), "Archer");
    // Champions and battlers both use id 3, so the actor type is what tells whose stats the row
    // shows and upgrades.
    EXPECT_EQ(Row("ArmyUpgradePopup/Window", "Damage")->ActorType(), EActorType::Battler);
    Tap("ArmyUpgradePopup/Window/Apply");
    world.Frames(30);
    EXPECT_EQ(Ui()->GetScreen<UI::ArmyUpgradePopup>(), nullptr);
}

} // namespace
