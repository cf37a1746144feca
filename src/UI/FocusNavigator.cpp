/*
 * Moves a focus ring between the top screen's buttons with the arrows, gamepad or Tab, and presses
 * the focused one with Enter or Space. Each Update, ReadInput follows changes of the top screen,
 * ends a press whose key was let go, turns input into a Step, applies it and then confirms;
 * LateUpdate places the ring. A press is sent as a pointer touch at the button's centre, so it
 * takes the same path as a finger. Which buttons count is worked out afresh by raycast, not
 * stored.
 */
#include "UI/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Joystick.h"
#include "Platform/UI/UIRect.h"
#include "UI/ButtonUI.h"
#include "UI/PopupBase.h"
#include "UI/PopupEscapeCloser.h"
#include "UI/ScreenBase.h"
#include "UI/SubmitKeyButton.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(FocusNavigator);

using Platform::Input;
using Platform::Key;

namespace {
// How far the stick must lean to step, and how far back to step again.
constexpr float StickPush = 0.5f;
constexpr float StickRest = 0.3f;
// Centres closer than this in height read as one row.
constexpr float RowTolerance = 24.0f;
// The ring stands this far outside the button, in canvas units.
constexpr float RingMargin = 14.0f;

Platform::UI::UIRect* RectOf(const ButtonUI* button) { return button->GetComponent<Platform::UI::UIRect>(); }

glm::vec2 CentreOf(const ButtonUI* button) {
    Platform::UI::UIRect* rect = RectOf(button);
    return rect ? rect->CanvasBounds().Center() : glm::vec2(0.0f);
}

// A disabled handler does not count, so the search in IsReachable goes on past it to the parent.
bool HasPressHandler(const Platform::GameObject* object) {
    for (const auto& c : object->Components())
        if (dynamic_cast<Platform::UI::IPointerDownHandler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

bool IsPressHeld() { return Input::IsKeyHeld(Key::Enter) || Input::IsKeyHeld(Key::Space); }
} // namespace

void FocusNavigator::Serialize(Platform::FieldReader& r) { r.Optional("ring", ring); }

Platform::UI::UIRect* FocusNavigator::Ring() const { return ring.Get(); }

// The update loop may still be waking up beside it; from the first frame on it is there.
void FocusNavigator::Start() {
    if (Platform::UI::UIRect* r = ring.Get()) {
        if (auto* image = r->GetComponent<Platform::UI::Image>()) {
            // The designed colour is kept because PlaceRing rewrites the image's alpha on every
            // frame it shows.
            ringColor = image->GetColor();
            // The ring marks; it must never catch the touch meant for the button below.
            image->SetRaycastTarget(false);
        }
        r->gameObject()->SetActive(false);
    }
    // OnEnable skips registering while this is false, so the first registration happens here and
    // later ones in OnEnable.
    started = true;
    Register();
}

void FocusNavigator::OnEnable() {
    // The last navigator enabled becomes the one TakesConfirm asks; OnDisable clears the pointer
    // only if it still refers to this one.
    current = this;
    if (started) Register();
}

void FocusNavigator::Register() {
    if (registered) return;
    registered = true;
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update | UpdateLayer::LateUpdate);
}

void FocusNavigator::OnDisable() {
    // Ends a press still in progress as cancelled; otherwise the pointer would stay down with
    // nobody left to lift it.
    ReleasePress(true);
    ringShown = false;
    if (Platform::UI::UIRect* r = ring.Get()) r->gameObject()->SetActive(false);
    if (current == this) current = nullptr;
    // Only a registration is undone: a stray removal would cancel a later add.
    if (!registered) return;
    registered = false;
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update | UpdateLayer::LateUpdate);
}

void FocusNavigator::OnDestroy() {
    if (current == this) current = nullptr;
}

// True when Enter or Space belongs to the ring: it is shown on an active button of the top screen.
// The stored screen is compared with the present top one because it is only brought up to date in
// ReadInput.
bool FocusNavigator::TakesConfirm() {
    const FocusNavigator* n = current;
    if (!n || !n->ringShown) return false;
    const ButtonUI* b = n->focused.Get();
    return b && b->IsActiveAndEnabled() && n->screen.Get() == PopupEscapeCloser::TopScreen();
}

