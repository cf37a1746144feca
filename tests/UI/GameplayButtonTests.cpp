/*
 * Checks a skill button through the shipped battle screen: how it answers wave events, how a slot
 * spawns it, how its pulse moves and what being interactable shows. The fixture clears the lobby,
 * shows the battle screen and registers one button in Slot1, whose callback counts clicks. Each
 * test drives that button through events, direct calls or a simulated finger and then reads the
 * widget tree. A failed registration leaves the button null, so the tests assert on it before they
 * use it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EventBus.h"
#include "Global.h"
#include "LobbyQueue.h"
#include "Platform/AssetPath.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITestDriver.h"
#include "TestWorld.h"
#include "UI/ButtonUI.h"
#include "UI/GameplayButton.h"
#include "UI/GameplayButtonSlot.h"
#include "UI/GameplayButtonsController.h"
#include "UI/GameplayScreen.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

using namespace Vorad;
using UI::EGameplayButtonSlot;
using UI::GameplayButton;
using UI::GameplayButtonsController;
using UI::GameplayScreen;

namespace {

const Platform::AssetPath kButton{"Widgets/GameplayButton"};

// The shipped battle screen with one button in its skill row.
class GameplayButtonTest : public ::testing::Test {
protected:
    GameplayButtonTest() {
        // The start-up's lobby steps aside first, as it does before a round.
        auto* ui = Global::UIController();
        SettleLobbyQueue(world);
        if (auto* lobby = ui->GetScreen<UI::LobbyScreen>()) ui->DestroyScreen(lobby);
        screen = ui->ShowScreen<GameplayScreen>();
        row = screen ? screen->GameplayButtonsController() : nullptr;
        // The callback captures this and counts in clicks, so the fixture has to outlive the
        // button's use. A missing screen or row gives null here instead of a crash in the
        // constructor, and the tests then stop at their own assert.
        button = row ? row->RegisterButton(kButton, EGameplayButtonSlot::Slot1, [this] { ++clicks; }) : nullptr;
        // Past the screen's fade-in, so touches reach it.
        world.Frames(30);
    }

    // Turns seconds into frames at 60 per second, with the added half rounding to the nearest
    // whole frame: 0.59 s gives 35.9, cut to 35.
    void Seconds(float seconds) { world.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    Platform::UI::Image* Ring() const {
        return button->transform()->Find("Root/Button/Ring")->gameObject()->GetComponent<Platform::UI::Image>();
    }
    // Taps the button and tells how many clicks that made.
    int ClicksFromTap() {
        const int before = clicks;
        Platform::UI::UITestDriver finger;
        EXPECT_TRUE(finger.Tap(button->gameObject())) << finger.LastError();
        return clicks - before;
    }

    TestWorld world;
    GameplayScreen* screen = nullptr;
    GameplayButtonsController* row = nullptr;
    GameplayButton* button = nullptr;
    int clicks = 0;
};

TEST_F(GameplayButtonTest, AFinishedWaveStopsClicksUntilTheNextIsReady) {
    ASSERT_NE(button, nullptr);
    EventBus::WaveReady.Raise(1);
    EXPECT_EQ(ClicksFromTap(), 1);
    EventBus::WaveCompleted.Raise(1);
    // The tap itself still has to succeed here; only the callback must stay silent.
    EXPECT_EQ(ClicksFromTap(), 0);
    EventBus::WaveReady.Raise(2);
    EXPECT_EQ(ClicksFromTap(), 1);
}

TEST_F(GameplayButtonTest, RegisteringPlacesOneCopyInTheNamedSlotOrNothing) {
    ASSERT_NE(button, nullptr);
    UI::GameplayButtonSlot* slot = row->Slots().at(0).Get();
    EXPECT_EQ(slot->SpawnedButton(), button);
    EXPECT_EQ(button->transform()->Parent(), slot->transform());

    // A row without that slot, and a template that is not a skill button.
    Platform::GameObject* bare = Platform::GameObject::Create("BareRow");
    auto* empty = bare->AddComponent<GameplayButtonsController>();
    EXPECT_EQ(empty->RegisterButton(kButton, EGameplayButtonSlot::Slot1, [] {}), nullptr);
    // Counted before the two failing spawns, so the check below also catches a copy that was
    // created and then left behind under the slot.
    const int children = slot->transform()->ChildCount();
    EXPECT_EQ(slot->SpawnButton(Platform::AssetPath{"Widgets/PerkButton"}, [] {}), nullptr);
    EXPECT_EQ(slot->SpawnButton(Platform::AssetPath{}, [] {}), nullptr);
    EXPECT_EQ(slot->transform()->ChildCount(), children);
    EXPECT_EQ(slot->SpawnedButton(), button);
}

TEST_F(GameplayButtonTest, APulseGoesThereAndBackEvenWhenRestarted) {
    ASSERT_NE(button, nullptr);
    Platform::Transform* pivot = button->transform()->Find("Root");
    const glm::vec3 rest = pivot->LocalScale();
    button->AnimateScaleUp();
    Seconds(GameplayButton::ScaleUpHalfDuration);
    EXPECT_NEAR(pivot->LocalScale().x, rest.x + GameplayButton::ScaleUpAmount, 0.02f);

    // Restarted at its peak: it must not grow from the peak.
    button->AnimateScaleUp();
    // A restart that took the current scale as its base would end near rest plus twice
    // ScaleUpAmount; the expected peak is still rest plus one.
    Seconds(GameplayButton::ScaleUpHalfDuration);
    EXPECT_NEAR(pivot->LocalScale().x, rest.x + GameplayButton::ScaleUpAmount, 0.02f);
    // The extra 0.1 s carries the pulse past its end, where the scale has to be back at rest
    // almost exactly, hence the much tighter tolerance.
    Seconds(GameplayButton::ScaleUpHalfDuration + 0.1f);
    EXPECT_NEAR(pivot->LocalScale().x, rest.x, 1e-4f);
}

TEST_F(GameplayButtonTest, InteractableShowsTheRingAndGlowAndLiftsTheGreyOut) {
    ASSERT_NE(button, nullptr);
    Platform::GameObject* glow = button->transform()->Find("Root/Glow")->gameObject();
    auto* face = button->transform()->Find("Root/Button")->gameObject()->GetComponent<Platform::UI::Image>();
    // False comes first, so the pass with true has to bring the ring and glow back and undo the
    // grey-out.
    for (bool value : {false, true}) {
        SCOPED_TRACE(value);
        button->SetInteractable(value);
        EXPECT_EQ(button->Interactable(), value);
        EXPECT_EQ(Ring()->gameObject()->ActiveSelf(), value);
        EXPECT_EQ(glow->ActiveSelf(), value);
        EXPECT_EQ(face->IsGreyedOut(), !value);
    }
    button->SetValue(7);
    EXPECT_EQ(
        button->transform()->Find("Root/Button/Value")->gameObject()->GetComponent<Platform::UI::Text>()->GetText(),
        "7");
}

} // namespace
