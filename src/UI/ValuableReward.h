#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Text;
}

namespace Vorad::UI {

// A marker on the valuable rewards bar: the day of play it stands at, opened
// once claimed, glowing while ready to claim.
class ValuableReward : public Platform::Component {
public:
    void Init(int day, bool isOpened, bool isRearyForReceive);

    int Day() const { return day; }
    bool IsOpened() const { return isOpened; }
    bool IsReadyForReceive() const { return isReadyForReceive; }

    void Serialize(Platform::FieldReader& r) override;

private:
    Platform::Ref<Platform::GameObject> openedState;
    Platform::Ref<Platform::GameObject> closedState;
    Platform::Ref<Platform::GameObject> glowState;
    Platform::Ref<Platform::UI::Text> dayText;
    int day = 0;
    bool isOpened = false;
    bool isReadyForReceive = false;
};

} // namespace Vorad::UI