// Tests the button as a finger would: casts a ray at its centre and requires that the first active
// press handler from the hit object upwards is the button itself. A button covered by a panel or
// another button therefore fails, as does one whose canvas group blocks interaction.
bool FocusNavigator::IsReachable(ButtonUI* button) {
    Platform::UI::EventSystem* events = Platform::UI::EventSystem::Current();
    Platform::UI::UIRect* rect = button ? RectOf(button) : nullptr;
    Platform::UI::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!events || !canvas || !button->IsActiveAndEnabled()) return false;
    const glm::vec2 screenPoint = canvas->CanvasToScreen(rect->LocalToCanvas().Apply(rect->LocalRect().Center()));
    const Platform::UI::RaycastResult hit = events->Raycast(events->ScreenToEvent(screenPoint));
    if (!hit) return false;
    // The nearest press handler from the hit upwards is what a finger there would press.
    for (Platform::GameObject* o = hit.gameObject; o; o = o->Parent())
        if (HasPressHandler(o)) return o == button->gameObject() && Platform::UI::CanvasGroup::AllowsInteraction(o);
    return false;
}

// Refills and returns the same list on each call, so a reference kept from an earlier call sees
// the new contents. The list is empty when there is no top screen, or when it is hiding or does
// not take touches.
const std::vector<ButtonUI*>& FocusNavigator::Focusable() {
    candidates.clear();
    ScreenBase* top = PopupEscapeCloser::TopScreen();
    if (!top || top->IsHiding() || !top->TakesTouches()) return candidates;
    top->gameObject()->GetComponentsInChildren(candidates);
    std::erase_if(candidates, [](ButtonUI* b) { return !b->Interactable() || !IsReachable(b); });
    // Reading order: rows from the top, each left to right.
    std::sort(candidates.begin(), candidates.end(),
              [](const ButtonUI* a, const ButtonUI* b) { return CentreOf(a).y > CentreOf(b).y; });
    for (size_t row = 0; row < candidates.size();) {
        // Heights are measured from the row's first button, not from its neighbour. With tops at
        // 500, 480 and 470, the second is 20 lower and joins the row, while the third is 30 lower
        // and starts the next.
        const float y = CentreOf(candidates[row]).y;
        size_t end = row + 1;
        while (end < candidates.size() && y - CentreOf(candidates[end]).y < RowTolerance) ++end;
        std::sort(candidates.begin() + static_cast<std::ptrdiff_t>(row),
                  candidates.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const ButtonUI* a, const ButtonUI* b) { return CentreOf(a).x < CentreOf(b).x; });
        row = end;
    }
    return candidates;
}

ButtonUI* FocusNavigator::DefaultFocus() {
    const std::vector<ButtonUI*>& set = Focusable();
    if (set.empty()) return nullptr;
    // The screen's main action first, as Enter would take it without the ring.
    for (ButtonUI* b : set)
        if (auto* submit = b->GetComponent<SubmitKeyButton>(); submit && submit->IsActiveAndEnabled()) return b;
    // A pop-up does not open with its way out under the thumb.
    if (auto* popup = dynamic_cast<PopupBase*>(screen.Get())) {
        for (ButtonUI* b : set) {
            const auto& closers = popup->CloseButtons();
            if (std::none_of(closers.begin(), closers.end(), [b](const auto& c) { return c.Get() == b; })) return b;
        }
    }
    // Reached when no main action is found and either the screen is no pop-up or all its buttons
    // close it: the first in reading order.
    return set.front();
}

