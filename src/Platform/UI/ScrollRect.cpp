/*
 * Moves a content rectangle under a viewport by dragging, coasting and springing back. Pointer
 * handlers turn the finger's travel into an anchored position; the late update phase adds spring
 * or coasting, measures the speed of a drag and raises the change event. They share view_ and
 * bounds_, both in the viewport's space, which UpdateBounds must refresh before CalculateOffset
 * reads them. Viewport distances are added to anchored positions unscaled, so one unit must mean
 * the same in both.
 */
#include "Platform/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/GameObject.h"
#include "Platform/Time.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(ScrollRect);

namespace {
// How far content pulled past an edge by `over` is drawn: less and less the further.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // Nears viewSize but stays below it: with a view of 100, a pull of 100 gives (1 - 1 / 1.55) *
    // 100, about 35. The sign of over is kept.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Elasticity may be 0, so this floor keeps omega finite.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step passed the target from either side; stopping on it keeps the spring from
    // swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

bool Near(float a, float b) { return std::abs(a - b) <= 1e-4f * std::max({1.0f, std::abs(a), std::abs(b)}); }
} // namespace

UIRect* ScrollRect::Viewport() const {
    if (UIRect* v = viewport_.Get()) return v;
    return GetComponent<UIRect>();
}

void ScrollRect::SetElasticity(float seconds) {
    if (std::isfinite(seconds)) elasticity_ = std::max(seconds, 0.0f);
}

void ScrollRect::SetDecelerationRate(float rate) {
    if (std::isfinite(rate)) deceleration_ = std::clamp(rate, 0.0f, 1.0f);
}

// Refreshes view_ and bounds_. Without a viewport or content it returns false and both keep their
// last values.
bool ScrollRect::UpdateBounds() {
    UIRect* view = Viewport();
    UIRect* content = content_.Get();
    if (!view || !content) return false;
    view_ = view->LocalRect();
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2& c : content->CanvasCorners()) {
        const glm::vec2 p = view->CanvasToLocal(c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view sits in it by its pivot, as if it filled it.
    glm::vec2 size = hi - lo;
    glm::vec2 center = (lo + hi) * 0.5f;
    const glm::vec2 excess = view_.size - size;
    const glm::vec2 pivot = content->Pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0) {
            // The edge at the pivot stays put and the box grows away from it: content at 0..40
            // with pivot 0 in a view of 0..100 gets center 20 + 30 = 50 and becomes 0..100.
            center[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = view_.size[a];
        }
    }
    bounds_ = Rect(center - size * 0.5f, size);
    return true;
}

