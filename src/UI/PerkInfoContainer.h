#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI
namespace Vorad::UI {

class PerkInfoContainerSlot;

// The battle screen's strip of picked perks, one slot per choice of the round,
// with the countdown to the next choice riding in the slot it counts down for.
class PerkInfoContainer : public Platform::Component {
public:
    // Seconds left in the round's current perk window; -1 without a round.
    int64_t RemainingPerkTime() const;

    // Fills the slots with the picks of the round's loadout, in order.
    void UpdatePerks();
    void UpdatePerkTimer();
    void NextPositionTimerText();
    void SetActivePerkTimer(bool value);
    void SetWaitImage();

    int CurrentPositionTimerTextIndex() const { return currentPositionTimerTextIndex; }
    const std::vector<Platform::Ref<PerkInfoContainerSlot>>& PerkSlots() const { return perkSlots; }
    Platform::UI::Text* PerkTimerText() const;
    Platform::UI::Image* WaitImage() const;

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;

private:
    PerkInfoContainerSlot* CurrentSlot() const;

    std::vector<Platform::Ref<PerkInfoContainerSlot>> perkSlots;
    Platform::Ref<Platform::UI::Text> perkTimerText;
    Platform::Ref<Platform::UI::Image> waitImage;
    int currentPositionTimerTextIndex = 0;
    // The countdown's text is only rewritten when its second changes.
    int64_t shownPerkSeconds = -1;
};

} // namespace Vorad::UI
