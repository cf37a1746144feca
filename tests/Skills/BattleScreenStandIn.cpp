/*
 * Builds a small battle screen from an embedded JSON template and shows it. Registering the
 * component lets the template name it by type, and reading its fields connects the screen to the
 * button controller on its child object.
 */
#include "BattleScreenStandIn.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "Global.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Template.h"
#include "Platform/TypeRegistry.h"
#include "UI/GameplayButtonsController.h"
#include "UI/UIController.h"

namespace SkillTests {

PLATFORM_REGISTER_COMPONENT(BattleScreenStandIn);

void BattleScreenStandIn::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    // The template gives the name of a child, "Buttons", and the reference leads to the controller
    // on it.
    r("gameplayButtonsController", buttons);
}

BattleScreenStandIn* BattleScreenStandIn::Show() {
    // Static, so the JSON is parsed on the first call only and later calls reuse the template.
    static const Platform::Template tpl("Screens/BattleScreenStandIn",
                                        std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
      "name": "BattleScreenStandIn",
      "layer": 5,
      "components": [
        {"$type": "UIRect", "anchors": "stretch"},
        {"$type": "CanvasGroup"},
        {"$type": "BattleScreenStandIn", "showDuration": 0, "hideDuration": 0, "gameplayButtonsController": "Buttons"}
      ],
      "children": [
        {"name": "Buttons", "layer": 5, "components": [
          {"$type": "UIRect", "anchors": "stretch"},
          {"$type": "GameplayButtonsController", "slots": ["Buttons/Slot1"]}
        ], "children": [
          {"name": "Slot1", "layer": 5, "components": [
            {"$type": "UIRect", "anchors": "bottomRight", "anchoredPosition": [-200, 300], "sizeDelta": [220, 220]},
            {"$type": "GameplayButtonSlot", "slot": "Slot1"}
          ]}
        ]}
      ]
    })")));
    auto* ui = Vorad::Global::UIController();
    // Without a UI controller the screen is created with no parent.
    Platform::GameObject* object = Platform::Instantiate(tpl, ui ? ui->ScreensContainer() : nullptr);
    auto* screen = object ? object->GetComponent<BattleScreenStandIn>() : nullptr;
    if (screen) screen->Show(nullptr);
    // Null if the object or its screen component could not be created, so callers have to check.
    return screen;
}

} // namespace SkillTests
