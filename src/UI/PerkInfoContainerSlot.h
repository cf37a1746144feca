#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform::UI {
class Image;
}

namespace Vorad::UI {

class PerkButton;

// One place in the strip of picked perks: the tile of the pick, and an image
// behind it that shows the wait while this choice is counted down.
class PerkInfoContainerSlot : public Platform::Component {
public:
    ::Vorad::UI::PerkButton* PerkButton() const;
    Platform::UI::Image* Image() const;

    void Serialize(Platform::FieldReader& r) override;

private:
    Platform::Ref<::Vorad::UI::PerkButton> perkButton;
    Platform::Ref<Platform::UI::Image> image;
};

} // namespace Vorad::UI
