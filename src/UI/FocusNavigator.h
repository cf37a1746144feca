#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "IUpdatable.h"
#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform::UI {
class UIRect;
}

namespace Vorad::UI {

class ButtonUI;
class ScreenBase;

// Keyboard and gamepad way through the screens: the buttons of the topmost screen
// that a tap could reach form the focus set. The d-pad and Tab always move the
// focus; the arrow keys and the left stick do so while the screen has no steering
// stick of its own (in a round they steer). Enter, Space or a pad's A press the
// focused button as a finger would, down and up, so held buttons repeat. A ring
// drawn over everything marks the focus while keys are in use; a touch or the
// mouse puts it away. A new top screen starts at its main button.
class FocusNavigator : public Platform::Component, public IUpdatable {
public:
    // The touch id the navigator presses buttons with.
    static constexpr int PointerId = 1000;
    // A held direction repeats after this long, then at the interval (unscaled seconds).
    static constexpr float RepeatDelay = 0.4f;
    static constexpr float RepeatInterval = 0.12f;

    static FocusNavigator* Current() { return current; }
    // Whether Enter belongs to the focused button now rather than to a screen's main button.
    static bool TakesConfirm();

    ButtonUI* Focused() const { return focused.Get(); }
    bool IsRingShown() const { return ringShown; }
    Platform::UI::UIRect* Ring() const;
    // The buttons the focus may rest on now, topmost row first, left to right.
    // The pointers hold for the current call only.
    const std::vector<ButtonUI*>& Focusable();
    // Whether a tap at the button's centre would reach it on the top screen.
    static bool IsReachable(ButtonUI* button);

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Step { None, Up, Down, Left, Right, Next, Previous };

    void Register();
    void ReadInput(float unscaledDelta);
    Step DirectionStep(float unscaledDelta);
    void Apply(Step step);
    ButtonUI* DefaultFocus();
    ButtonUI* Nearest(ButtonUI* from, glm::vec2 direction);
    void Confirm();
    void ReleasePress(bool cancel);
    void PlaceRing();
    bool ScreenHasSteering() const;

    static inline FocusNavigator* current = nullptr;

    Platform::Ref<Platform::UI::UIRect> ring;
    Platform::Color ringColor{1, 1, 1, 1};
    Platform::Ref<ScreenBase> screen;
    Platform::Ref<ButtonUI> focused;
    bool ringShown = false;
    // The direction held and the time to its next repeat.
    glm::ivec2 held{0};
    float repeatIn = 0;
    bool stickArmed = true;
    // A press of the focused button under way, by the navigator's own touch.
    bool pressing = false;
    glm::vec2 pressAt{0.0f};
    double pulse = 0;
    std::vector<ButtonUI*> candidates;
    bool started = false;
    bool registered = false;
};

} // namespace Vorad::UI
