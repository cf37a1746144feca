#pragma once

#include <glm/glm.hpp>

#include "Platform/Component.h"
#include "Progress/ECurrencyType.h"
#include "SoundID.h"

namespace Vorad::UI {

class CurrencyIndicator;

// Throws a burst of currency icons from a screen point into the matching counter.
class CurrencyAnimator : public Platform::Component {
public:
    static constexpr float SpawnRadius = 150;
    static constexpr float SpawnAnimationDuration = 0.45f;
    static constexpr float SpawnInterval = 0.065f;
    static constexpr float MoveAnimationDuration = 0.5f;
    static constexpr int ImagesCount = 7;

    static CurrencyAnimator* Instance() { return instance; }

    // startPosition in window pixels (y down), as touches come.
    void Animate(Progress::ECurrencyType currency, glm::vec2 startPosition, bool playSound);

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Routine FlyIn(Platform::Ref<CurrencyIndicator> target, glm::vec2 startPosition);

    static inline CurrencyAnimator* instance = nullptr;
    SoundID animationSound;
};

} // namespace Vorad::UI
