/*
 * Holds the engine clock in one shared state that BeginFrame advances per frame and BeginFixedStep
 * per fixed step. While a fixed step is open, DeltaTime and TimeSinceStart return the fixed
 * values, so the same game code works in both kinds of step. EndFixedStep must close the step, or
 * frame code goes on reading fixed time.
 */
#include "Platform/Time.h"

#include <algorithm>

namespace Platform {

namespace {
struct State {
    float delta = 0;
    float unscaledDelta = 0;
    float fixedDelta = 0.02f;
    float maxDelta = 1.0f / 3.0f;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float scale = 1;
    uint64_t frame = 0;
    int targetFps = -1;
    bool inFixed = false;
};
State g;
} // namespace

float Time::DeltaTime() { return g.inFixed ? g.fixedDelta : g.delta; }
float Time::UnscaledDeltaTime() { return g.unscaledDelta; }
float Time::FixedDeltaTime() { return g.fixedDelta; }
// The floor keeps the step above zero, so a fixed step moves time forward.
void Time::SetFixedDeltaTime(float step) { g.fixedDelta = std::max(step, 0.0001f); }
float Time::MaximumDeltaTime() { return g.maxDelta; }
void Time::SetMaximumDeltaTime(float cap) { g.maxDelta = std::max(cap, 0.0001f); }
double Time::TimeSinceStart() { return g.inFixed ? g.fixedTime : g.time; }
double Time::UnscaledTime() { return g.unscaledTime; }
double Time::FixedTime() { return g.fixedTime; }
float Time::TimeScale() { return g.scale; }
void Time::SetTimeScale(float scale) { g.scale = std::max(scale, 0.0f); }
uint64_t Time::FrameCount() { return g.frame; }
int Time::TargetFrameRate() { return g.targetFps; }
void Time::SetTargetFrameRate(int fps) { g.targetFps = fps; }
bool Time::InFixedStep() { return g.inFixed; }

void Time::BeginFrame(float unscaledDelta) {
    // With the default cap, a 2 s hitch counts as 0.333 s, and at scale 0.5 delta becomes 0.167 s.
    // Negative input counts as 0. Unscaled time adds the capped value too, so it can fall behind
    // real time.
    const float capped = std::clamp(unscaledDelta, 0.0f, g.maxDelta);
    g.unscaledDelta = capped;
    g.unscaledTime += capped;
    g.delta = capped * g.scale;
    g.time += g.delta;
    ++g.frame;
}

void Time::BeginFixedStep() {
    g.inFixed = true;
    g.fixedTime += g.fixedDelta;
}

void Time::EndFixedStep() { g.inFixed = false; }

void Time::Reset() { g = State{}; }

} // namespace Platform