// Picks the button with the lowest score in a direction, which must be a unit vector with y
// pointing up. Returns null when nothing lies that way, and the focus then stays put.
ButtonUI* FocusNavigator::Nearest(ButtonUI* from, glm::vec2 direction) {
    const glm::vec2 origin = CentreOf(from);
    ButtonUI* best = nullptr;
    float bestScore = 0;
    for (ButtonUI* b : Focusable()) {
        if (b == from) continue;
        const glm::vec2 d = CentreOf(b) - origin;
        const float along = glm::dot(d, direction);
        // Drops buttons behind the origin or level with it; the 1 unit of slack absorbs tiny
        // differences in alignment.
        if (along <= 1.0f) continue;
        // Straight ahead beats a shorter way off to the side.
        const float aside = std::abs(d.x * direction.y - d.y * direction.x);
        // A button 100 straight ahead scores 100, while one 60 ahead and 40 to the side scores 140
        // and loses.
        const float score = along + 2.0f * aside;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

// When the screen has an active joystick that listens to the keyboard, the arrows steer it and
// must not move the focus too. The pad's direction keys still do.
bool FocusNavigator::ScreenHasSteering() const {
    const ScreenBase* top = screen.Get();
    auto* stick = top ? top->gameObject()->GetComponentInChildren<Platform::UI::Joystick>() : nullptr;
    return stick && stick->IsActiveAndEnabled() && stick->KeyboardInput();
}

// Turns this frame's input into at most one step. A new press steps at once; a direction held on
// steps again after RepeatDelay and then every RepeatInterval. Takes unscaled time, so a changed
// game speed does not alter the repeat.
FocusNavigator::Step FocusNavigator::DirectionStep(float unscaledDelta) {
    const glm::vec2 stick = Input::GamepadStick();
    const float lean = std::max(std::abs(stick.x), std::abs(stick.y));
    // The stick must come back below this before it counts as a new push. Between the two limits
    // nothing changes, so a stick trembling around 0.5 gives one step, not many.
    if (lean < StickRest) stickArmed = true;
    bool arrowsInUse = lean >= StickPush;
    for (Key arrow : {Key::Up, Key::Down, Key::Left, Key::Right})
        arrowsInUse = arrowsInUse || Input::IsKeyHeld(arrow) || Input::IsKeyPressedThisFrame(arrow);
    // Finding the screen's stick walks its objects: only asked while the arrows or the stick are in use.
    const bool arrowsNavigate = arrowsInUse && !ScreenHasSteering();
    auto pressed = [&](Key pad, Key arrow) {
        return Input::IsKeyPressedThisFrame(pad) || (arrowsNavigate && Input::IsKeyPressedThisFrame(arrow));
    };
    auto heldKey = [&](Key pad, Key arrow) {
        return Input::IsKeyHeld(pad) || (arrowsNavigate && Input::IsKeyHeld(arrow));
    };
    // fresh is a direction pressed in this frame and now is one being held. Where several keys are
    // down, the later tests win, so right beats left and left beats up.
    glm::ivec2 fresh{0};
    if (pressed(Key::PadUp, Key::Up)) fresh = {0, 1};
    if (pressed(Key::PadDown, Key::Down)) fresh = {0, -1};
    if (pressed(Key::PadLeft, Key::Left)) fresh = {-1, 0};
    if (pressed(Key::PadRight, Key::Right)) fresh = {1, 0};

    glm::ivec2 now{0};
    if (heldKey(Key::PadUp, Key::Up)) now = {0, 1};
    if (heldKey(Key::PadDown, Key::Down)) now = {0, -1};
    if (heldKey(Key::PadLeft, Key::Left)) now = {-1, 0};
    if (heldKey(Key::PadRight, Key::Right)) now = {1, 0};

    if (arrowsNavigate && now == glm::ivec2(0)) {
        if (lean >= StickPush) {
            // The stronger axis decides and horizontal wins a tie: a stick at (0.6, -0.7) means
            // down.
            now = std::abs(stick.x) >= std::abs(stick.y) ? glm::ivec2(stick.x > 0 ? 1 : -1, 0)
                                                         : glm::ivec2(0, stick.y > 0 ? 1 : -1);
            // Only an armed stick counts as a new press; after that it is a held direction and
            // goes through the repeat below.
            if (stickArmed) fresh = now;
            stickArmed = false;
        }
    }

    if (fresh != glm::ivec2(0)) {
        held = fresh;
        repeatIn = RepeatDelay;
    } else if (now != glm::ivec2(0) && now == held) {
        repeatIn -= unscaledDelta;
        if (repeatIn > 0) return Step::None;
        // Adds to the remainder instead of resetting it, so a timer at -0.02 waits 0.02 less next
        // time and the pace stays even.
        repeatIn += RepeatInterval;
        fresh = held;
    } else {
        // Nothing is held, or the held direction changed without a new press, as when one of two
        // keys is let go. Takes it over without a step and starts the full delay again.
        held = now;
        repeatIn = RepeatDelay;
    }
    if (fresh == glm::ivec2(0, 1)) return Step::Up;
    if (fresh == glm::ivec2(0, -1)) return Step::Down;
    if (fresh == glm::ivec2(-1, 0)) return Step::Left;
    if (fresh == glm::ivec2(1, 0)) return Step::Right;
    return Step::None;
}

void FocusNavigator::Apply(Step step) {
    if (step == Step::None) return;
    ButtonUI* from = focused.Get();
    const bool wasShown = ringShown;
    ringShown = true;
    if (!from || !from->Interactable() || !IsReachable(from)) {
        // The first key shows where the focus is; it does not move it yet.
        focused = Platform::Ref<ButtonUI>(DefaultFocus());
        return;
    }
    // The ring was hidden but its button is still usable: this key only brings the ring back, as
    // the first key does.
    if (!wasShown) return;
    ButtonUI* to = nullptr;
    switch (step) {
    case Step::Up:
        to = Nearest(from, {0, 1});
        break;
    case Step::Down:
        to = Nearest(from, {0, -1});
        break;
    case Step::Left:
        to = Nearest(from, {-1, 0});
        break;
    case Step::Right:
        to = Nearest(from, {1, 0});
        break;
    case Step::Next:
    case Step::Previous: {
        const std::vector<ButtonUI*>& set = Focusable();
        if (set.empty()) break;
        const auto it = std::find(set.begin(), set.end(), from);
        const auto n = static_cast<std::ptrdiff_t>(set.size());
        const std::ptrdiff_t at = it == set.end() ? 0 : it - set.begin();
        // Adding n - 1 steps back without going negative. With 4 buttons, Previous from 0 gives 3
        // % 4 = 3, and Next from 3 gives 4 % 4 = 0.
        to = set[static_cast<size_t>((at + (step == Step::Next ? 1 : n - 1)) % n)];
        break;
    }
    case Step::None:
        break;
    }
    if (to && to != from) {
        // Cancelled before the focus moves, so a key still held down does not click the button
        // being left.
        ReleasePress(true);
        focused = Platform::Ref<ButtonUI>(to);
    }
}

// Only puts the pointer down. The click comes when ReadInput sees the key released, and pressing
// blocks a second press until then.
void FocusNavigator::Confirm() {
    ButtonUI* b = focused.Get();
    if (pressing || !b || !b->Interactable() || !IsReachable(b)) return;
    // Neither the rect nor its canvas can be null here, as IsReachable has just returned false
    // without them.
    Platform::UI::UIRect* rect = RectOf(b);
    Platform::UI::Canvas* canvas = rect->GetCanvas();
    pressAt = canvas->CanvasToScreen(rect->LocalToCanvas().Apply(rect->LocalRect().Center()));
    pressing = true;
    Input::PointerDown(PointerId, pressAt);
}

void FocusNavigator::ReleasePress(bool cancel) {
    if (!pressing) return;
    // Cleared before the pointer events are sent, so a call back into this method while they are
    // handled does nothing.
    pressing = false;
    // Let go far off the button: the press ends without a click, as a finger sliding away does.
    if (cancel) Input::PointerMove(PointerId, glm::vec2(-100000.0f));
    Input::PointerUp(PointerId, cancel ? glm::vec2(-100000.0f) : pressAt);
}

// Runs once per Update and depends on its order: the screen change and the key release are handled
// before any early return, then the focus is repaired, then moved, then confirmed. The navigator's
// own pointer is left out of the touch check, or its press would hide the ring.
void FocusNavigator::ReadInput(float unscaledDelta) {
    // Fingers and the mouse have the screen now; the ring would only be in the way.
    for (const Input::Touch& t : Input::Touches())
        if (t.pressedThisFrame && t.id != PointerId) ringShown = false;

    ScreenBase* top = PopupEscapeCloser::TopScreen();
    if (top != screen.Get()) {
        // The press belongs to the old screen, so it ends without a click before the focus moves
        // to the new one.
        ReleasePress(true);
        screen = Platform::Ref<ScreenBase>(top);
        // With the ring hidden no button is chosen yet; Apply picks the default on the first key.
        focused = Platform::Ref<ButtonUI>(ringShown ? DefaultFocus() : nullptr);
    }
    // Stands before the return below, so a press is still released while the screen is hiding or a
    // text field has the keys.
    if (pressing && !IsPressHeld()) ReleasePress(false);
    // A text field being edited has the keys.
    if (!top || top->IsHiding() || Platform::UI::EventSystem::TextInputWanted()) return;

    if (ringShown) {
        ButtonUI* b = focused.Get();
        // Gone or hidden: on to the screen's main button. A button that only greyed out keeps the focus.
        if (!b || !IsReachable(b)) {
            ReleasePress(true);
            focused = Platform::Ref<ButtonUI>(DefaultFocus());
        }
    }

    Step step = DirectionStep(unscaledDelta);
    // Tab overrides a direction read in the same frame, and BackTab overrides both.
    if (Input::IsKeyPressedThisFrame(Key::Tab)) step = Step::Next;
    if (Input::IsKeyPressedThisFrame(Key::BackTab)) step = Step::Previous;
    // Comes before Confirm, so a direction and Enter in the same frame press the newly focused
    // button.
    Apply(step);

    if (ringShown && (Input::IsKeyPressedThisFrame(Key::Enter) || Input::IsKeyPressedThisFrame(Key::Space))) Confirm();
}

// Works in LateUpdate, after ReadInput has settled the focus for the frame, and copies the
// button's bounds anew each time, so the ring follows a button that moves or changes size.
void FocusNavigator::PlaceRing() {
    Platform::UI::UIRect* r = ring.Get();
    if (!r) return;
    ButtonUI* b = focused.Get();
    ScreenBase* top = screen.Get();
    const bool show =
        ringShown && b && b->IsActiveAndEnabled() && top && !top->IsHiding() && top == PopupEscapeCloser::TopScreen();
    // Switches the object only on a change. ringShown is left alone, so the ring comes back by
    // itself once its button is visible again.
    if (r->gameObject()->ActiveSelf() != show) r->gameObject()->SetActive(show);
    if (!show) return;
    Platform::UI::UIRect* parent = r->transform()->Parent()
                                       ? r->transform()->Parent()->gameObject()->GetComponent<Platform::UI::UIRect>()
                                       : nullptr;
    const Platform::UI::Rect bounds = RectOf(b)->CanvasBounds();
    glm::vec2 centre = bounds.Center();
    // The anchors set below are at the parent's middle, so the position must be counted from the
    // parent's centre. Without a parent rect the canvas position is used as it is.
    if (parent) centre = parent->CanvasToLocal(centre) - parent->LocalRect().Center();
    r->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    r->SetAnchoredPosition(centre);
    // The margin applies on both sides: a button of 200 by 80 gets a ring of 228 by 108.
    r->SetSizeDelta(bounds.size + glm::vec2(2.0f * RingMargin));
    // A slow breath, so the eye finds it.
    pulse += Platform::Time::UnscaledDeltaTime();
    if (auto* image = r->GetComponent<Platform::UI::Image>()) {
        Platform::Color c = ringColor;
        // The factor swings between 0.5 and 1 of the designed alpha, once in about 1.57 seconds (2
        // pi / 4).
        c.a *= 0.75f + 0.25f * static_cast<float>(std::cos(pulse * 4.0));
        image->SetColor(c);
    }
}

void FocusNavigator::UpdateObject(UpdateLayer layer, float) {
    if (layer == UpdateLayer::Update)
        ReadInput(Platform::Time::UnscaledDeltaTime());
    else if (layer == UpdateLayer::LateUpdate)
        PlaceRing();
}

} // namespace Vorad::UI
