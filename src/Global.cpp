#include "Global.h"

#include "CoroutinesHolder.h"
#include "GameController.h"
#include "GameParameters.h"
#include "GeneralParameters.h"
#include "InputManager.h"
#include "UI/UIController.h"

namespace Vorad {

::Vorad::GeneralParameters* Global::GeneralParameters() { return Vorad::GeneralParameters::Instance(); }
::Vorad::GameParameters* Global::GameParameters() { return Vorad::GameParameters::Instance(); }
::Vorad::GameController* Global::GameController() { return Vorad::GameController::Instance(); }
::Vorad::CoroutinesHolder* Global::CoroutinesHolder() { return Vorad::CoroutinesHolder::Instance(); }
::Vorad::UI::UIController* Global::UIController() { return UI::UIController::Instance(); }
::Vorad::InputManager* Global::InputManager() { return Vorad::InputManager::Instance(); }

} // namespace Vorad
