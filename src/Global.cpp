/*
 * Gives the rest of the game one place to reach its services, settings assets and catalogues. Each
 * accessor asks the class concerned for its Instance() on every call, so a result reflects the
 * moment of the call and may differ after a scene change. Global.h only forward-declares the
 * returned classes, so the full headers are included here, and a caller that uses a returned
 * object has to include that class's header itself. Many accessors share their name with the class
 * they return, and the namespace in front of a class name tells the two apart. Results are plain
 * pointers that can be null, as for the round in the lobby.
 */
#include "Global.h"

#include "Actors/BattlerBank.h"
#include "Actors/ChampionBank.h"
#include "Battle/ChestParameters.h"
#include "Battle/LevelController.h"
#include "Cameras/CameraController.h"
#include "Cameras/CameraParameters.h"
#include "Configuration/ConfigurationParameters.h"
#include "Configuration/PerkBank.h"
#include "CoroutinesHolder.h"
#include "DailyRewards/DailyRewardsManager.h"
#include "DailyRewardsParameters.h"
#include "GameController.h"
#include "GameParameters.h"
#include "GeneralParameters.h"
#include "Heroes/HeroBank.h"
#include "HeroesParameters.h"
#include "InputManager.h"
#include "LobbyController.h"
#include "MetaSystems/MetaSystemsController.h"
#include "MetaSystems/MetaSystemsParameters.h"
#include "Platform/Rendering/Camera.h"
#include "Progress/PlayerProgress.h"
#include "Runes/RuneBank.h"
#include "UI/CurrencyAnimator.h"
#include "UI/UIController.h"
#include "UpgradeParameters.h"

namespace Vorad {

::Vorad::GeneralParameters* Global::GeneralParameters() { return Vorad::GeneralParameters::Instance(); }
::Vorad::GameParameters* Global::GameParameters() { return Vorad::GameParameters::Instance(); }
::Vorad::GameController* Global::GameController() { return Vorad::GameController::Instance(); }
::Vorad::CoroutinesHolder* Global::CoroutinesHolder() { return Vorad::CoroutinesHolder::Instance(); }
::Vorad::UI::UIController* Global::UIController() { return UI::UIController::Instance(); }
::Vorad::UI::CurrencyAnimator* Global::CurrencyAnimator() { return UI::CurrencyAnimator::Instance(); }
::Vorad::InputManager* Global::InputManager() { return Vorad::InputManager::Instance(); }
::Vorad::Heroes::HeroBank* Global::HeroBank() { return Heroes::HeroBank::Instance(); }
::Vorad::HeroesParameters* Global::HeroesParameters() { return Vorad::HeroesParameters::Instance(); }
::Vorad::UpgradeParameters* Global::UpgradeParameters() { return Vorad::UpgradeParameters::Instance(); }
::Vorad::Progress::PlayerProgress* Global::PlayerProgress() { return Progress::PlayerProgress::Instance(); }

::Vorad::Actors::ChampionBank* Global::PlayerActorBank() { return Actors::ChampionBank::Instance(); }
::Vorad::Actors::BattlerBank* Global::BattlerBank() { return Actors::BattlerBank::Instance(); }
// The camera controller's camera; scenes without one (tests of single units) use the main camera.
Platform::Camera* Global::Camera() {
    // The one accessor that makes a choice. The controller is tested before its camera is asked
    // for, so a missing controller is never dereferenced, and a controller that has no camera yet
    // is treated like no controller at all.
    if (auto* controller = Cameras::CameraController::Instance(); controller && controller->Camera())
        return controller->Camera();
    // Reached in both fallback cases. Since the choice is made anew on each call, a caller that
    // keeps the pointer does not notice when a camera controller appears later.
    return Platform::Camera::Main();
}
::Vorad::Cameras::CameraController* Global::CameraController() { return Cameras::CameraController::Instance(); }
::Vorad::Cameras::CameraParameters* Global::CameraParameters() { return Cameras::CameraParameters::Instance(); }
::Vorad::LevelController* Global::LevelController() { return Vorad::LevelController::Instance(); }
::Vorad::Configuration::PerkBank* Global::PerkBank() { return Configuration::PerkBank::Instance(); }
::Vorad::Configuration::ConfigurationParameters* Global::ConfigurationParameters() {
    return Configuration::ConfigurationParameters::Instance();
}
::Vorad::ChestParameters* Global::ChestParameters() { return Vorad::ChestParameters::Instance(); }
::Vorad::Runes::RuneBank* Global::RuneBank() { return Runes::RuneBank::Instance(); }
::Vorad::LobbyController* Global::LobbyController() { return Vorad::LobbyController::Instance(); }
::Vorad::DailyRewardsParameters* Global::DailyRewardsParameters() { return Vorad::DailyRewardsParameters::Instance(); }
::Vorad::DailyRewards::DailyRewardsManager* Global::DailyRewardsManager() {
    return DailyRewards::DailyRewardsManager::Instance();
}
::Vorad::MetaSystems::MetaSystemsParameters* Global::MetaSystemsParameters() {
    return MetaSystems::MetaSystemsParameters::Instance();
}
::Vorad::MetaSystems::MetaSystemsController* Global::MetaSystemsController() {
    return MetaSystems::MetaSystemsController::Instance();
}

} // namespace Vorad
