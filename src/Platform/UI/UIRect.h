#pragma once

#include <array>

#include <glm/glm.hpp>

#include "Platform/Component.h"
#include "Platform/Object.h"
#include "Platform/UI/Affine2.h"
#include "Platform/UI/Rect.h"

namespace Platform::UI {

class Canvas;

// The rectangle of an interface object, placed relative to its parent's rectangle.
// Anchors are fractions of the parent rectangle (0,0 lower left, 1,1 upper right);
// with both anchors equal the size is sizeDelta, otherwise the anchored span grows
// by sizeDelta. anchoredPosition moves the pivot away from the anchors' point. The
// object's transform adds its XY position, rotation about Z and scale on top, about
// the pivot. A new rectangle fills its parent. Objects without one fill their
// parent too.
//
// Computed values (LocalRect, corners) are brought up to date on reading; the
// canvas also refreshes them once per frame.
class UIRect final : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    // Lower-left and upper-right corners relative to their anchors.
    glm::vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    glm::vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

    // Values that are not finite are taken as 0.
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Fills the parent, inset by the given margins (left/bottom, right/top).
    void Stretch(glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));
    // Sets the size on an axis (0 = x, 1 = y) keeping the anchors; needs the parent's size.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the object's own space, the pivot at the origin.
    Rect LocalRect();
    glm::vec2 Size() { return LocalRect().size; }
    // Own space to canvas space (canvas units, origin lower left, y up).
    const Affine2& LocalToCanvas();
    // Lower left, upper left, upper right, lower right, in canvas space.
    std::array<glm::vec2, 4> CanvasCorners();
    // Axis-aligned bounds of the corners in canvas space.
    Rect CanvasBounds();
    glm::vec2 CanvasToLocal(glm::vec2 canvasPoint);
    // Window pixels (y down) to own space; false when no canvas holds the object
    // or it is squashed to nothing.
    bool ScreenToLocal(glm::vec2 screenPosition, glm::vec2& local);
    // The root canvas the object is drawn on, if any.
    Canvas* GetCanvas();

    void Serialize(FieldReader& reader) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Canvas;
    friend class LayoutGroup;

    void EnsureUpToDate();
    // Layout writes: no dirty marks, the layout pass is running.
    void DriveAxis(int axis, float anchor, float size, float anchoredPosition);

    glm::vec2 anchorMin_{0.0f};
    glm::vec2 anchorMax_{1.0f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{0.0f};
    glm::vec2 anchoredPosition_{0.0f};

    // Results of the canvas's last pass.
    Rect rect_;
    Affine2 world_;
    Affine2 inverse_;
    bool invertible_ = true;
    Ref<Canvas> canvas_;
    int node_ = -1;
};

} // namespace Platform::UI
