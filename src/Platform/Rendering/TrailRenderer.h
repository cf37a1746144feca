#pragma once

#include <cstddef>
#include <vector>

#include "Platform/Color.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Rendering/TrailPoint.h"

namespace Platform {

// A ribbon behind a moving object. Once a frame, after LateUpdate, it records
// the object's world position while emitting (when it has moved at least
// minVertexDistance since the last point); points older than `time` seconds of
// game time drop off. Points join into strips: the first point recorded after
// emitting was switched off starts a new strip, so a jump made meanwhile draws
// no streak. While emitting, the newest strip reaches on to the object's current
// position. Points live in a ring of maxPoints (the oldest give way); nothing
// is allocated once the trail is enabled.
//
// Fields: "emitting" (true), "time" (0.4), "startWidth" (0.3), "endWidth" (0),
// "startColor", "endColor" (white, clear), "minVertexDistance" (0.05),
// "maxPoints" (64), plus the Renderer fields.
class TrailRenderer : public Renderer {
public:
    ~TrailRenderer() override;

    bool Emitting() const { return emitting_; }
    void SetEmitting(bool value);
    // Forgets every point.
    void Clear();

    float time = 0.4f;
    float startWidth = 0.3f;
    float endWidth = 0;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;

    size_t Capacity() const { return capacity_; }
    // Changing it forgets the points.
    void SetCapacity(size_t points);

    // Oldest first.
    size_t PointCount() const { return count_; }
    const TrailPoint& Point(size_t i) const { return points_[(first_ + i) % points_.size()]; }

    // Drops expired points and, while emitting, records the position; the trail
    // system calls it once a frame.
    void Tick(double now);

    void Serialize(FieldReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    std::vector<TrailPoint> points_;
    size_t capacity_ = 64;
    size_t first_ = 0;
    size_t count_ = 0;
    bool emitting_ = true;
    bool breakPending_ = false;
    int listed_ = -1;
};

} // namespace Platform
