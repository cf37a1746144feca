/*
 * Shows the rewards screen over a settled lobby with three rewards, reads the tiles it builds,
 * then closes it with a tap on its button. Showing is display only: the coin balance must stay at
 * zero.
 */
#include <gtest/gtest.h>

#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITestDriver.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "TestWorld.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/RewardsScreen.h"
#include "UI/UIController.h"

using namespace Vorad;

namespace {

TEST(RewardsScreenShow, OneTilePerRewardAndTheButtonCloses) {
    TestWorld world;
    auto* ui = UI::UIController::Instance();
    // The lobby counts as ready only once the loading screen is gone, as that would otherwise lie
    // over it.
    ASSERT_TRUE(world.RunUntil([&] {
        auto* lobby = ui->GetScreen<UI::LobbyScreen>();
        return lobby && lobby->IsShown() && !ui->GetScreen<UI::LoadingScreen>();
    }));
    auto parameters = std::make_shared<UI::RewardsScreen::Parameters>();
    Rewards::Reward coins, experience, pass;
    coins.Type = Rewards::ERewardType::Currency;
    coins.Amount = 1250;
    experience.Type = Rewards::ERewardType::HeroExperience;
    experience.Amount = 30;
    pass.Type = Rewards::ERewardType::BattlePassExperience; // no tile for it
    parameters->Rewards = {coins, experience, pass};
    auto* screen = ui->ShowScreen<UI::RewardsScreen>(parameters);
    ASSERT_NE(screen, nullptr);
    world.Frames(30);
    auto* container = screen->RewardContainer();
    // Three rewards give two tiles, in the order of the list; the skipped type leaves no gap. The
    // first reads 1250 / 1000 = 1.25 with a K.
    ASSERT_EQ(container->ChildCount(), 2);
    auto text = [&](int i) {
        return container->GetChild(i)->Find("Value")->gameObject()->GetComponent<Platform::UI::Text>()->GetText();
    };
    EXPECT_EQ(text(0), "1.25<size=85%>K</size>");
    EXPECT_EQ(text(1), "30");
    EXPECT_EQ(Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft), 0) << "showing grants nothing";

    // The tap leads to the screen being destroyed, so the Ref is what can still be asked
    // afterwards.
    Platform::Ref<UI::RewardsScreen> ref(screen);
    Platform::UI::UITestDriver finger;
    ASSERT_TRUE(finger.Tap(screen->transform()->Find("Apply")->gameObject())) << finger.LastError();
    world.Frames(30);
    EXPECT_FALSE(ref) << "the apply button hid and removed it";
}

} // namespace
