// Costs of the trigger system: one fixed step of contact resolution in a busy
// arena, and line-of-sight ray casts against walls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/ITriggerListener.h"
#include "Platform/Physics/Layers.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"

namespace {

using namespace Platform;

// Times the physics layer directly, without running engine frames. The contact benchmark moves
// bodies through trigger zones and times only the world step, while the ray benchmark casts a
// prepared list of rays against fixed walls. Both fill the arena through Place from a seeded
// generator, so the layout repeats between runs. Movers and random positions stay within plus or
// minus this value in x and z.
constexpr float kArena = 30; // half the edge of a square arena

// Sits on the zones only, so a unit entering a zone is counted once there and not again on the
// unit's side.
struct ContactCounter : Component, ITriggerListener {
    int64_t enters = 0, exits = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
    void OnTriggerExit(Collider*) override { ++exits; }
};

std::unique_ptr<Engine> MakeEngine() {
    EngineOptions o;
    o.headless = true;
    o.assetsRoot = VORAD_SOURCE_ASSETS;
    auto e = std::make_unique<Engine>(o);
    e->Scenes().CreateScene("Bench");
    return e;
}

// The layer is looked up by name, so it must match a layer the project defines. Colliders are left
// to the caller.
GameObject* Place(const char* name, const glm::vec3& at, const char* layer) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(at);
    o->SetLayer(Layers::NameToLayer(layer));
    return o;
}

// 300 units wander through 60 trigger zones (join zones, chests, runes, fog);
// every step all of them move and contacts are resolved.
void BM_ContactStep(benchmark::State& state) {
    auto engine = MakeEngine();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-kArena, kArena), heading(0, 6.2832f);
    struct Mover {
        Transform* transform;
        float heading;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 300; ++i) {
        // Every tenth unit is a small trigger sphere on the bullet layer, which gives 30 bullets
        // and 270 actors with solid capsules.
        GameObject* o = Place("Unit", {pos(rng), 0, pos(rng)}, i % 10 == 0 ? "Bullet" : "Actor");
        if (i % 10 == 0) {
            auto* bullet = o->AddComponent<SphereCollider>();
            bullet->SetRadius(0.2f);
            bullet->SetTrigger(true);
        } else {
            auto* body = o->AddComponent<CapsuleCollider>();
            body->SetRadius(0.4f);
            body->SetHeight(1.8f);
            // Half the height of 1.8 as the centre puts the capsule's foot at the object's own
            // position, y = 0.
            body->SetCenter({0, 0.9f, 0});
        }
        movers.push_back({o->transform(), heading(rng)});
    }
    std::vector<ContactCounter*> counters;
    for (int i = 0; i < 60; ++i) {
        GameObject* o = Place("Zone", {pos(rng), 0, pos(rng)}, "Trigger");
        // Every third zone is a turned box and the others are spheres: 20 boxes and 40 spheres.
        if (i % 3 == 0) {
            auto* box = o->AddComponent<BoxCollider>();
            box->SetSize({6, 2, 1.5f});
            box->SetTrigger(true);
            // The generator gives radians and the transform takes degrees, hence the factor 57.3.
            o->transform()->SetLocalEulerAngles({0, heading(rng) * 57.3f, 0});
        } else {
            auto* zone = o->AddComponent<SphereCollider>();
            zone->SetRadius(2.5f);
            zone->SetTrigger(true);
        }
        counters.push_back(o->AddComponent<ContactCounter>());
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // Five units per second over a step of 0.02 s, which is 0.1 units per move.
    const float speed = 5.0f * 0.02f;
    auto move = [&] {
        for (Mover& m : movers) {
            glm::vec3 p = m.transform->LocalPosition() + glm::vec3(std::cos(m.heading), 0, std::sin(m.heading)) * speed;
            // A unit that would leave the arena turns round and is clamped to the edge. From x =
            // 29.95 with heading 0 it reaches 30.05, is set to 30, and moves to 29.9 on the next
            // step.
            if (std::abs(p.x) > kArena || std::abs(p.z) > kArena) m.heading += 3.1416f;
            p = glm::clamp(p, glm::vec3(-kArena, 0, -kArena), glm::vec3(kArena, 0, kArena));
            m.transform->SetLocalPosition(p);
        }
    };
    // Fifty untimed steps let the first overlaps be found, so the loop does not start with a burst
    // of new contacts.
    for (int warm = 0; warm < 50; ++warm) {
        move();
        world.Step();
    }
    for (auto _ : state) {
        // Moving the units is paused out of the timing; only the contact step is measured.
        state.PauseTiming();
        move();
        state.ResumeTiming();
        world.Step();
    }
    int64_t changes = 0;
    for (auto* c : counters) changes += c->enters + c->exits;
    state.counters["contacts"] = static_cast<double>(world.ContactCount());
    state.counters["notices/step"] =
        benchmark::Counter(static_cast<double>(changes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ContactStep)->Unit(benchmark::kMicrosecond);

// 1000 line-of-sight rays (horizontal, at height 0.5, up to 25 long) against 50
// wall boxes; with range(0) set, the 300 units stand in the grid too.
void BM_LineOfSightRays(benchmark::State& state) {
    auto engine = MakeEngine();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-kArena, kArena), turn(0, 360), unit(-1, 1), length(2, 25);
    for (int i = 0; i < 50; ++i) {
        GameObject* o = Place("Wall", {pos(rng), 0.5f, pos(rng)}, "Wall");
        o->transform()->SetLocalEulerAngles({0, turn(rng), 0});
        // Walls are 2 to 8 units long, 2 high and 1 thick. Centred at 0.5, they reach from -0.5 to
        // 1.5, so the rays at height 0.5 meet them.
        o->AddComponent<BoxCollider>()->SetSize({2 + std::abs(unit(rng)) * 6, 2, 1});
    }
    struct Ray {
        glm::vec3 origin, direction;
        float length;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        const glm::vec3 d(unit(rng), 0, unit(rng));
        // A direction too short to normalise, which would give invalid numbers, is replaced by the
        // x axis.
        rays.push_back(
            {{pos(rng), 0.5f, pos(rng)}, glm::length(d) > 1e-3f ? glm::normalize(d) : glm::vec3(1, 0, 0), length(rng)});
    }
    // The units are drawn after the walls and rays, so both settings use the same walls and the
    // same rays.
    if (state.range(0))
        for (int i = 0; i < 300; ++i)
            Place("Unit", {pos(rng), 0, pos(rng)}, "Actor")->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    Physics::SyncTransforms();
    // The mask lets through walls alone, so the extra units can change the cost of a ray but not
    // the number blocked.
    const uint32_t walls = Layers::GetMask("Wall");
    int64_t blocked = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            RaycastHit hit;
            blocked += Physics::Raycast(r.origin, r.direction, r.length, walls, hit);
        }
    }
    state.counters["blocked"] = benchmark::Counter(static_cast<double>(blocked), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rays.size()));
}
BENCHMARK(BM_LineOfSightRays)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
