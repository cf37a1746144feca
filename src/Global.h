#pragma once

namespace Platform {
class Camera;
}

namespace Vorad {
class GameParameters;
class GeneralParameters;
class GameController;
class CoroutinesHolder;
class InputManager;
class HeroesParameters;
class UpgradeParameters;
class LevelController;
class ChestParameters;
class LobbyController;
class DailyRewardsParameters;
namespace UI {
class UIController;
class CurrencyAnimator;
} // namespace UI
namespace Heroes {
class HeroBank;
}
namespace Actors {
class ChampionBank;
class BattlerBank;
} // namespace Actors
namespace Progress {
class PlayerProgress;
}
namespace Configuration {
class PerkBank;
class ConfigurationParameters;
} // namespace Configuration
namespace Cameras {
class CameraController;
class CameraParameters;
} // namespace Cameras
namespace Runes {
class RuneBank;
}
namespace MetaSystems {
class MetaSystemsParameters;
class MetaSystemsController;
} // namespace MetaSystems
namespace DailyRewards {
class DailyRewardsManager;
}

// One read-only accessor per global service, settings asset and catalogue;
// none caches anything itself. Accessors join as their services land.
class Global {
public:
    static ::Vorad::GeneralParameters* GeneralParameters();
    static ::Vorad::GameParameters* GameParameters();
    static ::Vorad::GameController* GameController();
    static ::Vorad::CoroutinesHolder* CoroutinesHolder();
    static ::Vorad::UI::UIController* UIController();
    static ::Vorad::UI::CurrencyAnimator* CurrencyAnimator();
    static ::Vorad::InputManager* InputManager();
    static ::Vorad::Heroes::HeroBank* HeroBank();
    static ::Vorad::HeroesParameters* HeroesParameters();
    static ::Vorad::UpgradeParameters* UpgradeParameters();
    static ::Vorad::Progress::PlayerProgress* PlayerProgress();
    static ::Vorad::Actors::ChampionBank* PlayerActorBank();
    static ::Vorad::Actors::BattlerBank* BattlerBank();
    // The main camera: battle overlays are placed where it sees their targets.
    static Platform::Camera* Camera();
    static ::Vorad::Cameras::CameraController* CameraController();
    static ::Vorad::Cameras::CameraParameters* CameraParameters();
    // The round of the loaded battle scene; nullptr in the lobby.
    static ::Vorad::LevelController* LevelController();
    static ::Vorad::Configuration::PerkBank* PerkBank();
    static ::Vorad::Configuration::ConfigurationParameters* ConfigurationParameters();
    static ::Vorad::ChestParameters* ChestParameters();
    static ::Vorad::Runes::RuneBank* RuneBank();
    // The lobby scene's hero stage; nullptr outside the lobby.
    static ::Vorad::LobbyController* LobbyController();
    static ::Vorad::DailyRewardsParameters* DailyRewardsParameters();
    static ::Vorad::DailyRewards::DailyRewardsManager* DailyRewardsManager();
    static ::Vorad::MetaSystems::MetaSystemsParameters* MetaSystemsParameters();
    static ::Vorad::MetaSystems::MetaSystemsController* MetaSystemsController();
};

} // namespace Vorad
