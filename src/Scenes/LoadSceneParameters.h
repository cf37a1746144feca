#pragma once

#include <functional>
#include <string>

#include "SoundID.h"

namespace Vorad::Scenes {

// The caller's callbacks for one scene load; each may be empty.
class LoadSceneParameters {
public:
    // Once the loading screen is fully shown, before the old scene is unloaded.
    std::function<void()> LoadingScreenShown;
    // Once the new scene is loaded and active, before the loading screen hides.
    std::function<void()> SceneLoaded;
    // When the loading screen has fully hidden.
    std::function<void()> LoadingScreenHidden;
    // Carried for the screens; not read by the loader.
    std::string BackgroundImage;
    // Music started by a custom scene load.
    SoundID Music;
};

} // namespace Vorad::Scenes
