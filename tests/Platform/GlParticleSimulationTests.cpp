#include <gmock/gmock.h>

#include "Platform/Backends/GlParticleSimulation.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;

namespace {

class GlParticles : public PlatformTests::PlatformWorld {
protected:
    ParticleSystem* MakeSystem(const glm::vec3& at, int burst, float rate, bool loop = false) {
        GameObject* o = Make("Effect");
        o->transform()->SetPosition(at);
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->burstCount = burst;
        ps->emissionRate = rate;
        ps->loop = loop;
        ps->duration = 1;
        ps->startLifetime = 0.5f;
        ps->startSpeed = 2;
        o->SetActive(true);
        return ps;
    }
    // A frame of the world, then the renderer's step, as the display runs them.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            simulation.Step();
        }
    }
    const GlParticleSimulation::Emitter* EmitterOf(const ParticleSystem* ps) const {
        for (const auto& e : simulation.Emitters())
            if (e.inUse && e.system.Get() == ps) return &e;
        return nullptr;
    }
    size_t CountOf(const ParticleSystem* ps) const {
        const auto* e = EmitterOf(ps);
        return e ? e->particles.size() : 0;
    }

    GlParticleSimulation simulation;
};

TEST_F(GlParticles, ABurstGoesOutAtOnceFliesOutwardsAndFadesAfterItsLifetime) {
    ParticleSystem* ps = MakeSystem({3, 0, 4}, 24, 0);
    Step();
    ASSERT_EQ(CountOf(ps), 24u);
    const auto* e = EmitterOf(ps);
    for (const auto& p : e->particles) EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    Step(15);
    for (const auto& p : EmitterOf(ps)->particles)
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(3, 0, 4)), 2.0f * p.age, 1e-3f);
    // Lifetime 0.5 s: after 0.6 s nothing is left, and a one-shot emits no more.
    Step(21);
    EXPECT_EQ(CountOf(ps), 0u);
}

// Rate emission over a whole cycle, restarted bursts of a loop, gravity.
TEST_F(GlParticles, ALoopEmitsAtItsRateAndBurstsEachCycle) {
    ParticleSystem* ps = MakeSystem({0, 0, 0}, 5, 30, true);
    ps->startLifetime = 10;
    ps->gravity = 9.8f;
    Step(63); // 5 at the start, 30 a second by rate, the second cycle's 5 at 1 s
    EXPECT_NEAR(static_cast<double>(CountOf(ps)), 41.0, 2.0);
    // Thrown at 2 units a second, those out longest have fallen furthest below where they would be without it.
    float oldest = 0, lowestVelocity = 0;
    for (const auto& p : EmitterOf(ps)->particles)
        if (p.age > oldest) {
            oldest = p.age;
            lowestVelocity = p.velocity.y;
        }
    EXPECT_LT(lowestVelocity, 2.0f - 9.8f * oldest + 1e-3f);
}

TEST_F(GlParticles, PausedGameHoldsParticlesStill) {
    ParticleSystem* ps = MakeSystem({0, 0, 0}, 10, 0);
    Step(3);
    const auto before = EmitterOf(ps)->particles;
    Time::SetTimeScale(0);
    Step(30);
    const auto& after = EmitterOf(ps)->particles;
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].position, before[i].position);
    Time::SetTimeScale(1);
}

// Switched off or destroyed, a system's particles leave the screen at once, and
// its slot is reused by the next system without growing.
TEST_F(GlParticles, DisabledOrDestroyedSystemsLeaveNothing) {
    ParticleSystem* a = MakeSystem({0, 0, 0}, 10, 0);
    ParticleSystem* b = MakeSystem({0, 0, 0}, 10, 0);
    Step();
    ASSERT_EQ(simulation.ParticleCount(), 20u);
    a->gameObject()->SetActive(false);
    Destroy(b->gameObject());
    Step();
    EXPECT_EQ(simulation.ParticleCount(), 0u);
    const size_t slots = simulation.Emitters().size();
    MakeSystem({0, 0, 0}, 3, 0);
    Step();
    EXPECT_EQ(simulation.ParticleCount(), 3u);
    EXPECT_EQ(simulation.Emitters().size(), slots);
}

} // namespace
