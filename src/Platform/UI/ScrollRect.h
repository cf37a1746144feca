#pragma once

#include <utility>

#include <glm/glm.hpp>

#include "Platform/Event.h"
#include "Platform/FieldReader.h"
#include "Platform/Object.h"
#include "Platform/UI/IBeginDragHandler.h"
#include "Platform/UI/IDragHandler.h"
#include "Platform/UI/IEndDragHandler.h"
#include "Platform/UI/IInitializePotentialDragHandler.h"
#include "Platform/UI/Rect.h"

namespace Platform::UI {

class UIRect;

// A view onto content larger than it: dragging moves the content's anchored
// position inside the viewport (this object's rectangle unless another is set),
// on the axes allowed. Clamped movement stops at the edges; elastic lets the
// content be pulled past them and springs back. Released content coasts and slows
// down (inertia). The normalised position is 0..1 per axis: 0 shows the content's
// left / bottom edge, 1 its right / top edge. Put a RectMask on the viewport to
// hide the content outside it.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // The normalised position, whenever the content moved or resized.
    Event<glm::vec2> onValueChanged;

    UIRect* Content() const { return content_.Get(); }
    void SetContent(UIRect* content) { content_ = Ref<UIRect>(content); }
    UIRect* Viewport() const;
    void SetViewport(UIRect* viewport) { viewport_ = Ref<UIRect>(viewport); }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType GetMovementType() const { return movement_; }
    void SetMovementType(MovementType type) { movement_ = type; }
    // Seconds an elastic pull takes to spring back.
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds);
    bool Inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // Share of the speed kept after one second of coasting.
    float DecelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float rate);

    // Canvas units per second, in the viewport's space.
    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition();
    float VerticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }
    // The viewport's rectangle and the content's bounds, in the viewport's space.
    Rect ViewBounds();
    Rect ContentBounds();

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnFramePhase(FramePhase phase, float deltaTime) override;

    void Serialize(FieldReader& reader) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalized(float value, int axis);
    float NormalizedOnAxis(int axis);
    void NotifyIfChanged();

    Ref<UIRect> content_;
    Ref<UIRect> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;

    Rect view_, bounds_;
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    int dragPointer_ = -1;
    glm::vec2 pointerStart_{0.0f}, contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    Rect previousView_, previousBounds_;
    bool havePrevious_ = false;
};

} // namespace Platform::UI

namespace Platform {
template <>
struct EnumNames<UI::ScrollRect::MovementType> {
    static constexpr std::pair<const char*, UI::ScrollRect::MovementType> values[] = {
        {"Unrestricted", UI::ScrollRect::MovementType::Unrestricted},
        {"Elastic", UI::ScrollRect::MovementType::Elastic},
        {"Clamped", UI::ScrollRect::MovementType::Clamped}};
};
} // namespace Platform