// Gives the shift that closes the gap left at an edge once the content has moved by delta. With a
// view of 0..100 and bounds of 0..300, a delta of 20 gives -20. UpdateBounds makes bounds_ at
// least as large as the view, so an axis has a gap at one end at most.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movement_ == MovementType::Unrestricted) return offset;
    const glm::vec2 lo = bounds_.min + delta, hi = bounds_.Max() + delta;
    if (horizontal_) {
        const float toMax = view_.Max().x - hi.x, toMin = view_.min.x - lo.x;
        if (toMin < -0.001f)
            offset.x = toMin;
        else if (toMax > 0.001f)
            offset.x = toMax;
    }
    if (vertical_) {
        const float toMax = view_.Max().y - hi.y, toMin = view_.min.y - lo.y;
        if (toMax > 0.001f)
            offset.y = toMax;
        else if (toMin < -0.001f)
            offset.y = toMin;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    UIRect* content = content_.Get();
    if (!content) return;
    const glm::vec2 current = content->AnchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

Rect ScrollRect::ViewBounds() {
    UpdateBounds();
    return view_;
}

Rect ScrollRect::ContentBounds() {
    UpdateBounds();
    return bounds_;
}

float ScrollRect::NormalizedOnAxis(int axis) {
    if (!UpdateBounds()) return 0;
    const float hidden = bounds_.size[axis] - view_.size[axis];
    // With nothing to scroll there is no share to work out, so the answer is one end or the other.
    if (hidden <= 0 || Near(bounds_.size[axis], view_.size[axis]))
        return view_.min[axis] > bounds_.min[axis] ? 1.0f : 0.0f;
    // With view min 0, bounds min -50 and 200 hidden this is 0.25. Content pulled past an edge
    // gives values outside 0..1.
    return (view_.min[axis] - bounds_.min[axis]) / hidden;
}

float ScrollRect::HorizontalNormalizedPosition() { return NormalizedOnAxis(0); }
float ScrollRect::VerticalNormalizedPosition() { return NormalizedOnAxis(1); }
glm::vec2 ScrollRect::NormalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalized(position.x, 0);
    SetNormalized(position.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    if (!std::isfinite(value) || !UpdateBounds()) return;
    UIRect* content = content_.Get();
    const float hidden = bounds_.size[axis] - view_.size[axis];
    const float wantedMin = view_.min[axis] - value * hidden;
    glm::vec2 position = content->AnchoredPosition();
    // The value is not clamped, and the content is set directly rather than through
    // SetContentAnchoredPosition, so this also moves an axis that is switched off.
    const float target = position[axis] + wantedMin - bounds_.min[axis];
    if (std::abs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        content->SetAnchoredPosition(position);
        // Leftover coasting would carry the content away from the position just set.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    UIRect* view = Viewport();
    if (dragging_ || !view || !content_) return;
    if (!view->ScreenToLocal(e.screenPosition, pointerStart_)) return;
    UpdateBounds();
    contentStart_ = content_->AnchoredPosition();
    dragging_ = true;
    dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    UIRect* view = Viewport();
    if (!dragging_ || e.pointerId != dragPointer_ || !view || !content_) return;
    glm::vec2 cursor;
    if (!view->ScreenToLocal(e.screenPosition, cursor)) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so the softened pull does not
    // build up and the content stays tied to the finger.
    glm::vec2 position = contentStart_ + (cursor - pointerStart_);
    const glm::vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    if (movement_ == MovementType::Elastic) {
        // position now lies at the edge, and the softened pull is put back on: an offset of -100
        // in a view of 100 ends about 35 past it.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view_.size[a]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId != dragPointer_) return;
    dragging_ = false;
    dragPointer_ = -1;
}

void ScrollRect::OnFramePhase(FramePhase phase, float) {
    if (phase != FramePhase::LateUpdate || !content_ || !UpdateBounds()) return;
    // Interface motion goes on while the game is paused.
    const float dt = Time::UnscaledDeltaTime();
    // The drag speed below divides by dt. The previous values stay untouched, so a change is still
    // reported in a later frame.
    if (dt <= 0) return;
    UIRect* content = content_.Get();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movement_ == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity_, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia_) {
                // The power makes slowing independent of the frame rate: at 0.135, a speed of 1000
                // falls to 135 in one second, however many frames that takes.
                velocity_[a] *= std::pow(deceleration_, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movement_ == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
        // previousPosition_ is still last frame's, so this must run before NotifyIfChanged. The
        // blend evens out jerky input: a dt of 0.02 takes a fifth of the difference.
        const glm::vec2 measured = (content->AnchoredPosition() - previousPosition_) / dt;
        velocity_ += (measured - velocity_) * std::min(dt * 10.0f, 1.0f);
    }
    NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
    UIRect* content = content_.Get();
    if (!content) return;
    const glm::vec2 position = content->AnchoredPosition();
    const bool changed =
        !havePrevious_ || view_ != previousView_ || bounds_ != previousBounds_ || position != previousPosition_;
    // Stored before the event is raised, so a move made by a listener counts as a change next
    // time.
    previousView_ = view_;
    previousBounds_ = bounds_;
    previousPosition_ = position;
    if (changed && havePrevious_) onValueChanged.Raise(NormalizedPosition());
    havePrevious_ = true;
}

void ScrollRect::OnEnable() { EnablePhase(FramePhase::LateUpdate); }

void ScrollRect::OnDisable() {
    DisablePhase(FramePhase::LateUpdate);
    // A drag still marked as running would make OnBeginDrag refuse later ones.
    dragging_ = false;
    dragPointer_ = -1;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::Serialize(FieldReader& r) {
    r.Optional("content", content_)
        .Optional("viewport", viewport_)
        .Optional("horizontal", horizontal_)
        .Optional("vertical", vertical_)
        .Optional("movementType", movement_)
        .Optional("elasticity", elasticity_)
        .Optional("inertia", inertia_)
        .Optional("decelerationRate", deceleration_);
    // Written as a negation so that not-a-number fails too.
    if (!(elasticity_ >= 0)) r.FailAt(r.ChildPath("elasticity"), "elasticity cannot be negative");
    if (!(deceleration_ >= 0 && deceleration_ <= 1))
        r.FailAt(r.ChildPath("decelerationRate"), "decelerationRate must be 0 to 1");
}

} // namespace Platform::UI
