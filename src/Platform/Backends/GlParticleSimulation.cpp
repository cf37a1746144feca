/*
 * Moves the particles of the enabled systems forward on the CPU, ready for a renderer to draw.
 * Step finds or makes an emitter for each system, advances it by the time its own clock has moved,
 * then retires emitters whose system was not seen in this step. Emitters live in reusable slots,
 * with index_ mapping sorted instance ids to slots and free_ listing the vacant ones; these three
 * must change together.
 */
#include "Platform/Backends/GlParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"

namespace Platform {

namespace {

// The state must not be zero, as zero maps to itself and the sequence would stick there.
uint32_t NextRandom(uint32_t& state) {
    // xorshift32: cheap, and private to the renderer so seeded runs stay the same.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// The upper 24 bits fit a float exactly, giving values from 0 up to 16777215/16777216, so 1 is not
// reached.
float Uniform(uint32_t& state) { return static_cast<float>(NextRandom(state) >> 8) * (1.0f / 16777216.0f); }

// Draws points in the surrounding cube until one lies in the sphere, about 52 in 100 do; the
// centre is the fallback after 16 misses.
glm::vec3 InUnitSphere(uint32_t& state) {
    for (int tries = 0; tries < 16; ++tries) {
        const glm::vec3 p(Uniform(state) * 2 - 1, Uniform(state) * 2 - 1, Uniform(state) * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return glm::vec3(0.0f);
}

// Points within 0.01 of the centre are redrawn, since dividing by so short a length is unreliable.
glm::vec3 UnitDirection(uint32_t& state) {
    for (int tries = 0; tries < 16; ++tries) {
        const glm::vec3 p = InUnitSphere(state);
        const float length2 = glm::dot(p, p);
        if (length2 > 1e-4f) return p / std::sqrt(length2);
    }
    return {0.0f, 1.0f, 0.0f};
}

double ClockOf(const ParticleSystem& system) {
    return system.unscaledTime ? Time::UnscaledTime() : Time::TimeSinceStart();
}

} // namespace

size_t GlParticleSimulation::ParticleCount() const {
    size_t n = 0;
    for (const Emitter& e : emitters_)
        if (e.inUse) n += e.particles.size();
    return n;
}

void GlParticleSimulation::Clear() {
    emitters_.clear();
    index_.clear();
    free_.clear();
}

// May grow emitters_, which invalidates references from earlier calls; Step is done with one
// emitter before it acquires the next.
GlParticleSimulation::Emitter& GlParticleSimulation::Acquire(ParticleSystem& system) {
    const uint64_t id = system.InstanceID();
    auto it = std::lower_bound(index_.begin(), index_.end(), std::make_pair(id, size_t{0}),
                               [](const auto& a, const auto& b) { return a.first < b.first; });
    if (it != index_.end() && it->first == id) return emitters_[it->second];
    size_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = emitters_.size();
        emitters_.emplace_back();
    }
    Emitter& e = emitters_[slot];
    e.system = &system;
    e.id = id;
    e.particles.clear();
    e.inUse = true;
    // Starting at the present makes the first time step zero.
    e.lastTime = ClockOf(system);
    e.lastPlayback = 0;
    e.wasPlaying = false;
    e.carry = 0;
    // The lowest bit is forced on so the seed cannot be zero.
    e.random = static_cast<uint32_t>(id * 2654435761u) | 1u;
    index_.insert(it, {id, slot});
    return e;
}

void GlParticleSimulation::Emit(Emitter& e, ParticleSystem& system, int count) {
    if (count <= 0) return;
    const glm::vec3 origin = system.transform() ? system.transform()->Position() : glm::vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        // New particles go to the back and removals keep the order, so the front is the oldest.
        if (e.particles.size() >= kMaxPerSystem) e.particles.erase(e.particles.begin());
        SimulatedParticle p;
        const glm::vec3 offset = InUnitSphere(e.random) * system.shapeRadius;
        const float reach = glm::length(offset);
        // With a radius of zero the offset has no direction, so a random one is drawn.
        const glm::vec3 direction = reach > 1e-4f ? offset / reach : UnitDirection(e.random);
        p.position = origin + offset;
        p.velocity = direction * system.startSpeed;
        p.lifetime = system.startLifetime;
        p.size = system.startSize;
        p.color = system.startColor;
        e.particles.push_back(p);
    }
}

void GlParticleSimulation::Advance(Emitter& e, ParticleSystem& system) {
    const double now = ClockOf(system);
    const auto dt = static_cast<float>(std::max(0.0, now - e.lastTime));
    e.lastTime = now;
    // Existing particles move before new ones are emitted, so newcomers are first seen at age zero
    // and at their starting place.
    for (SimulatedParticle& p : e.particles) {
        p.age += dt;
        p.velocity.y -= system.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(e.particles, [](const SimulatedParticle& p) { return p.age >= p.lifetime; });

    const bool playing = system.IsPlaying();
    const float playback = system.PlaybackTime();
    if (playing) {
        // A fresh Play, or a loop wrapping round, starts a cycle: its burst goes out first.
        const bool newCycle = !e.wasPlaying || playback < e.lastPlayback;
        if (newCycle) Emit(e, system, system.burstCount);
        const float elapsed = newCycle ? playback : playback - e.lastPlayback;
        // The fraction left over is carried on: 10 per second over 0.25 seconds gives 2.5, so two
        // go out now and 0.5 waits for the next step.
        e.carry += static_cast<double>(system.emissionRate) * std::max(0.0f, elapsed);
        const double whole = std::floor(e.carry);
        e.carry -= whole;
        // Capping before the cast keeps a huge count inside int's range; more than the cap would
        // be pushed out at once anyway.
        Emit(e, system, static_cast<int>(std::min(whole, static_cast<double>(kMaxPerSystem))));
    } else {
        e.carry = 0;
    }
    e.wasPlaying = playing;
    e.lastPlayback = playback;
    e.tint = system.material ? system.material->color : Color{};
}

void GlParticleSimulation::Step() {
    ++stepCount_;
    for (ParticleSystem* system : ParticleSystem::Enabled()) {
        Emitter& e = Acquire(*system);
        e.lastStep = stepCount_;
        Advance(e, *system);
    }
    // Systems switched off or destroyed since: nothing of them stays on screen.
    for (size_t i = 0; i < emitters_.size(); ++i) {
        Emitter& e = emitters_[i];
        // An emitter goes when its system was not stamped in this step or its reference has become
        // empty. The slot itself stays in place, because index_ stores positions in emitters_.
        if (!e.inUse || (e.lastStep == stepCount_ && e.system)) continue;
        e.inUse = false;
        e.particles.clear();
        e.system.Reset();
        const uint64_t id = e.id;
        std::erase_if(index_, [id](const auto& entry) { return entry.first == id; });
        free_.push_back(i);
    }
}

} // namespace Platform
