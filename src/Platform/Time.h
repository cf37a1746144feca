#pragma once

#include <cstdint>

namespace Platform {

// Frame time of the engine. Scaled time follows the time scale (pause is 0);
// unscaled time does not. One frame's delta is capped by MaximumDeltaTime.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float cap);
    static double TimeSinceStart(); // scaled seconds since start
    static double UnscaledTime();   // unscaled seconds since start
    static double FixedTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool InFixedStep();

    // Engine use: begins a frame with the measured unscaled delta.
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

} // namespace Platform
