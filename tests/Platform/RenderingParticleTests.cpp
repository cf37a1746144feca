/*
 * Drives a particle system in frames of 1/60 s and checks two separate states: playing, which
 * lasts for the duration or until a stop, and alive, which also covers particles still out after
 * emission ended. Most tests build an effect with Make, advance it with Run and read both states
 * in between; the last one reads the fields a template filled in instead. Game time scale and the
 * object's active flag are the outside switches tried.
 */
#include <gmock/gmock.h>

#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Template.h"
#include "Platform/Time.h"
#include "PlatformTestSupport.h"

using namespace Platform;

namespace {

class RenderingParticles : public PlatformTests::PlatformWorld {
protected:
    // Frames of 1/60 s until `seconds` have passed.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The object is inactive while the fields are set, so the activation at the end is the first
    // one to see them. Without that, playOnAwake would be judged on its default value.
    ParticleSystem* Make(bool playOnAwake, bool loop, float duration, float lifetime = 0.5f) {
        GameObject* o = PlatformWorld::Make("Effect");
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->loop = loop;
        ps->duration = duration;
        ps->startLifetime = lifetime;
        o->SetActive(true);
        return ps;
    }
};

TEST_F(RenderingParticles, AOneShotEndsByItselfAfterItsDuration) {
    ParticleSystem* ps = Make(true, false, 0.5f, 0.25f);
    EXPECT_TRUE(ps->IsPlaying());
    Run(0.4f);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_NEAR(ps->PlaybackTime(), 0.4f, 1e-3);
    // Now at 0.6 s, past the 0.5 s duration. A particle born at the very end lives until 0.75 s,
    // so the next run, to 0.8 s, outlasts it.
    Run(0.2f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->PlaybackTime(), 0);
    // Its last particles are still out for their lifetime.
    EXPECT_TRUE(ps->IsAlive());
    Run(0.2f);
    EXPECT_FALSE(ps->IsAlive());
    // Stop after the end changes nothing; Play starts it again.
    ps->Stop();
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    Run(0.6f);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(RenderingParticles, ALoopPlaysUntilStopped) {
    ParticleSystem* ps = Make(false, true, 0.5f, 0.25f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Run(1.6f);
    EXPECT_TRUE(ps->IsPlaying());
    // 1.6 s is three full rounds of 0.5 s with 0.1 s left over.
    EXPECT_NEAR(ps->PlaybackTime(), 0.1f, 1e-3);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Run(0.3f);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(RenderingParticles, PausedGameTimeHoldsItUnlessItRunsOnRealTime) {
    ParticleSystem* scaled = Make(true, false, 0.5f);
    ParticleSystem* unscaled = Make(false, false, 0.5f);
    unscaled->unscaledTime = true;
    // Started by hand because unscaledTime is set after Make has already activated the object.
    unscaled->Play();
    Time::SetTimeScale(0);
    Run(1);
    EXPECT_TRUE(scaled->IsPlaying());
    EXPECT_FALSE(unscaled->IsPlaying());
}

TEST_F(RenderingParticles, SwitchingOffStopsItAndSwitchingOnReplaysIt) {
    ParticleSystem* ps = Make(true, true, 1);
    // Unlike Stop, this ends both states at once, with no frame run in between.
    ps->gameObject()->SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(RenderingParticles, FieldsComeFromTheTemplate) {
    auto* ps = Instantiate("Platform/Rendering/Bullet")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->loop);
    EXPECT_FLOAT_EQ(ps->duration, 2);
    EXPECT_FLOAT_EQ(ps->emissionRate, 30);
    EXPECT_EQ(ps->burstCount, 5);
    EXPECT_EQ(ps->startColor, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_FLOAT_EQ(ps->startSize, 0.1f);
    EXPECT_FLOAT_EQ(ps->startSpeed, 3);
    EXPECT_FLOAT_EQ(ps->startLifetime, 0.5f);
    EXPECT_FLOAT_EQ(ps->shapeRadius, 0.2f);
    EXPECT_EQ(ps->material->Name(), "Stone");
}

} // namespace
