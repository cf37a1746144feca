#pragma once

#include <functional>
#include <memory>
#include <string>

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"

namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI

namespace Vorad {
class Timer;
}

namespace Vorad::UI {

// The battle screen's panel of the rune effect on the player's champion, with
// its countdown; it hides itself when the effect ends.
class RuneUI : public Platform::Component, public IUpdatable {
public:
    // Shows an effect: its icon and text, the timer it runs on, the event that
    // ends it, and whatever keeps that timer and event alive while shown.
    void Display(const std::string& iconSprite, const std::string& description,
                 std::function<const Timer*()> timer, Platform::Event<>& ended, std::shared_ptr<const void> holder);

    bool IsShown() const;
    std::string TimerText() const;
    std::string DescriptionText() const;
    std::string IconSprite() const;

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnEnded();
    void Release();
    void SetShown(bool value);

    Platform::Ref<Platform::UI::Image> icon;
    Platform::Ref<Platform::UI::Text> descriptionText;
    Platform::Ref<Platform::UI::Text> timerText;

    std::function<const Timer*()> timer;
    Platform::Event<>* endedEvent = nullptr;
    Platform::EventToken endedToken{};
    std::shared_ptr<const void> holder;
    bool registered = false;
};

} // namespace Vorad::UI
