/*
 * Records the paths of moving objects as points in fixed rings and drives the enabled trails from
 * one engine system. OnEnable sizes the ring, hooks the system into the current engine and lists
 * the trail; each frame the system calls Tick, which drops expired points and then may add the
 * current position. first_ and count_ mark the live part of the ring, so dropping the oldest point
 * moves no data. listed_ is the index in the system's list, separate from the one Renderer keeps.
 */
#include "Platform/Rendering/TrailRenderer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(TrailRenderer);

namespace {

// Generous for a trail of a second at 60 frames; guards against typos like 1e9.
constexpr size_t kMaxCapacity = 4096;

struct TrailSystem {
    std::vector<TrailRenderer*> trails;
    Engine* hooked = nullptr;
};
TrailSystem g;

const bool registered = [] {
    ProcessStatics::OnReset([] {
        g.trails.clear();
        g.hooked = nullptr;
    });
    return true;
}();

void Hook() {
    Engine* engine = Engine::Current();
    // Adds the system once per engine. Without a current engine nothing is hooked, and the next
    // trail to be enabled tries again.
    if (!engine || g.hooked == engine) return;
    g.hooked = engine;
    // After LateUpdate, so the points are where the objects are drawn this frame.
    engine->AddSystem(SystemPhase::BeforeRender, 0, [](float) {
        const double now = Time::TimeSinceStart();
        // By index: a trail's tick never enables or disables another.
        for (size_t i = 0; i < g.trails.size(); ++i) g.trails[i]->Tick(now);
    });
}

} // namespace

TrailRenderer::~TrailRenderer() { Unlist(); }

void TrailRenderer::SetEmitting(bool value) {
    // Tick uses the mark up at the next recorded point, so switching off and on between two ticks
    // still splits the strip.
    if (emitting_ && !value) breakPending_ = true;
    emitting_ = value;
}

void TrailRenderer::Clear() {
    first_ = 0;
    count_ = 0;
}

void TrailRenderer::SetCapacity(size_t points) {
    if (points < 2 || points > kMaxCapacity) {
        Log::Warning("TrailRenderer on '", gameObject() ? gameObject()->Name() : std::string("?"),
                     "': maxPoints must lie in 2..", kMaxCapacity, "; left at ", capacity_);
        return;
    }
    capacity_ = points;
    Clear();
    // An empty ring means the trail was not enabled yet; OnEnable allocates it then.
    if (!points_.empty()) points_.assign(capacity_, TrailPoint{});
}

// Expiry comes before the emitting test, so a trail that is switched off still shrinks away. With
// a time of 0.5, a point recorded at 10.0 goes once now reaches 10.5.
void TrailRenderer::Tick(double now) {
    // Expired points leave from the old end.
    while (count_ > 0 && !(now - Point(0).time < static_cast<double>(time))) {
        first_ = (first_ + 1) % points_.size();
        --count_;
    }
    if (!emitting_ || points_.empty()) return;
    const glm::vec3 at = transform()->Position();
    const bool newStrip = count_ == 0 || breakPending_;
    // A new strip skips the distance test, so its first point is recorded even where the last
    // strip ended.
    if (!newStrip && glm::distance(at, Point(count_ - 1).position) < minVertexDistance) return;
    breakPending_ = false;
    // A full ring gives up its oldest point. With 4 slots and first_ at 3, first_ becomes 0 and
    // the new point goes to (0 + 3) % 4 = 3, the slot just freed.
    if (count_ == points_.size()) {
        first_ = (first_ + 1) % points_.size();
        --count_;
    }
    points_[(first_ + count_) % points_.size()] = TrailPoint{at, now, newStrip};
    ++count_;
}

void TrailRenderer::Serialize(FieldReader& r) {
    Renderer::Serialize(r);
    // Locals start from the current values, so an absent field changes nothing.
    bool emitting = emitting_;
    int maxPoints = static_cast<int>(capacity_);
    r.Optional("emitting", emitting).Optional("time", time).Optional("startWidth", startWidth);
    r.Optional("endWidth", endWidth).Optional("startColor", startColor).Optional("endColor", endColor);
    r.Optional("minVertexDistance", minVertexDistance).Optional("maxPoints", maxPoints);
    if (!(std::isfinite(time) && time >= 0)) r.FailAt(r.ChildPath("time"), "time must be seconds, not negative");
    if (!(std::isfinite(startWidth) && startWidth >= 0 && std::isfinite(endWidth) && endWidth >= 0))
        r.FailAt(r.ChildPath(std::isfinite(startWidth) && startWidth >= 0 ? "endWidth" : "startWidth"),
                 "widths must be finite and not negative");
    if (!(std::isfinite(minVertexDistance) && minVertexDistance >= 0))
        r.FailAt(r.ChildPath("minVertexDistance"), "minVertexDistance must be finite and not negative");
    if (maxPoints < 2 || static_cast<size_t>(maxPoints) > kMaxCapacity)
        r.FailAt(r.ChildPath("maxPoints"), "maxPoints must lie in 2.." + std::to_string(kMaxCapacity));
    emitting_ = emitting;
    // The ring is not resized here; OnEnable does that when its size differs from capacity_.
    capacity_ = static_cast<size_t>(maxPoints);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    if (points_.size() != capacity_) points_.assign(capacity_, TrailPoint{});
    // Back from being switched off (a pooled bullet, say): start afresh where it is now.
    Clear();
    breakPending_ = false;
    if (listed_ >= 0) return;
    Hook();
    listed_ = static_cast<int>(g.trails.size());
    g.trails.push_back(this);
}

void TrailRenderer::OnDisable() {
    // This Unlist hides the private one of Renderer, so the base call below is still needed to
    // leave the renderer list.
    Unlist();
    Renderer::OnDisable();
}

void TrailRenderer::Unlist() {
    if (listed_ < 0) return;
    const auto at = static_cast<size_t>(listed_);
    listed_ = -1;
    // A process reset may have emptied the list and left listed_ stale.
    if (at >= g.trails.size() || g.trails[at] != this) return;
    TrailRenderer* last = g.trails.back();
    g.trails[at] = last;
    g.trails.pop_back();
    if (last != this) last->listed_ = static_cast<int>(at);
}

} // namespace Platform
