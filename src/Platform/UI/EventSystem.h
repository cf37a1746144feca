#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Platform/Component.h"
#include "Platform/Input.h"
#include "Platform/Object.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/RaycastResult.h"

namespace Platform::UI {

class Canvas;

// Turns touches into interface events, once per frame right after input. Each touch
// id is tracked on its own from press to release: the topmost raycast-target graphic
// under it (later siblings and children on top, canvases by sorting order) is what
// it is over, and events go to the nearest object from there up that has a handler
// for them (enter and exit go to every object of the chain that was entered or
// left). A click is a release over the object that took the press; a drag begins
// once the pointer moves past the threshold, and a press whose drag goes to
// another object (a scroll view under a button) ends for the pressed one at once,
// without a click. Handlers under a group that is not interactable get no down,
// click, enter or drag; up, exit and end of drag still reach whoever got the start.
//
// One per process, in the base scene; the first enabled one does the work. Disable
// it from a handler if need be, but destroy it only with the deferred Destroy.
class EventSystem final : public Component {
public:
    static EventSystem* Current();

    // In event units: canvas units of the main canvas (Canvas::Main), y up.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float units);
    glm::vec2 ScreenToEvent(glm::vec2 pixels) const;
    glm::vec2 EventToScreen(glm::vec2 position) const;

    // Graphics under a point (event units), topmost first; layout is refreshed first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 position);
    RaycastResult Raycast(glm::vec2 position);

    // The object that has focus (a text field being edited), or none.
    GameObject* Selected() const { return selected_.Get(); }
    // Deselects the old object (IDeselectHandler), then selects the new (ISelectHandler).
    void SetSelected(GameObject* object);

    // The tracked state of a pointer that is down, or null.
    const PointerEventData* Pointer(int pointerId) const;
    // Whether a pointer that is down is over an interface graphic.
    bool IsPointerOverUI(int pointerId) const;

    // Text fields ask for typed text while they edit; the display backend turns text
    // input (and on-screen keyboards) on while this holds.
    static void SetTextInputOwner(Component* owner);
    static void ReleaseTextInput(const Component* owner);
    static bool TextInputWanted();

    // One frame of dispatch; the engine runs it after input.
    void Process();

    void Serialize(FieldReader& reader) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& StateFor(int pointerId);
    PointerEventData* PressedPointer(int pointerId);
    void RaycastScreen(glm::vec2 screenPosition, std::vector<RaycastResult>& out, bool firstOnly);
    GameObject* HitAt(glm::vec2 screenPosition);
    void CancelAll();
    void Press(PointerEventData& p, GameObject* hit);
    void Move(PointerEventData& p, GameObject* hit);
    void Release(PointerEventData& p, GameObject* hit, bool cancelled);
    void EnterExit(PointerEventData& p, GameObject* target);
    void DeselectIfSelectionChanged(GameObject* hit);

    float dragThreshold_ = 20.0f;
    int systemId_ = 0;
    bool selecting_ = false;
    bool processing_ = false;
    Ref<GameObject> selected_;
    std::vector<PointerEventData> pointers_;
    std::vector<Input::Touch> touches_;
    std::vector<RaycastResult> hits_;
    std::vector<Canvas*> canvases_;
};

} // namespace Platform::UI
