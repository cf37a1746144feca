#pragma once

#include <vector>

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Vorad::UI {

class ArmyColorButton;

// The row of army colours: button i stands for team material i, saved as the
// player's selected material.
class ArmyColorController : public Platform::Component {
public:
    void OnColorButtonClicked(int index);
    const std::vector<Platform::Ref<ArmyColorButton>>& ColorButtons() const { return colorButtons; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;

private:
    void SetChecks(int index);

    std::vector<Platform::Ref<ArmyColorButton>> colorButtons;
};

} // namespace Vorad::UI
