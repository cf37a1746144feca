/*
 * Drives buttons and their companions on a bare canvas with one simulated finger. It checks the
 * order of press, release and click events, hold to repeat, objects that follow a button's state,
 * press scaling, click sound with haptics, and pop-ups closed by buttons. Targets are created
 * inactive: a test first wires the companions, then activates the object, which runs their
 * creation step, and only then touches it. Buttons made through the fixture write their events to
 * one shared log, which the tests compare whole or count by entry.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AudioManager.h"
#include "GamePause.h"
#include "GeneralParameters.h"
#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Haptics.h"
#include "Platform/Input.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIRect.h"
#include "Platform/UI/UITestDriver.h"
#include "TestWorld.h"
#include "UI/AnimatedButton.h"
#include "UI/AnimatedButtonScaleOverride.h"
#include "UI/ButtonUI.h"
#include "UI/ButtonUIClickSoundOverride.h"
#include "UI/ButtonUIHoldable.h"
#include "UI/ButtonUIMultiStateSwitcher.h"
#include "UI/ButtonUIStateSwitcher.h"
#include "UI/Checkbox.h"
#include "UI/PointerDownEventInterceptor.h"
#include "UI/PopupBase.h"
#include "UpdateSystem.h"

using namespace Platform;
using namespace Vorad;
using namespace Vorad::UI;
using Platform::UI::Canvas;
using Platform::UI::EventSystem;
using Platform::UI::Image;
using Platform::UI::UIRect;
using Platform::UI::UITestDriver;

namespace {

// A point off the default target, which spans 390 to 690 across and 900 to 1020 in height around
// (540, 960). A finger moved here has left the button.
constexpr glm::vec2 Nowhere{100, 100};

class ButtonsTest : public ::testing::Test {
protected:
    ButtonsTest() {
        Input::SetScreenSize(1080, 1920);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A tappable rectangle centred at a canvas point; left inactive so that
    // companions can be wired before their creation step runs.
    GameObject* Target(const std::string& name, glm::vec2 center = {540, 960}, GameObject* parent = nullptr) {
        const glm::vec2 size{300, 120};
        GameObject* o = GameObject::Create(name, (parent ? parent : canvas)->transform());
        o->SetActive(false);
        UIRect* r = o->AddComponent<UIRect>();
        // With both anchors in the zero corner, the position is measured from that corner of the
        // parent and not from its middle, so the centre can be given in plain canvas coordinates.
        // Under another parent it counts from that parent's corner.
        r->SetAnchors({0, 0}, {0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(center);
        o->AddComponent<Image>();
        return o;
    }

    // Adds a button of type B, which must derive from ButtonUI, to a new target and logs its
    // events. The object is still inactive on return, so the caller must activate it before
    // touching it.
    template <class B = ButtonUI>
    B* Button(const std::string& name, glm::vec2 center = {540, 960}, GameObject* parent = nullptr) {
        GameObject* o = Target(name, center, parent);
        B* b = o->AddComponent<B>();
        Record(b);
        return b;
    }

    // Appends one word per event, so the log shows the order across the three events. Entries do
    // not say which button raised them, so a test with several buttons cannot tell them apart
    // here.
    void Record(ButtonUI* b) {
        b->Clicked.Subscribe([this] { log.push_back("click"); });
        b->Pressed.Subscribe([this] { log.push_back("down"); });
        b->Unpressed.Subscribe([this] { log.push_back("up"); });
    }

    // The comparison yields 0 or 1, so the sum is the number of matching entries.
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }

    std::vector<std::string> log; // before the world, whose teardown may still report
    TestWorld world{false};
    GameObject* canvas = nullptr;
    UITestDriver finger{1};
};

using Buttons = ButtonsTest;

TEST_F(Buttons, ATapPressesClicksAndLetsGoTwice) {
    ButtonUI* b = Button("Play");
    b->gameObject()->SetActive(true);
    ASSERT_TRUE(finger.Tap(b->gameObject())) << finger.LastError();
    // Letting go raises Unpressed twice, once before the click and once after it, so its
    // subscribers have to cope with a repeat.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click", "up"}));
    EXPECT_FALSE(b->IsPressed());
    EXPECT_FALSE(b->IsReadyToClick());
}

TEST_F(Buttons, SlidingOffLetsGoWithoutAClickEvenWhenReleasedBackOnTheButton) {
    ButtonUI* b = Button("Play");
    b->gameObject()->SetActive(true);
    const glm::vec2 center = UITestDriver::CenterOf(b->gameObject());
    finger.PressAt(center);
    EXPECT_TRUE(b->IsPressed());
    finger.MoveTo(Nowhere);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(b->IsPressed());
    // Sliding off has already ended this press. Coming back with the finger still down must not
    // arm the button again, so the release here gives no click.
    finger.MoveTo(center);
    finger.Release();
    EXPECT_EQ(Count("click"), 0);
}

TEST_F(Buttons, ANonInteractableButtonIgnoresTouches) {
    ButtonUI* b = Button("Play");
    b->gameObject()->SetActive(true);
    b->SetInteractable(false);
    // The result of the tap is not checked. What counts is that no event reached the log and that
    // the pointer was not taken as entered.
    finger.Tap(b->gameObject());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(b->IsPointerEntered());
}

TEST_F(Buttons, EveryInteractableAssignmentRaisesStateChanged) {
    ButtonUI* b = Button("Play");
    b->gameObject()->SetActive(true);
    std::vector<bool> states;
    b->StateChanged.Subscribe([&](bool v) { states.push_back(v); });
    b->SetInteractable(true);
    b->SetInteractable(true);
    b->SetInteractable(false);
    b->SetInteractable(false);
    // The event is raised per assignment and not per change: true set twice is reported twice,
    // even though the second call alters nothing.
    EXPECT_EQ(states, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(log.empty()) << "an idle button has nothing to let go";
}

TEST_F(Buttons, MakingAHeldButtonNonInteractableLetsGoWithoutAClick) {
    ButtonUI* b = Button("Play");
    b->gameObject()->SetActive(true);
    finger.PressAt(UITestDriver::CenterOf(b->gameObject()));
    // Losing interactability ends the press at once, so the up event is logged by this call and
    // not by the later release.
    b->SetInteractable(false);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(b->IsPressed());
    finger.Release();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"})) << "the release finds nothing held";
}

TEST_F(Buttons, PerformClickClicksLikeATap) {
    ButtonUI* b = Button("Play");
    b->gameObject()->SetActive(true);
    b->PerformClick();
    // Only the click is logged; unlike a finger's tap, the call raises no press or release around
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST_F(Buttons, PointerDownInterceptorReportsEachTouch) {
    auto* interceptor = Target("Shield")->AddComponent<PointerDownEventInterceptor>();
    interceptor->gameObject()->SetActive(true);
    int downs = 0;
    interceptor->OnDown.Subscribe([&] { ++downs; });
    finger.Tap(interceptor->gameObject());
    finger.PressAt(UITestDriver::CenterOf(interceptor->gameObject()));
    finger.MoveTo(Nowhere);
    finger.Release();
    // The full tap counts one and the press that slides off counts one, because the interceptor
    // reports the touch landing, however it ends.
    EXPECT_EQ(downs, 2);
}

// ---- Hold to repeat -------------------------------------------------------------

// Delays of 0.3, 0.2 then every 0.1 s: repeats at 0.3, 0.5, 0.6, 0.7 s.
enum class HoldEnd { Release, SlideOff, LoseInteractable };
// One way of holding and letting go. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores. The last field is the extra click raised by
// letting go: 1 if no repeat has fired yet, 0 after one has.
struct HoldCase {
    const char* name;
    int holdFrames; // at 60 frames a second
    HoldEnd end;
    int clicksWhileHeld;
    int clicksAtEnd;
};
// GoogleTest finds this overload through the argument's type and prints the case's name in place
// of its raw bytes.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class ButtonsHoldable : public ButtonsTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ButtonsHoldable, ClicksAtItsDelaysOrOnceWhenLetGoEarly) {
    const HoldCase& c = GetParam();
    ButtonUI* b = Button("Plus");
    auto* hold = b->gameObject()->AddComponent<ButtonUIHoldable>();
    hold->SetButton(b);
    hold->SetDelays(0.3f, 0.2f, 0.1f);
    b->gameObject()->SetActive(true);
    // The companion has put the button into its holdable state by now. The early slide-off and
    // lock cases depend on it, since a plain button gives no click when it is left or locked while
    // held.
    ASSERT_TRUE(b->IsHoldableState());

    finger.PressAt(UITestDriver::CenterOf(b->gameObject()));
    UITestDriver::Frames(c.holdFrames);
    EXPECT_EQ(Count("click"), c.clicksWhileHeld);
    switch (c.end) {
    case HoldEnd::Release:
        finger.Release();
        break;
    case HoldEnd::SlideOff:
        finger.MoveTo(Nowhere);
        break;
    case HoldEnd::LoseInteractable:
        b->SetInteractable(false);
        break;
    }
    EXPECT_EQ(Count("click"), c.clicksWhileHeld + c.clicksAtEnd);
    // One more second is ten intervals of 0.1 s, enough to expose a repeat that went on running.
    UITestDriver::Frames(60);
    // After a slide-off or a lock the finger is still down. Lifting it now must not add a click
    // either, which the last count confirms.
    if (finger.IsPressed()) finger.Release();
    EXPECT_EQ(Count("click"), c.clicksWhileHeld + c.clicksAtEnd) << "nothing repeats once let go";
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonsHoldable,
                         ::testing::Values(HoldCase{"ShortTap", 0, HoldEnd::Release, 0, 1},
                                           HoldCase{"PastThreeRepeats", 45, HoldEnd::Release, 4, 0},
                                           HoldCase{"SlideOffBeforeFirstRepeat", 10, HoldEnd::SlideOff, 0, 1},
                                           HoldCase{"SlideOffAfterRepeats", 32, HoldEnd::SlideOff, 2, 0},
                                           HoldCase{"LockedBeforeFirstRepeat", 10, HoldEnd::LoseInteractable, 0, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Buttons, HoldableRefusesBrokenDelays) {
    auto* hold = Target("Plus")->AddComponent<ButtonUIHoldable>();
    hold->SetDelays(0.3f, 0.2f, 0.1f);
    // A negative delay, and a zero interval in the next call, must be refused and leave the values
    // of the first call standing.
    hold->SetDelays(-1.0f, 0.2f, 0.1f);
    hold->SetDelays(0.3f, 0.2f, 0.0f);
    EXPECT_EQ(hold->FirstDelay(), 0.3f);
    EXPECT_EQ(hold->Interval(), 0.1f);
    hold->gameObject()->SetActive(true); // no button: a warning, no crash
}

// ---- Companions -----------------------------------------------------------------

TEST_F(Buttons, StateSwitchersFollowInteractable) {
    ButtonUI* b = Button("Upgrade");
    GameObject* on = GameObject::Create("On", b->transform());
    GameObject* off = GameObject::Create("Off", b->transform());
    GameObject* onToo = GameObject::Create("OnToo", b->transform());
    GameObject* offToo = GameObject::Create("OffToo", b->transform());
    b->gameObject()->AddComponent<ButtonUIStateSwitcher>()->SetTargets(b, on, off);
    // This switcher takes a list per state. The null in the second list must be passed over while
    // the entry beside it still follows the button.
    b->gameObject()->AddComponent<ButtonUIMultiStateSwitcher>()->SetTargets(b, {Ref<GameObject>(onToo)},
                                                                            {Ref<GameObject>(offToo), nullptr});
    b->SetInteractable(false); // before creation: applied when the switchers are created
    b->gameObject()->SetActive(true);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_FALSE(onToo->ActiveSelf());
    EXPECT_TRUE(offToo->ActiveSelf());
    b->SetInteractable(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_TRUE(onToo->ActiveSelf());
    EXPECT_FALSE(offToo->ActiveSelf());
}

TEST_F(Buttons, CheckboxSetValueIsSilentAndATapTogglesOnce) {
    ButtonUI* b = Button("Music");
    GameObject* checked = GameObject::Create("Checked", b->transform());
    GameObject* unchecked = GameObject::Create("Unchecked", b->transform());
    auto* box = b->gameObject()->AddComponent<Checkbox>();
    box->SetTargets(b, checked, unchecked);
    b->gameObject()->SetActive(true);
    EXPECT_FALSE(checked->ActiveSelf()) << "the checked mark starts hidden";
    EXPECT_TRUE(unchecked->ActiveSelf());

    std::vector<bool> values;
    box->ValueChanged.Subscribe([&](bool v) { values.push_back(v); });
    // Setting the value from code moves the marks but raises no ValueChanged, so a stored setting
    // can be loaded without being reported as a user's change.
    box->SetValue(true);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(checked->ActiveSelf());
    EXPECT_FALSE(unchecked->ActiveSelf());

    ASSERT_TRUE(finger.Tap(b->gameObject())) << finger.LastError();
    // The box stood at true, so the tap turns it to false. The single entry also shows that the
    // two Unpressed events of a tap do not toggle it back.
    EXPECT_EQ(values, (std::vector<bool>{false}));
    EXPECT_FALSE(box->Value());
    EXPECT_FALSE(checked->ActiveSelf());
    EXPECT_TRUE(unchecked->ActiveSelf());
}

TEST_F(Buttons, PressScaleAnimatesWhilePaused) {
    auto* b = Button<AnimatedButton>("Play");
    b->gameObject()->SetActive(true);
    // With game time stopped, only an animation that runs on unscaled time can reach the pressed
    // scale.
    GamePause::Pause();
    finger.PressAt(UITestDriver::CenterOf(b->gameObject()));
    UITestDriver::Frames(6); // 0.1 s of unscaled time, past the 0.05 s animation
    EXPECT_FLOAT_EQ(b->transform()->LocalScale().x, AnimatedButton::ScaleMultiplier);
    finger.Release();
    UITestDriver::Frames(6);
    EXPECT_FLOAT_EQ(b->transform()->LocalScale().x, 1.0f);
    // The pause is global, so it is lifted here for the tests that follow.
    GamePause::Unpause();
}

TEST_F(Buttons, ScaleOverrideReplacesThePressedScaleFromTheFirstFrame) {
    auto* b = Button<AnimatedButton>("Play");
    b->gameObject()->AddComponent<AnimatedButtonScaleOverride>()->SetTargets(b, 0.9f);
    b->gameObject()->SetActive(true);
    // Activation alone does not apply the override: the usual multiplier stands until the first
    // frame has run.
    EXPECT_FLOAT_EQ(b->ScaleMultiplierValue(), AnimatedButton::ScaleMultiplier);
    UITestDriver::Frames(1);
    EXPECT_FLOAT_EQ(b->ScaleMultiplierValue(), 0.9f);
    finger.PressAt(UITestDriver::CenterOf(b->gameObject()));
    UITestDriver::Frames(6);
    EXPECT_FLOAT_EQ(b->transform()->LocalScale().x, 0.9f);
}

// ---- Click sound and haptic -----------------------------------------------------

class ButtonsSound : public ButtonsTest {
protected:
    // Reads assets from the test data, collects vibrations in a list and installs general
    // parameters of its own, so the expected click sound and haptic are fixed here and do not hang
    // on the game's settings. One frame then runs before a test taps anything.
    ButtonsSound() {
        Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
        auto* services = GameObject::Create("Services");
        services->AddComponent<UpdateSystem>();
        audio = services->AddComponent<AudioManager>();
        Haptics::SetBackend([this](HapticPreset p) { vibrations.push_back(p); });
        auto general = std::make_shared<GeneralParameters>();
        general->clickButtonSound = SoundID::Create<SoundID>(4); // "Wobble", no haptic of its own
        general->buttonClickHapticPreset = HapticPreset::LightImpact;
        GeneralParameters::SetInstance(general);
        world.Frames(1);
    }
    // The parameters are shared by the whole process, so they are cleared for later tests.
    ~ButtonsSound() override { GeneralParameters::SetInstance(nullptr); }

    // A played sound shows up as a child of the audio manager that bears the sound's name, so
    // counting children by name tells which sound was played and how often.
    int Emitters(const std::string& name) const {
        int n = 0;
        for (int i = 0; i < audio->transform()->ChildCount(); ++i)
            n += audio->transform()->GetChild(i)->gameObject()->Name() == name;
        return n;
    }

    std::vector<HapticPreset> vibrations;
    AudioManager* audio = nullptr;
};

TEST_F(ButtonsSound, AButtonWithoutItsOwnSoundPlaysTheGeneralClick) {
    ButtonUI* b = Button("Play");
    b->gameObject()->SetActive(true);
    ASSERT_TRUE(finger.Tap(b->gameObject())) << finger.LastError();
    EXPECT_EQ(Emitters("Wobble"), 1);
    EXPECT_EQ(vibrations, (std::vector<HapticPreset>{HapticPreset::LightImpact}));
}

TEST_F(ButtonsSound, AnOverrideSoundReplacesTheGeneralOne) {
    ButtonUI* b = Button("Play");
    b->gameObject()->AddComponent<ButtonUIClickSoundOverride>()->SetTargets(b, SoundID::Create<SoundID>(1));
    b->gameObject()->SetActive(true);
    ASSERT_TRUE(finger.Tap(b->gameObject())) << finger.LastError();
    EXPECT_EQ(Emitters("Wobble"), 0);
    EXPECT_EQ(Emitters("Click"), 1);
    // The sound's own vibration, then the button's.
    EXPECT_EQ(vibrations, (std::vector<HapticPreset>{HapticPreset::MediumImpact, HapticPreset::LightImpact}));
}

// ---- Pop-ups --------------------------------------------------------------------

class CountingPopup : public PopupBase {
public:
    int hides = 0;
    // Counts the call before the real hide runs. The count would stay at 0 if a close button
    // bypassed the virtual method.
    void Hide() override {
        ++hides;
        PopupBase::Hide();
    }
};

class ButtonsPopup : public ButtonsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ButtonsPopup, EachCloseButtonHidesThePopupThroughItsOwnHide) {
    GameObject* root = GameObject::Create("Popup", canvas->transform());
    root->SetActive(false);
    root->AddComponent<UIRect>();
    auto* popup = root->AddComponent<CountingPopup>();
    std::vector<Ref<ButtonUI>> closers;
    // The two buttons are 120 high and 1100 apart, so a tap on one cannot land on the other.
    const glm::vec2 places[] = {{540, 1500}, {540, 400}};
    for (int i = 0; i < 2; ++i) {
        ButtonUI* b = Button("Close" + std::to_string(i), places[i], root);
        b->gameObject()->SetActive(true);
        closers.emplace_back(b);
    }
    // The list is handed over while the root is still inactive, so the pop-up already has it when
    // it is activated and shown.
    popup->SetCloseButtons(closers);
    root->SetActive(true);
    popup->Show(nullptr);
    popup->Show(nullptr); // showing again must not hide twice per click
    Ref<GameObject> alive(root);

    ASSERT_TRUE(finger.Tap(closers[static_cast<size_t>(GetParam())]->gameObject())) << finger.LastError();
    EXPECT_EQ(popup->hides, 1);
    EXPECT_TRUE(popup->IsHiding());
    UITestDriver::Frames(30); // past the 0.25 s hide
    EXPECT_FALSE(alive);
}

// The parameter is the index of the close button to tap, so both are tried on a fresh pop-up.
INSTANTIATE_TEST_SUITE_P(Closers, ButtonsPopup, ::testing::Values(0, 1));

} // namespace
