#pragma once

#include <glm/glm.hpp>

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Object.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/SequenceHandle.h"

namespace Platform {
class GameObject;
}

namespace Platform::UI {
class CanvasGroup;
class Text;
} // namespace Platform::UI

namespace Vorad::UI {

// A damage number that pops over a world point, rises and fades, then removes
// itself (or goes back to its pool). It follows the point as the camera sees it. The fade runs on a
// CanvasGroup of its own object, when it has one.
class FloatingText : public Platform::Component, public IUpdatable {
public:
    // The pop, rise and fade, set on the template.
    struct FadeAnimation {
        // Seconds from the pop to gone.
        float duration = 0.8f;
        // Canvas units risen over the duration.
        float rise = 120.0f;
        Platform::Ease riseEase = Platform::Ease::OutQuad;
        // Seconds fully visible before the fade starts; the fade takes the rest.
        float fadeDelay = 0.35f;
        // Starts this much larger and settles to its size within punchDuration.
        float punchScale = 0.3f;
        float punchDuration = 0.15f;

        void Serialize(Platform::FieldReader& r);
    };

    void Init(glm::vec3 position, float value);

    // The number shown for a damage value: truncated, at least 1.
    static int ShownValue(float value);

    const glm::vec3& InitialPosition() const { return initialPosition; }
    const FadeAnimation& Animation() const { return fadeAnimation; }
    const Platform::SequenceHandle& Playing() const { return playing; }

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class FloatingTextPool;
    void Follow();

    Platform::Ref<Platform::UI::Text> text;
    FadeAnimation fadeAnimation;
    glm::vec3 initialPosition{0.0f};
    // Canvas units above the projected point, driven by the rise.
    float riseOffset = 0.0f;
    bool initialized = false;
    bool registered = false;
    Platform::SequenceHandle playing;
    // The pool's holder it goes back to when done, if it came from one.
    Platform::Ref<Platform::GameObject> pooledIn;
};

} // namespace Vorad::UI
