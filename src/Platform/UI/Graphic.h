#pragma once

#include <glm/glm.hpp>

#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/UI/Affine2.h"
#include "Platform/UI/LayoutSizes.h"
#include "Platform/UI/Rect.h"

namespace Platform::UI {

class UIDrawList;
class UIRect;

// Something drawn in an object's rectangle: an image or a text. The topmost graphic
// with raycastTarget under a touch is what the event system hits. One per object.
class Graphic : public Component {
public:
    // Where and how the canvas asks a graphic to draw this frame.
    struct DrawContext {
        Affine2 toCanvas; // own space to canvas space
        Rect rect;        // own rectangle, pivot at the origin
        glm::vec2 pivot{0.5f};
        float alpha = 1; // of the canvas groups above
        bool clipped = false;
        Rect clip; // canvas units
    };

    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value);
    UIRect* GetRect() const;

    // Adds this graphic's geometry to the list.
    virtual void Populate(UIDrawList& list, const DrawContext& context) = 0;
    // Layout input of the graphic on an axis (0 = x); false when it has no opinion.
    virtual bool GetLayoutSizes(int axis, glm::vec2 rectSize, LayoutSizes& out) {
        (void)axis;
        (void)rectSize;
        (void)out;
        return false;
    }

    void Serialize(FieldReader& reader) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Colour with the groups' alpha applied, as vertices carry it.
    Color VertexColor(const DrawContext& context) const {
        Color c = color_;
        c.a *= context.alpha;
        return c;
    }

    Color color_;
    bool raycastTarget_ = true;
};

} // namespace Platform::UI
