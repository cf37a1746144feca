/*
 * Checks a currency counter, an experience bar and the flight of coin icons inside the running
 * lobby. The fixture lets the world run until the lobby is shown and the loading screen is gone.
 * Tests then place widgets built from the JSON below under the lobby screen, change balances or
 * call the widgets directly, step some frames and read back texts, fill and icon counts. Balances
 * change through global currency functions, and the counter picks the change up by itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/GameObject.h"
#include "Platform/Localization.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
#include "Platform/UI/UITestDriver.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "TestWorld.h"
#include "UI/CurrencyAnimator.h"
#include "UI/CurrencyIndicator.h"
#include "UI/ExperienceBar.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

using namespace Vorad;
using Vorad::Progress::CurrencyTypeExtensions;
using Vorad::Progress::ECurrencyType;

namespace {

const nlohmann::json kCounter = nlohmann::json::parse(R"({
  "name": "Coins", "layer": 5,
  "components": [{"$type": "UIRect", "anchors": "topLeft", "sizeDelta": [300, 90]},
                 {"$type": "CurrencyIndicator", "currencyType": "Soft", "icon": "Icon", "currencyText": "Value"}],
  "children": [
    {"name": "Icon", "layer": 5, "components": [{"$type": "UIRect", "sizeDelta": [80, 80]},
                                                {"$type": "Image", "sprite": "coin"}]},
    {"name": "Value", "layer": 5, "components": [{"$type": "UIRect", "sizeDelta": [200, 80]}, {"$type": "Text"}]}]
})");

// In spite of its name, levelTextFormat shapes the experience value, as in 30 of 120; the level
// number is written bare.
const nlohmann::json kBar = nlohmann::json::parse(R"({
  "name": "Experience", "layer": 5,
  "components": [{"$type": "UIRect", "sizeDelta": [600, 40]},
                 {"$type": "ExperienceBar", "mainSlider": "Fill", "experienceValueText": "Value",
                  "levelBackground": "Level", "levelText": "Level/Number", "levelTextFormat": "{0} of {1}",
                  "speedUpdateSlider": 0.3}],
  "children": [
    {"name": "Fill", "layer": 5, "components": [{"$type": "UIRect"}, {"$type": "Image", "type": "Filled"}]},
    {"name": "Value", "layer": 5, "components": [{"$type": "UIRect"}, {"$type": "Text"}]},
    {"name": "Level", "layer": 5, "children": [
      {"name": "Number", "layer": 5, "components": [{"$type": "UIRect"}, {"$type": "Text"}]}]}]
})");

// The shipped base scene up to the lobby, with a counter under the lobby screen.
class Displays : public ::testing::Test {
protected:
    Displays() {
        world.RunUntil([&] {
            auto* lobby = Ui()->GetScreen<UI::LobbyScreen>();
            return lobby && lobby->IsShown() && !Ui()->GetScreen<UI::LoadingScreen>();
        });
    }
    static UI::UIController* Ui() { return UI::UIController::Instance(); }
    // Copies the JSON into a fresh template and instantiates it under the lobby screen, which must
    // therefore exist already.
    Platform::GameObject* Make(const nlohmann::json& json) {
        Platform::Template tpl("Test", std::make_shared<nlohmann::json>(json));
        return Platform::Instantiate(tpl, Ui()->GetScreen<UI::LobbyScreen>()->transform());
    }
    // The path must lead from the root to an object with a Text, since each step is dereferenced
    // straight away.
    static std::string TextOf(Platform::GameObject* root, const char* path) {
        return root->transform()->Find(path)->gameObject()->GetComponent<Platform::UI::Text>()->GetText();
    }
    TestWorld world;
};

TEST_F(Displays, ACounterCountsToEachNewAmountFromTheLastTarget) {
    CurrencyTypeExtensions::Add(ECurrencyType::Soft, 1500);
    auto* counter = Make(kCounter);
    world.Frames(1);
    // The money was there before the counter, so the first text shows it without counting up: 1500
    // / 1000 gives 1.5, followed by a smaller K.
    EXPECT_EQ(TextOf(counter, "Value"), "1.5<size=85%>K</size>");

    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 50); // the other currency: untouched
    EXPECT_EQ(counter->GetComponent<UI::CurrencyIndicator>()->PreviousAmount(), 1500);
    CurrencyTypeExtensions::Add(ECurrencyType::Soft, 500);
    world.Frames(3);
    // Within the count: a second change starts from 2000, the first target.
    CurrencyTypeExtensions::Spend(ECurrencyType::Soft, 1000);
    // This amount is the target and not the number on display: 1500 + 500 = 2000, less 1000 spent,
    // gives 1000 at once while the text is still counting.
    EXPECT_EQ(counter->GetComponent<UI::CurrencyIndicator>()->PreviousAmount(), 1000);
    world.Frames(1);
    const std::string during = TextOf(counter, "Value");
    // One frame on, the count has dropped below 2000 and reads 1 and a fraction. The finished text
    // has no dot, so the prefix also shows that the count is not over yet.
    EXPECT_EQ(during.substr(0, 2), "1.") << during << ": counting down from 2K";
    world.Frames(20);
    EXPECT_EQ(TextOf(counter, "Value"), "1<size=85%>K</size>");
}

TEST_F(Displays, TheExperienceBarFillsAndShowsMaxAtTheTop) {
    // The text at the top level is looked up by its key, so the strings are loaded first.
    Platform::Localization::Load();
    auto* bar = Make(kBar);
    auto* experience = bar->GetComponent<UI::ExperienceBar>();
    experience->SetExperience(30, 120, 4, false, false);
    EXPECT_FLOAT_EQ(experience->Progress(), 0.25f);
    EXPECT_EQ(TextOf(bar, "Value"), "30 of 120");
    EXPECT_EQ(TextOf(bar, "Level/Number"), "4");

    experience->SetExperience(60, 120, 4, true, true);
    world.Frames(5);
    // The fill travels from 30 / 120 = 0.25 to 60 / 120 = 0.5, and after 5 frames it must be
    // strictly between them, which a jump would fail.
    EXPECT_GT(experience->Progress(), 0.25f);
    EXPECT_LT(experience->Progress(), 0.5f);
    world.Frames(30);
    EXPECT_FLOAT_EQ(experience->Progress(), 0.5f);
    EXPECT_EQ(bar->transform()->Find("Level")->LocalScale(), glm::vec3(1)) << "the pulse went there and back";

    // This shorter form takes a level and no amounts: the bar is full and the value gives way to
    // the localized max text.
    experience->SetExperience(12, false);
    EXPECT_FLOAT_EQ(experience->Progress(), 1.0f);
    EXPECT_EQ(TextOf(bar, "Value"), Platform::Localization::Get("max"));
    EXPECT_EQ(TextOf(bar, "Level/Number"), "12");
}

TEST_F(Displays, AFlyInThrowsSevenIconsIntoTheCounter) {
    auto* animator = UI::CurrencyAnimator::Instance();
    ASSERT_NE(animator, nullptr);
    // The lobby's own coin counter out of the way: this test brings its own.
    if (auto* lobbyCoins = Platform::UI::UITestDriver::Find("LobbyScreen/Coins")) lobbyCoins->SetActive(false);
    animator->Animate(ECurrencyType::Soft, {270, 480}, true);
    // Finds the flying icons by object name among the images anywhere under the UI root.
    auto count = [&] {
        std::vector<Platform::UI::Image*> images;
        Ui()->gameObject()->GetComponentsInChildren(images, false);
        int n = 0;
        for (auto* i : images) n += i->gameObject()->Name() == "CurrencyImage";
        return n;
    };
    EXPECT_EQ(count(), 0) << "no counter for the currency: nothing";
    auto* counter = Make(kCounter);
    world.Frames(2);
    animator->Animate(ECurrencyType::Soft, {270, 480}, true);
    // No frame has run since the call, so the icons exist at once, including those that start
    // later.
    EXPECT_EQ(count(), 7);
    // The last icon starts 6 x 0.065 s after the first and flies 0.95 s.
    world.Frames(60);
    // At 60 frames a second, 1 s has passed, while the last icon lands at 0.39 + 0.95 = 1.34 s.
    // The next 30 frames bring the time to 1.5 s, when the icons must be gone.
    EXPECT_GT(count(), 0);
    world.Frames(30);
    EXPECT_EQ(count(), 0);
    (void)counter;
}

} // namespace
