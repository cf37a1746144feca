#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Color.h"
#include "Platform/Object.h"

namespace Platform {

class ParticleSystem;

struct SimulatedParticle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    Color color;
};

// The particles of every enabled ParticleSystem, simulated in world space from
// its fields: a burst at the start of each cycle, emissionRate per second while
// playing, from a sphere of shapeRadius, startSpeed outwards, pulled down by
// gravity (units per second squared), fading out over their lifetime. Each
// system runs on its own clock (game time, or unscaled), so a paused game holds
// its effects still. It draws on no game randomness: rendering never changes a
// seeded run.
class GlParticleSimulation {
public:
    struct Emitter {
        Ref<ParticleSystem> system;
        uint64_t id = 0;
        std::vector<SimulatedParticle> particles;
        Color tint; // the material's colour, multiplied in
        // Free emitters wait for the next new system.
        bool inUse = false;

    private:
        friend class GlParticleSimulation;
        double lastTime = 0;
        float lastPlayback = 0;
        bool wasPlaying = false;
        double carry = 0; // fraction of a particle owed by the rate
        uint32_t random = 1;
        uint64_t lastStep = 0;
    };

    // Most particles one system keeps; beyond that the oldest make room.
    static constexpr size_t kMaxPerSystem = 2048;

    // Advances every enabled system to its clock's present.
    void Step();
    // Emitters in use, with their live particles.
    const std::vector<Emitter>& Emitters() const { return emitters_; }
    size_t ParticleCount() const;
    // Forgets everything (a new world).
    void Clear();

private:
    Emitter& Acquire(ParticleSystem& system);
    void Advance(Emitter& emitter, ParticleSystem& system);
    void Emit(Emitter& emitter, ParticleSystem& system, int count);

    std::vector<Emitter> emitters_;
    // (instance id, index into emitters_), sorted by id.
    std::vector<std::pair<uint64_t, size_t>> index_;
    std::vector<size_t> free_;
    uint64_t stepCount_ = 0;
};

} // namespace Platform
