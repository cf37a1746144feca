#pragma once

#include <vector>

#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/Rendering/MaterialRef.h"

namespace Platform {

// What an effect emits and for how long; the renderer simulates and draws the
// particles from these values. Playing lasts `duration` seconds, then a one-shot
// system stops by itself (a looping one plays on until Stop). Particles emitted
// live on for up to startLifetime after that, which IsAlive covers. Time is
// game time unless unscaledTime is set. Disabling stops it; enabling plays it
// when playOnAwake is set.
//
// Fields: "playOnAwake" (true), "loop" (false), "duration" (1), "emissionRate"
// (particles per second, 10), "burstCount" (at each start of a cycle, 0),
// "startColor", "startSize" (0.2), "startSpeed" (2), "startLifetime" (1),
// "shapeRadius" (emitted from a sphere of it, 0), "gravity" (0), "unscaledTime",
// "material".
class ParticleSystem : public Component {
public:
    ~ParticleSystem() override;

    // The enabled systems, in no particular order (the renderer walks them).
    static const std::vector<ParticleSystem*>& Enabled();

    void Play();
    // Stops emitting; particles already out fade through their lifetime.
    void Stop();
    bool IsPlaying() const;
    // Playing, or particles emitted may still be on screen.
    bool IsAlive() const;
    // Seconds into the current cycle (0 when not playing).
    float PlaybackTime() const;

    bool playOnAwake = true;
    bool loop = false;
    float duration = 1;
    float emissionRate = 10;
    int burstCount = 0;
    Color startColor;
    float startSize = 0.2f;
    float startSpeed = 2;
    float startLifetime = 1;
    float shapeRadius = 0;
    float gravity = 0;
    bool unscaledTime = false;
    MaterialRef material;

    void Serialize(FieldReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    double Now() const;
    // When emission stopped (by Stop or by reaching the end), if it has.
    double EmissionEnd() const;

    void Unlist();

    int listed_ = -1;
    bool playing_ = false;
    double startedAt_ = 0;
    // Set by Stop: when emission ended.
    double stoppedAt_ = 0;
    bool everPlayed_ = false;
};

} // namespace Platform
