/*
 * Each frame Process copies the touches, ends presses whose touch is gone, then takes the others
 * through Press, Move and Release. These find their targets with FindHandler and send events with
 * Execute, while EnterExit keeps each pointer's hover chain. Handlers may destroy objects or
 * disable this system, so targets are kept as Ref across calls, and processing_ holds back the
 * clearing of pointers_ until the walk is over. The enabled systems and the text input owner are
 * process-wide state shared by all instances.
 */
#include "Platform/UI/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "Platform/Engine.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/IBeginDragHandler.h"
#include "Platform/UI/IDeselectHandler.h"
#include "Platform/UI/IDragHandler.h"
#include "Platform/UI/IEndDragHandler.h"
#include "Platform/UI/IInitializePotentialDragHandler.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/IPointerEnterHandler.h"
#include "Platform/UI/IPointerExitHandler.h"
#include "Platform/UI/IPointerUpHandler.h"
#include "Platform/UI/ISelectHandler.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(EventSystem);

namespace {
struct Statics {
    // In order of enabling; Current is the front one.
    std::vector<EventSystem*> enabled;
    Ref<Component> textOwner;
};

Statics& S() {
    static Statics s;
    // The static initializer registers the reset once, on first use; the reset assigns to s, so
    // references to it stay valid.
    static const bool registered = [] {
        ProcessStatics::OnReset([] { s = Statics{}; });
        return true;
    }();
    (void)registered;
    return s;
}

// Whether the event may go to handlers under a group that is not interactable.
enum class Gate { Interactive, Always };

template <class H>
bool HasHandler(const GameObject* o) {
    for (const auto& c : o->Components())
        if (ComponentCast<H>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The nearest object from start up that has an H handler allowed to take events.
template <class H>
GameObject* FindHandler(GameObject* start, Gate gate = Gate::Interactive) {
    // A handler refused by its group does not end the search. If a button sits in a group that is
    // not interactable, a scroll view above that group can still be found.
    for (GameObject* o = start; o; o = o->Parent())
        if (HasHandler<H>(o) && (gate == Gate::Always || CanvasGroup::AllowsInteraction(o))) return o;
    return nullptr;
}

// Calls every H handler on target. A handler may add, remove or destroy anything,
// so the handlers are gathered first and each checked before its call.
template <class H, class F>
bool Execute(GameObject* target, Gate gate, F&& call) {
    // This holds for Gate::Always as well: an object switched off since its press gets no up, exit
    // or end of drag.
    if (!target || !target->ActiveInHierarchy()) return false;
    if (gate == Gate::Interactive && !CanvasGroup::AllowsInteraction(target)) return false;
    // Eight handlers fit on the stack; the vector is used only from the ninth on, which spares the
    // usual dispatch an allocation.
    Ref<Component> found[8];
    int count = 0;
    std::vector<Ref<Component>> more;
    for (const auto& c : target->Components()) {
        if (!ComponentCast<H>(c.get()) || !c->IsActiveAndEnabled()) continue;
        if (count < 8)
            found[count++] = Ref<Component>(c.get());
        else
            more.emplace_back(c.get());
    }
    auto run = [&](const Ref<Component>& ref) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) call(*ComponentCast<H>(c));
    };
    for (int i = 0; i < count; ++i) run(found[i]);
    for (const auto& ref : more) run(ref);
    return count > 0;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
    // Takes the ancestors of a from the nearest up, so the first match is the deepest shared
    // object. It can be a or b itself, when one lies under the other, and is null for separate
    // trees.
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

// The flip is its own inverse, so both conversions use it: at height 1080, y 100 becomes 980, and
// 980 becomes 100 again.
glm::vec2 FlipToEvent(glm::vec2 pixels) { return {pixels.x, static_cast<float>(Input::ScreenSize().y) - pixels.y}; }
} // namespace

EventSystem* EventSystem::Current() {
    const auto& all = S().enabled;
    return all.empty() ? nullptr : all.front();
}

void EventSystem::SetDragThreshold(float units) {
    // NaN and infinity leave the old threshold in place; a negative value becomes 0, which lets
    // the first movement start a drag.
    if (std::isfinite(units)) dragThreshold_ = std::max(units, 0.0f);
}

glm::vec2 EventSystem::ScreenToEvent(glm::vec2 pixels) const {
    const Canvas* c = Canvas::Main();
    return c ? c->ScreenToCanvas(pixels) : FlipToEvent(pixels);
}

glm::vec2 EventSystem::EventToScreen(glm::vec2 position) const {
    const Canvas* c = Canvas::Main();
    return c ? c->CanvasToScreen(position) : FlipToEvent(position);
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 position) {
    std::vector<RaycastResult> out;
    RaycastScreen(EventToScreen(position), out, false);
    return out;
}

RaycastResult EventSystem::Raycast(glm::vec2 position) {
    hits_.clear();
    RaycastScreen(EventToScreen(position), hits_, true);
    return hits_.empty() ? RaycastResult{} : hits_.front();
}

void EventSystem::RaycastScreen(glm::vec2 screenPosition, std::vector<RaycastResult>& out, bool firstOnly) {
    // Handlers of the previous pointer may have changed anything.
    Canvas::UpdateAll();
    // A copy: a raycast filter may ask for the canvases itself.
    const auto& roots = Canvas::RootCanvases();
    // Reversed, so the last root canvas is asked first and hits come out topmost first.
    canvases_.assign(roots.rbegin(), roots.rend());
    for (Canvas* c : canvases_) {
        c->Raycast(screenPosition, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

GameObject* EventSystem::HitAt(glm::vec2 screenPosition) {
    // hits_ is scratch space shared with Raycast, so its contents last only until the next hit
    // test.
    hits_.clear();
    RaycastScreen(screenPosition, hits_, true);
    return hits_.empty() ? nullptr : hits_.front().gameObject;
}

void EventSystem::SetSelected(GameObject* object) {
    // While handlers of a change run, selecting_ turns a nested SetSelected into a no-op, so two
    // changes cannot interleave.
    if (selecting_ || object == selected_.Get()) return;
    selecting_ = true;
    Ref<GameObject> old = selected_;
    // Set before the deselect handlers run, so Selected() already gives them the new object.
    selected_ = Ref<GameObject>(object);
    if (GameObject* o = old.Get())
        Execute<IDeselectHandler>(o, Gate::Always, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (GameObject* o = selected_.Get())
        Execute<ISelectHandler>(o, Gate::Always, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    for (const auto& p : pointers_)
        if (p.pointerId == pointerId && p.pressed) return &p;
    return nullptr;
}

PointerEventData* EventSystem::PressedPointer(int pointerId) {
    for (auto& p : pointers_)
        if (p.pointerId == pointerId && p.pressed) return &p;
    return nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const PointerEventData* p = Pointer(pointerId);
    return p && p->pointerEnter;
}

void EventSystem::SetTextInputOwner(Component* owner) { S().textOwner = Ref<Component>(owner); }

void EventSystem::ReleaseTextInput(const Component* owner) {
    auto& s = S();
    // Only the current owner can let go: a field that closes after another has taken over does not
    // cut off the other's input.
    if (s.textOwner.Get() == owner) s.textOwner.Reset();
}

bool EventSystem::TextInputWanted() {
    const Component* c = S().textOwner.Get();
    return c && c->IsActiveAndEnabled();
}

PointerEventData& EventSystem::StateFor(int pointerId) {
    for (auto& p : pointers_)
        if (p.pointerId == pointerId) return p;
    PointerEventData& p = pointers_.emplace_back();
    p.pointerId = pointerId;
    return p;
}

void EventSystem::Process() {
    // Only the first enabled system works, and a handler that calls Process gets no second walk
    // over the same lists.
    if (Current() != this || processing_) return;
    processing_ = true;
    // A copy: handlers may feed input (tests do) while we walk it.
    touches_.assign(Input::Touches().begin(), Input::Touches().end());

    // A pointer whose touch vanished (input reset, window lost) ends without a click.
    for (size_t i = 0; i < pointers_.size(); ++i) {
        const int id = pointers_[i].pointerId;
        const bool live =
            std::any_of(touches_.begin(), touches_.end(), [&](const Input::Touch& t) { return t.id == id; });
        // Release leaves the entry in the list, so the index loop stays valid.
        if (!live && pointers_[i].pressed) Release(pointers_[i], nullptr, true);
    }

    for (const Input::Touch& t : touches_) {
        const glm::vec2 position = ScreenToEvent(t.position);
        if (t.pressedThisFrame) {
            PointerEventData& p = StateFor(t.id);
            // Released and pressed again between two frames: end the old press first.
            if (p.pressed) Release(p, HitAt(p.screenPosition), false);
            // Set before Press, which copies position into pressPosition.
            p.position = position;
            p.screenPosition = t.position;
            p.delta = glm::vec2(0.0f);
            Press(StateFor(t.id), HitAt(t.position));
        } else if (PointerEventData* p = PressedPointer(t.id)) {
            // Needs the old position, so it comes before the overwrite: from x 100 to x 112 the
            // delta is 12.
            p->delta = position - p->position;
            p->position = position;
            p->screenPosition = t.position;
            Move(*p, HitAt(t.position));
        }
        // A touch that is down again has already had its earlier release handled above. One
        // pressed and released within a single frame passes through both Press and Release here.
        if (t.releasedThisFrame && !t.down) {
            if (PointerEventData* p = PressedPointer(t.id)) Release(*p, HitAt(t.position), false);
        }
    }
    processing_ = false;
    // Ended pointers are removed only now, when no index or reference into the list is in use.
    std::erase_if(pointers_, [](const PointerEventData& p) { return !p.pressed; });
    // Disabled by a handler: the presses it held end now.
    if (!IsActiveAndEnabled()) CancelAll();
}

void EventSystem::CancelAll() {
    for (auto& p : pointers_)
        if (p.pressed) Release(p, nullptr, true);
    pointers_.clear();
}

void EventSystem::Press(PointerEventData& p, GameObject* hitObject) {
    // Held as a Ref because the deselect, exit, enter and down handlers below may destroy the hit
    // object before its next use.
    Ref<GameObject> hit(hitObject);
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    // Set anew on each press, since the entry may be left from an earlier one. While it is true,
    // Move holds the drag back until the threshold is reached.
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.delta = glm::vec2(0.0f);

    // Comes before the down handlers, so a selection they make is not undone by this check.
    DeselectIfSelectionChanged(hit.Get());
    EnterExit(p, hit.Get());

    GameObject* pressed = FindHandler<IPointerDownHandler>(hit.Get());
    Ref<GameObject> pressedRef(pressed);
    if (pressed)
        Execute<IPointerDownHandler>(pressed, Gate::Interactive, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // With no down handler, or one destroyed during its own call, the nearest click handler counts
    // as pressed. Without this an object that only handles clicks could not match in Release.
    if (!pressedRef) pressedRef = Ref<GameObject>(FindHandler<IPointerClickHandler>(hit.Get()));
    p.pointerPress = pressedRef;
    p.rawPointerPress = hit;
    p.pointerDrag = Ref<GameObject>(FindHandler<IDragHandler>(hit.Get()));
    if (GameObject* drag = p.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(
            drag, Gate::Interactive, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Move(PointerEventData& p, GameObject* hit) {
    EnterExit(p, hit);
    GameObject* drag = p.pointerDrag.Get();
    // A resting pointer sends no drag events, though the hover update above has still run, as
    // objects may move beneath it.
    if (!drag || p.delta == glm::vec2(0.0f)) return;
    if (!p.dragging) {
        // Measured from the press point, not the last position, and compared squared. With a
        // threshold of 20, a move of (12, 16) gives 144 + 256 = 400, which is not below 400, so
        // the drag begins.
        const glm::vec2 d = p.position - p.pressPosition;
        if (p.useDragThreshold && glm::dot(d, d) < dragThreshold_ * dragThreshold_) return;
        Execute<IBeginDragHandler>(drag, Gate::Interactive, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // Set after the call, so dragging is still false while OnBeginDrag runs.
        p.dragging = true;
    }
    // The press belongs to the drag now: the pressed object lets go, with no click.
    if (p.pointerPress != p.pointerDrag) {
        if (GameObject* pressed = p.pointerPress.Get())
            Execute<IPointerUpHandler>(pressed, Gate::Always, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        // Once cleared, later moves and Release find no pressed object, so the up is sent just
        // once. When one object takes both press and drag, this block is skipped and a release
        // over it still clicks.
        p.pointerPress.Reset();
        p.rawPointerPress.Reset();
    }
    // Looked up again, since the begin and up handlers may have destroyed the target.
    if ((drag = p.pointerDrag.Get()))
        Execute<IDragHandler>(drag, Gate::Interactive, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerEventData& p, GameObject* hitObject, bool cancelled) {
    Ref<GameObject> hit(hitObject);
    Ref<GameObject> pressed = p.pointerPress;
    if (GameObject* o = pressed.Get())
        Execute<IPointerUpHandler>(o, Gate::Always, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    if (!cancelled && p.eligibleForClick && pressed) {
        GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit.Get());
        // The nearest click handler under the release must be the very object that took the press.
        // Sliding off a button before letting go therefore gives an up but no click.
        if (clickTarget && clickTarget == pressed.Get())
            Execute<IPointerClickHandler>(clickTarget, Gate::Interactive,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging)
        Execute<IEndDragHandler>(drag, Gate::Always, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    p.pointerDrag.Reset();
    p.dragging = false;
    p.eligibleForClick = false;
    // Runs after the resets, so exit handlers see no press or drag; pressed is still true, so
    // Pointer still finds this entry.
    EnterExit(p, nullptr);
    p.pressed = false;
}

void EventSystem::EnterExit(PointerEventData& p, GameObject* target) {
    GameObject* current = p.pointerEnter.Get();
    if (!target || !current) {
        // Taken out before any handler runs, so the loop does not depend on p.hovered. If the old
        // object was destroyed, its surviving ancestors get an exit here and may be entered again
        // below.
        const std::vector<Ref<GameObject>> left = std::move(p.hovered);
        p.hovered.clear();
        for (const auto& ref : left)
            if (GameObject* o = ref.Get())
                Execute<IPointerExitHandler>(o, Gate::Always, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
        p.pointerEnter.Reset();
        if (!target) return;
        current = nullptr;
    }
    if (current == target) return;

    // Exit from the old object up to (not including) the one both are under, then
    // enter from the new object up to it. Chains are gathered before any handler runs.
    GameObject* root = CommonRoot(current, target);
    std::vector<Ref<GameObject>> exits, enters;
    // Between two buttons on one panel, the panel is root and hears nothing. With no shared object
    // root is null, and both chains run to the top.
    for (GameObject* o = current; o && o != root; o = o->Parent()) exits.emplace_back(o);
    for (GameObject* o = target; o && o != root; o = o->Parent()) enters.emplace_back(o);
    // Changed before the calls, so exit handlers already see the new object.
    p.pointerEnter = Ref<GameObject>(target);
    for (const auto& ref : exits) {
        // Only objects that were entered hear that they are left.
        const auto it = std::find(p.hovered.begin(), p.hovered.end(), ref);
        if (it == p.hovered.end()) continue;
        p.hovered.erase(it);
        if (GameObject* o = ref.Get())
            Execute<IPointerExitHandler>(o, Gate::Always, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    for (const auto& ref : enters) {
        GameObject* o = ref.Get();
        // A group that becomes interactable under a resting pointer brings no late enter, because
        // an unchanged target returns early above.
        if (!o || !CanvasGroup::AllowsInteraction(o)) continue;
        p.hovered.push_back(ref);
        Execute<IPointerEnterHandler>(o, Gate::Always, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* hit) {
    if (!selected_) return;
    // Groups are ignored here. A press on the selected object, or on a child with no nearer select
    // handler, keeps the selection; a press on empty space finds null and clears it.
    if (FindHandler<ISelectHandler>(hit, Gate::Always) != selected_.Get()) SetSelected(nullptr);
}

void EventSystem::OnEnable() {
    auto& s = S();
    if (!s.enabled.empty()) Log::Warning("a second EventSystem on '", gameObject()->Name(), "' stays idle");
    // Listed even when idle, so it takes over once those before it are disabled.
    s.enabled.push_back(this);
    if (Engine* e = Engine::Current())
        systemId_ = e->AddSystem(SystemPhase::AfterInput, 0, [this](float) { Process(); });
}

void EventSystem::OnDisable() {
    // An id of 0 means nothing was registered, as when no engine was running at enable.
    if (Engine* e = Engine::Current(); e && systemId_) e->RemoveSystem(systemId_);
    systemId_ = 0;
    // Whatever was held ends now, so controls do not stay pressed; from inside a
    // dispatch that waits until the dispatch is over.
    if (!processing_) CancelAll();
    // Done while this system is still listed, so deselect handlers can still reach it through
    // Current.
    SetSelected(nullptr);
    std::erase(S().enabled, this);
}

void EventSystem::Serialize(FieldReader& r) {
    r.Optional("dragThreshold", dragThreshold_);
    // Negated so that NaN fails as well.
    if (!(dragThreshold_ >= 0)) r.FailAt(r.ChildPath("dragThreshold"), "dragThreshold cannot be negative");
}

} // namespace Platform::UI
