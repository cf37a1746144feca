#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI

namespace Vorad::Runes {
class Rune;
class RuneConfig;
} // namespace Vorad::Runes

namespace Vorad::UI {

// The battle screen's panel of the timed rune effect on the player's champion,
// with its countdown; it hides itself when the effect ends.
class RuneUI : public Platform::Component, public IUpdatable {
public:
    // Shows a timed effect. One without a timer (a heal) leaves the panel as it
    // is, still following the effect it showed.
    void Init(const Runes::RuneConfig& runeConfig, std::shared_ptr<Runes::Rune> rune);

    bool IsShown() const;
    const Runes::Rune* Rune() const { return rune.get(); }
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

    // A share keeps the effect alive while it is shown.
    std::shared_ptr<Runes::Rune> rune;
    int64_t shownSeconds = -1;
    bool registered = false;
};

} // namespace Vorad::UI
