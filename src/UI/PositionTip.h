#pragma once

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform {
class Transform;
}
namespace Platform::UI {
class CanvasGroup;
class Image;
class UIRect;
} // namespace Platform::UI

namespace Vorad::UI {

// An arrow at the screen edge pointing at a unit that is off screen (outside the
// safe area); hidden while the unit can be seen. A unit behind the camera is
// pointed at through the mirrored point, so the arrow still shows its side.
class PositionTip : public Platform::Component, public IUpdatable {
public:
    // The tracked unit; the tip moves at once.
    void SetPivot(Platform::Transform* target);
    Platform::Transform* Pivot() const { return pivot.Get(); }
    // Removes the tip with its object.
    void Destroy();

    // Half the tip's width in canvas units: how far its centre stays from the screen edges.
    float ImageHalfSize() const { return imageHalfSize; }
    bool IsShown() const;

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void SetShown(bool shown);

    Platform::Ref<Platform::UI::Image> image;
    Platform::Ref<Platform::UI::CanvasGroup> canvasGroup;
    Platform::Ref<Platform::UI::UIRect> iconPivot;
    Platform::Ref<Platform::Transform> pivot;
    float imageHalfSize = 0.0f;
    bool registered = false;
};

} // namespace Vorad::UI
