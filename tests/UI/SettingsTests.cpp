/*
 * Drives the settings and change-name pop-ups much as a player would, by tapping named objects and
 * playing time forward, then checks the effect in the widgets, in the player's record and in the
 * audio and haptics services. The fixture brings the game to its lobby before a test body runs,
 * and can start the engine again over the same data to show what was saved. Object paths tie the
 * tests to the layout, so renaming an object there breaks them. Screens get half a second of play
 * to open or close before a test relies on them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AudioManager.h"
#include "EventBus.h"
#include "FlowWorld.h"
#include "Platform/Browser.h"
#include "Platform/DeviceClock.h"
#include "Platform/GameObject.h"
#include "Platform/Haptics.h"
#include "Platform/UI/UITestDriver.h"
#include "Progress/PlayerProgress.h"
#include "UI/ButtonUI.h"
#include "UI/ChangeNamePopup.h"
#include "UI/Checkbox.h"
#include "UI/SettingsPopup.h"

#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
// InputField's accessors need the classes above complete.
#include "Platform/UI/InputField.h"

using namespace Vorad;
using Platform::UI::UITestDriver;

namespace {

// The shipped game in its lobby, with the settings pop-up a tap away.
class Settings : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, because ASSERT returns from the function and GoogleTest does not
    // allow that in a constructor. A failure here is recorded, but the test body still runs.
    Settings() { EXPECT_TRUE(flow.ReachLobby()); }

    // Shows the pop-up directly, so a test can choose the mode without going through the button
    // that leads to it. The result may be null, so callers that use it check it first.
    UI::SettingsPopup* Open(bool lobbyMode) {
        auto parameters = std::make_shared<UI::SettingsPopup::Parameters>();
        parameters->IsLobbyMode = lobbyMode;
        auto* popup = FlowWorld::Ui()->ShowScreen<UI::SettingsPopup>(parameters);
        flow.Seconds(0.5f);
        return popup;
    }
    // Null means either that no object has this path or that the object carries no Checkbox, so a
    // renamed object looks the same as a closed pop-up.
    static UI::Checkbox* Box(const char* name) {
        auto* o = UITestDriver::Find(std::string("SettingsPopup/Panel/") + name);
        return o ? o->GetComponent<UI::Checkbox>() : nullptr;
    }
    // Looks the instance up at each call instead of keeping a reference, since Restart() replaces
    // the engine and a kept one might refer to the earlier record.
    static Progress::PlayerProgress& Record() { return *Progress::PlayerProgress::Instance(); }
    // A second engine over the same data folder: the game started again.
    void Restart() {
        // A copy, because the next line destroys the engine these options are read from.
        const Platform::EngineOptions options = flow.world.engine->Options();
        // Assigning the new engine alone would build it while the old one still lived. The reset
        // ends the old one before another opens the same data.
        flow.world.engine.reset();
        flow.world.engine = std::make_unique<Platform::Engine>(options);
        flow.world.engine->Boot("Scenes/Base");
        EXPECT_TRUE(flow.ReachLobby());
    }

    FlowWorld flow;
    UITestDriver finger;
};

TEST_F(Settings, SwitchesShowTheStoredValuesAndStaySwitchedAfterARestart) {
    // The taps below flip whatever is stored, so the starting values are pinned first: sounds and
    // music on, vibration off.
    ASSERT_TRUE(Record().IsSoundsEnabled() && Record().IsMusicEnabled());
    ASSERT_FALSE(Record().IsVibrationEnabled());
    // The lobby's own button opens them in lobby mode.
    ASSERT_TRUE(finger.Tap("LobbyScreen/RightPanel/Settings")) << finger.LastError();
    flow.Seconds(0.5f);
    ASSERT_NE(FlowWorld::Ui()->GetScreen<UI::SettingsPopup>(), nullptr);
    EXPECT_TRUE(FlowWorld::Ui()->GetScreen<UI::SettingsPopup>()->IsLobbyMode());
    ASSERT_TRUE(Box("SoundsCheckbox") && Box("MusicCheckbox") && Box("VibrationCheckbox"));
    EXPECT_TRUE(Box("SoundsCheckbox")->Value());
    EXPECT_TRUE(Box("MusicCheckbox")->Value());
    EXPECT_FALSE(Box("VibrationCheckbox")->Value());

    // These taps leave all three switches opposite to their starting values, so a restart that
    // fell back to the defaults would fail the checks after it.
    ASSERT_TRUE(finger.Tap("SettingsPopup/Panel/SoundsCheckbox")) << finger.LastError();
    ASSERT_TRUE(finger.Tap("SettingsPopup/Panel/MusicCheckbox")) << finger.LastError();
    ASSERT_TRUE(finger.Tap("SettingsPopup/Panel/VibrationCheckbox")) << finger.LastError();
    EXPECT_FALSE(AudioManager::Instance()->IsSoundsEnabled());
    EXPECT_FALSE(AudioManager::Instance()->IsMusicEnabled());
    EXPECT_TRUE(Record().IsVibrationEnabled());
    EXPECT_TRUE(Platform::Haptics::IsEnabled());

    // The pop-up is still open and the test asks for no save, so the taps alone must be enough to
    // keep the values.
    Restart();
    EXPECT_FALSE(Record().IsSoundsEnabled());
    EXPECT_FALSE(Record().IsMusicEnabled());
    EXPECT_TRUE(Record().IsVibrationEnabled());
    EXPECT_FALSE(AudioManager::Instance()->IsMusicEnabled()) << "the audio manager reads the saved switch";
    EXPECT_TRUE(Platform::Haptics::IsEnabled()) << "start-up applies the saved vibration switch";
    ASSERT_NE(Open(true), nullptr);
    EXPECT_FALSE(Box("SoundsCheckbox")->Value());
    EXPECT_FALSE(Box("MusicCheckbox")->Value());
    EXPECT_TRUE(Box("VibrationCheckbox")->Value());

    // Vibration off is saved at once too, and stays off.
    ASSERT_TRUE(finger.Tap("SettingsPopup/Panel/VibrationCheckbox"));
    EXPECT_FALSE(Platform::Haptics::IsEnabled());
    Restart();
    EXPECT_FALSE(Record().IsVibrationEnabled());
    EXPECT_FALSE(Platform::Haptics::IsEnabled());
}

TEST_F(Settings, OutsideTheLobbyTheLobbyPartsStayHiddenAndTheSwitchesStillWork) {
    UI::SettingsPopup* popup = Open(false);
    ASSERT_NE(popup, nullptr);
    // Find has to return inactive objects too: its result is used here without a null check,
    // although the row is expected to be hidden.
    EXPECT_FALSE(UITestDriver::Find("SettingsPopup/Panel/NameRow")->ActiveSelf());
    EXPECT_FALSE(UITestDriver::Find("SettingsPopup/Panel/PrivacyPolicy")->ActiveSelf());
    ASSERT_TRUE(finger.Tap("SettingsPopup/Panel/MusicCheckbox"));
    EXPECT_FALSE(Record().IsMusicEnabled());
    const auto* version = UITestDriver::Find("SettingsPopup/Panel/AppVersion")->GetComponent<Platform::UI::Text>();
    EXPECT_EQ(version->GetText(), "Version " + Platform::DeviceClock::ApplicationVersion());

    // In lobby mode they show, and the privacy policy opens the configured address.
    popup->Hide();
    flow.Seconds(0.5f);
    Open(true);
    EXPECT_TRUE(UITestDriver::Find("SettingsPopup/Panel/NameRow")->ActiveSelf());
    ASSERT_TRUE(finger.Tap("SettingsPopup/Panel/PrivacyPolicy")) << finger.LastError();
    EXPECT_EQ(Platform::Browser::LastRequestedURL(), "https://vorad.example.org/privacy");

    // Once hidden, nothing of it listens any more.
    popup = FlowWorld::Ui()->GetScreen<UI::SettingsPopup>();
    UI::Checkbox* music = Box("MusicCheckbox");
    // Tells whether the checkbox still exists after Hide(). No frame is played in between, so the
    // click below reaches a hidden object and not a destroyed one.
    const Platform::Ref<UI::Checkbox> musicRef(music);
    popup->Hide();
    ASSERT_TRUE(musicRef.IsAlive());
    musicRef->gameObject()->GetComponent<UI::ButtonUI>()->PerformClick();
    // Music has been off since the first tap in this test. A click that still got through would
    // switch it on, so false shows that nothing listened.
    EXPECT_FALSE(Record().IsMusicEnabled()) << "a hidden pop-up changes nothing";
}

TEST_F(Settings, ANameOfMoreThanTwelveUnitsTurnsRedAndCannotBeApplied) {
    Open(true);
    ASSERT_TRUE(finger.Tap("SettingsPopup/Panel/NameRow/ChangeName")) << finger.LastError();
    flow.Seconds(0.5f);
    auto* input = UITestDriver::Find("ChangeNamePopup/Panel/NameInput")->GetComponent<Platform::UI::InputField>();
    auto* apply = UITestDriver::Find("ChangeNamePopup/Panel/Apply")->GetComponent<UI::ButtonUI>();
    ASSERT_TRUE(input && apply);
    EXPECT_EQ(input->GetText(), "Player");
    EXPECT_EQ(input->CharacterLimit(), 0) << "typing past the limit must stay possible, to show red";

    const auto repeat = [](const std::string& piece, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += piece;
        return out;
    };
    const std::string accented = "\xC3\xA9";     // two bytes, one unit
    const std::string face = "\xF0\x9F\x98\x80"; // four bytes, two units
    // Lengths count as UTF-16 units, not bytes or visible characters: twelve accented letters are
    // 24 bytes but 12 units and fit, while seven faces are 14 units and do not.
    struct Case {
        const char* name;
        std::string text;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"twelve letters", "abcdefghijkl", true},
        {"a thirteenth letter", "abcdefghijklm", false},
        {"twelve accented letters in 24 bytes", repeat(accented, 12), true},
        {"six faces of two units each", repeat(face, 6), true},
        {"seven faces", repeat(face, 7), false},
        {"empty", "", true},
    };
    // No frame is played after SetText, so button and colour must follow at once. Fitting and
    // overlong texts are mixed, which also checks the way back from red (1, 0, 0) to white (1, 1,
    // 1).
    for (const Case& c : cases) {
        input->SetText(c.text);
        const Platform::Color color = input->TextComponent()->GetColor();
        EXPECT_EQ(apply->Interactable(), c.fits) << c.name;
        EXPECT_EQ(color.r, 1.0f) << c.name;
        EXPECT_EQ(color.g, c.fits ? 1.0f : 0.0f) << c.name;
        EXPECT_EQ(color.b, c.fits ? 1.0f : 0.0f) << c.name;
    }

    // Typed, a thirteenth character turns it red; deleting it turns it white again.
    input->SetText("");
    // The field is emptied first, so the twelve letters typed next land exactly on the limit.
    input->ActivateInputField();
    UITestDriver::Type("Hrothgarsson");
    EXPECT_TRUE(apply->Interactable());
    UITestDriver::Type("x");
    EXPECT_EQ(input->GetText(), "Hrothgarssonx");
    EXPECT_FALSE(apply->Interactable());
    // The tap's own result is left unchecked, since only the unchanged record matters here.
    finger.Tap("ChangeNamePopup/Panel/Apply");
    EXPECT_EQ(Record().PlayerName(), "Player") << "a disabled apply stores nothing";
    input->ActivateInputField(); // the tap ended the editing
    UITestDriver::PressKey(Platform::Key::Backspace);
    EXPECT_TRUE(apply->Interactable());
    EXPECT_EQ(input->TextComponent()->GetColor().b, 1.0f);

    // Applying saves the name and shows it in the settings still open below.
    ASSERT_TRUE(finger.Tap("ChangeNamePopup/Panel/Apply")) << finger.LastError();
    flow.Seconds(0.5f);
    EXPECT_EQ(Record().PlayerName(), "Hrothgarsson");
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::ChangeNamePopup>(), nullptr);
    EXPECT_EQ(
        UITestDriver::Find("SettingsPopup/Panel/NameRow/PlayerName")->GetComponent<Platform::UI::Text>()->GetText(),
        "Hrothgarsson");
    Restart();
    EXPECT_EQ(Record().PlayerName(), "Hrothgarsson");
}

// Opens the name pop-up without the settings below it, so applying must also work when there is no
// settings screen to update.
TEST_F(Settings, AnEmptyNameIsStored) {
    auto* popup = FlowWorld::Ui()->ShowScreen<UI::ChangeNamePopup>();
    flow.Seconds(0.5f);
    ASSERT_NE(popup, nullptr);
    UITestDriver::Find("ChangeNamePopup/Panel/NameInput")->GetComponent<Platform::UI::InputField>()->SetText("");
    ASSERT_TRUE(finger.Tap("ChangeNamePopup/Panel/Apply")) << finger.LastError();
    EXPECT_EQ(Record().PlayerName(), "");
}

TEST_F(Settings, InARoundThePauseOpensThemWithoutTheLobbyPartsAndTheRoundsEndClosesThem) {
    ASSERT_TRUE(flow.StartRoundFromTheLobby());
    ASSERT_TRUE(flow.Tap("GameplayScreen/SafeArea/Pause"));
    flow.Seconds(0.5f);
    ASSERT_TRUE(flow.Tap("PauseScreen/Settings"));
    flow.Seconds(0.5f);
    auto* popup = FlowWorld::Ui()->GetScreen<UI::SettingsPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsLobbyMode());
    EXPECT_FALSE(UITestDriver::Find("SettingsPopup/Panel/NameRow")->ActiveSelf());
    ASSERT_TRUE(flow.Tap("SettingsPopup/Panel/Close"));
    flow.Seconds(0.5f);
    ASSERT_TRUE(flow.Tap("PauseScreen/Continue"));
    flow.Seconds(0.5f);

    // Left open on purpose while the round is won. The result screen checked at the end shows that
    // the round really finished, so the missing pop-up was closed by that and not by a tap.
    Open(false);
    ASSERT_TRUE(flow.WinRound());
    flow.Seconds(0.5f);
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::SettingsPopup>(), nullptr) << "game over closes the settings";
    EXPECT_NE(FlowWorld::Result(), nullptr);
}

} // namespace
