#pragma once

#include <memory>

#include "Platform/Event.h"
#include "Platform/Routine.h"
#include "Scenes/LoadSceneParameters.h"
#include "Scenes/SceneReference.h"

namespace Vorad::Scenes {

// Swaps the content scene (index 1) for another behind the loading screen and
// reports progress once per frame while the new one loads.
class SceneLoader {
public:
    static inline Platform::Event<float> ProgressChanged;

    static void LoadScene(const SceneReference& scene, std::shared_ptr<LoadSceneParameters> parameters);

private:
    static Platform::Routine LoadRoutine(SceneReference scene, std::shared_ptr<LoadSceneParameters> parameters);
};

} // namespace Vorad::Scenes
