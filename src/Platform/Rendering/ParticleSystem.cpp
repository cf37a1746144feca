/*
 * Tracks when a particle effect emits and which systems are enabled; no particle is simulated
 * here. Nothing ticks: a start time, a stop time and two flags are kept, and queries compare them
 * with the current clock. Play begins a run, Stop fixes its end and disabling wipes it. Each
 * system remembers its index in the shared list, so it can leave without a search.
 */
#include "Platform/Rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/ProcessStatics.h"
#include "Platform/Time.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(ParticleSystem);

namespace {
// Later than any clock reading, and still infinite after a lifetime is added.
constexpr double kNever = std::numeric_limits<double>::infinity();

std::vector<ParticleSystem*> g_enabled;

const bool registered = [] {
    ProcessStatics::OnReset([] { g_enabled.clear(); });
    return true;
}();
} // namespace

// Covers a system destroyed while still listed; otherwise Unlist returns at once.
ParticleSystem::~ParticleSystem() { Unlist(); }

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() { return g_enabled; }

void ParticleSystem::Unlist() {
    if (listed_ < 0) return;
    const auto at = static_cast<size_t>(listed_);
    listed_ = -1;
    // The list may have been cleared by a process reset meanwhile.
    if (at >= g_enabled.size() || g_enabled[at] != this) return;
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B], and C's index becomes
    // 0.
    ParticleSystem* last = g_enabled.back();
    g_enabled[at] = last;
    g_enabled.pop_back();
    // When this system was itself last, its index must stay -1.
    if (last != this) last->listed_ = static_cast<int>(at);
}

// The stored times are readings of this clock, so they compare properly only while unscaledTime
// stays the same during a run.
double ParticleSystem::Now() const { return unscaledTime ? Time::UnscaledTime() : Time::TimeSinceStart(); }

void ParticleSystem::Play() {
    playing_ = true;
    everPlayed_ = true;
    // Calling Play during a run starts it over from now.
    startedAt_ = Now();
    stoppedAt_ = kNever;
}

void ParticleSystem::Stop() {
    if (!playing_) return;
    // A one-shot that has already run out keeps its natural end: started at 10 with duration 1 and
    // stopped at 15, it ended at 11. EmissionEnd must be read before playing_ is cleared, or it
    // would return the old stoppedAt_.
    stoppedAt_ = std::min(Now(), EmissionEnd());
    playing_ = false;
}

double ParticleSystem::EmissionEnd() const {
    if (!playing_) return stoppedAt_;
    return loop ? kNever : startedAt_ + static_cast<double>(duration);
}

// playing_ stays true after a one-shot runs out, so the clock has to be asked as well.
bool ParticleSystem::IsPlaying() const { return playing_ && Now() < EmissionEnd(); }

bool ParticleSystem::IsAlive() const {
    // The last particle may leave just as emission ends: started at 10 with duration 1 and
    // lifetime 1, the system is alive until 12. Without everPlayed_, a system never played would
    // count as alive early on, its stop time being 0.
    return everPlayed_ && Now() < EmissionEnd() + static_cast<double>(startLifetime);
}

float ParticleSystem::PlaybackTime() const {
    if (!IsPlaying()) return 0;
    const double t = Now() - startedAt_;
    // With duration 1, a loop 2.5 seconds in is at 0.5.
    return static_cast<float>(loop ? std::fmod(t, static_cast<double>(duration)) : t);
}

void ParticleSystem::Serialize(FieldReader& r) {
    r.Optional("playOnAwake", playOnAwake).Optional("loop", loop).Optional("duration", duration);
    r.Optional("emissionRate", emissionRate).Optional("burstCount", burstCount).Optional("startColor", startColor);
    r.Optional("startSize", startSize).Optional("startSpeed", startSpeed).Optional("startLifetime", startLifetime);
    r.Optional("shapeRadius", shapeRadius).Optional("gravity", gravity).Optional("unscaledTime", unscaledTime);
    r.Optional("material", material);
    auto check = [&r](const char* key, float value, bool positive) {
        if (!std::isfinite(value) || value < 0 || (positive && value == 0))
            r.FailAt(r.ChildPath(key), std::string(key) + (positive ? " must be positive" : " must not be negative"));
    };
    // A zero duration would also leave PlaybackTime's fmod without a valid divisor.
    check("duration", duration, true);
    check("emissionRate", emissionRate, false);
    check("startSize", startSize, false);
    check("startSpeed", startSpeed, false);
    check("startLifetime", startLifetime, true);
    check("shapeRadius", shapeRadius, false);
    if (!std::isfinite(gravity)) r.FailAt(r.ChildPath("gravity"), "gravity must be finite");
    if (burstCount < 0) r.FailAt(r.ChildPath("burstCount"), "burstCount must not be negative");
}

void ParticleSystem::OnEnable() {
    // Guards against a second entry for a system already listed.
    if (listed_ < 0) {
        listed_ = static_cast<int>(g_enabled.size());
        g_enabled.push_back(this);
    }
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Unlist();
    // Nothing of it stays on screen while it is off.
    playing_ = false;
    // Makes IsAlive false at once, without waiting out the particles' lifetime.
    everPlayed_ = false;
    stoppedAt_ = 0;
}

} // namespace Platform
