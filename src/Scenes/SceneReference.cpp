/*
 * Reads a scene's path and reports a failure at that field when no asset matches.
 */
#include "Scenes/SceneReference.h"

#include "Platform/Assets.h"

namespace Vorad::Scenes {

void SceneReference::Serialize(Platform::FieldReader& r) {
    r("scenePath", scenePath);
    if (!Platform::Assets::Exists(scenePath)) r.FailAt(r.ChildPath("scenePath"), "no scene named '" + scenePath + "'");
}

} // namespace Vorad::Scenes
