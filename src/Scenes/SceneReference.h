#pragma once

#include <string>

#include "Platform/FieldReader.h"

namespace Vorad::Scenes {

// Names a scene by its asset path ("Scenes/Lobby").
struct SceneReference {
    std::string scenePath;

    // Reading checks the scene exists, so a dangling name fails at load.
    void Serialize(Platform::FieldReader& r);
};

} // namespace Vorad::Scenes
