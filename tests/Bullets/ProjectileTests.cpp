/*
 * Fires projectiles in a live scene and checks what they hit, how they steer, how damage spreads
 * and who is told of a kill. Most tests place units along the x axis, launch a shot from the
 * origin and run frames until a reference to the shot turns false, which marks its end. Health
 * left afterwards shows who was hit and how hard, and recorded vibrations show which sounds were
 * played. The modificator classes answer the bullet's questions about a hit, so tests can refuse
 * one or keep the bullet flying. The last tests use shipped templates in place of the hand-built
 * shot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BulletWorld.h"
#include "Bullets/BulletModificatorBase.h"
#include "EventBus.h"
#include "ObjectPool.h"
#include "Platform/AssetPath.h"
#include "Platform/Template.h"

using namespace Vorad;
using namespace BulletTesting;
using Bullets::Bullet;
using Bullets::Projectile;

namespace {

// Units are placed at the flight height so that the distance to an impact has no vertical part
// unless a test wants one.
constexpr float kY = Projectile::YPosition;
const glm::vec3 kEast(1, 0, 0);

class Projectiles : public ::testing::Test {
protected:
    BulletWorld w;
};

// Five things that must not stop the shot stand before the enemy at x = 12. The shot moves 12 / 60
// = 0.2 a frame, so 200 frames cover 40 units and leave ample room. The enemy keeps 100 - 30 = 70,
// and the single hit sound shows that the others were passed without a hit.
TEST_F(Projectiles, FlyThroughWhatIsNotAnEnemyAndStopAtTheFirstEnemy) {
    auto* neutral = w.Unit(0, {2, kY, 0});
    auto* ally = w.Unit(1, {4, kY, 0});
    auto* hidden = w.Unit(2, {6, kY, 0});
    hidden->Hide();
    auto* dead = w.Unit(2, {8, kY, 0});
    // The corpse has to stay in the scene, or the shot would have nothing to pass through.
    dead->destroyOnDeath = false;
    dead->Die(1);
    w.Wall({10, kY, 0}, {0.5f, 4, 4}, kPassThroughLayer);
    auto* enemy = w.Unit(2, {12, kY, 0});
    auto* behind = w.Unit(2, {14, kY, 0});
    Platform::Ref<Projectile> shot(w.Shot(1, 30, {0, 0, 0}, kEast, 12));

    ASSERT_TRUE(w.world.RunUntil([&] { return !shot; }, 200)) << "the enemy stops it";
    EXPECT_EQ(neutral->CurrentHealth(), 100);
    EXPECT_EQ(ally->CurrentHealth(), 100);
    EXPECT_EQ(hidden->CurrentHealth(), 100);
    EXPECT_EQ(enemy->CurrentHealth(), 70);
    EXPECT_EQ(behind->CurrentHealth(), 100);
    EXPECT_EQ(w.Count(BulletWorld::kHitPreset), 1);
}

TEST_F(Projectiles, ShippedPassThroughLayersAreThePassThroughLayer) {
    // The setting is a bit mask, not a layer number: layer 11 alone is 1 << 11 = 2048. An extra
    // layer in the data would fail here too.
    EXPECT_EQ(Global::GeneralParameters()->bulletPassThroughLayers, 1 << kPassThroughLayer);
}

// With a speed of 0 only placement and facing are tested. The shot begins at height 0.7 heading
// east and must end at the flight height facing +z, where the target stands.
TEST_F(Projectiles, StartAtTheirHeightFacingTheTargetAcrossTheGround) {
    auto* enemy = w.Unit(2, {0, 0, 10});
    auto* shot = w.Shot(1, 10, {0, 0.7f, 0}, kEast, 0);
    shot->SetTarget(enemy);
    w.world.Frames(1);
    EXPECT_FLOAT_EQ(shot->transform()->Position().y, kY);
    const glm::vec3 dir = shot->Direction();
    EXPECT_NEAR(dir.x, 0, 1e-5f);
    EXPECT_NEAR(dir.y, 0, 1e-5f) << "the height difference does not tilt it";
    EXPECT_NEAR(dir.z, 1, 1e-5f) << "the target wins over the given direction";
    EXPECT_NEAR(glm::dot(shot->transform()->Forward(), dir), 1, 1e-5f);
}

TEST_F(Projectiles, HomingProjectileTurnsTowardAMovingTarget) {
    auto* enemy = w.Unit(2, {10, kY, 0});
    auto* shot = w.Shot(1, 25, {0, 0, 0}, kEast, 8);
    shot->followTarget = true;
    shot->followSpeed = 6;
    shot->SetTarget(enemy);
    w.world.Frames(1);
    // The move happens after the shot has set off along x. Flying straight it would pass the
    // target, whose nearest edge is now 5.5 to the side, so a hit proves that it turned.
    enemy->transform()->SetPosition({10, kY, 6});
    Platform::Ref<Projectile> alive(shot);
    ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 400));
    EXPECT_EQ(enemy->CurrentHealth(), 75);
}

// The target is moved far to the left to start a slow turn, then destroyed midway. From there the
// heading must freeze, neither returning to the original direction nor continuing to turn.
TEST_F(Projectiles, KeepTheirLastHeadingWhenTheTargetIsDestroyed) {
    auto* enemy = w.Unit(2, {0, kY, 20});
    auto* shot = w.Shot(1, 25, {0, 0, 0}, kEast, 6);
    shot->followTarget = true;
    shot->followSpeed = 2;
    shot->SetTarget(enemy);
    w.world.Frames(2);
    enemy->transform()->SetPosition({-20, kY, 20}); // it starts turning
    w.world.Frames(10);
    enemy->Die(1); // destroyed with its death
    w.world.Frames(1);
    EXPECT_EQ(shot->Target(), nullptr);
    const glm::vec3 forward = shot->transform()->Forward();
    const glm::vec3 from = shot->transform()->Position();
    ASSERT_LT(forward.x, -0.05f) << "it had turned";
    // Thirty frames at speed 6 cover 30 * 6 / 60 = 3 units, the length checked below.
    w.world.Frames(30);
    EXPECT_NEAR(glm::dot(shot->transform()->Forward(), forward), 1, 1e-5f);
    const glm::vec3 moved = shot->transform()->Position() - from;
    EXPECT_NEAR(glm::length(moved), 3, 0.01f);
    EXPECT_NEAR(glm::dot(glm::normalize(moved), forward), 1, 1e-4f);
}

// The units stand at the projectile's height; the shot stands still inside
// the one it hits, so every distance is known.
TEST_F(Projectiles, DirectHitWithAnAreaDamagesTheOthersByDistanceToTheirBodyEdge) {
    // The shot deals 40 with a range of 3, and the loss is 40 * (1 - d / 3), where d runs from the
    // shot to the body's edge. A centre 2 away with radius 0.5 gives d = 1.5 and a loss of 20, as
    // does a centre 2.5 away with radius 1. At d = 3 the loss is 0. Straight above, d = 2.1 - 0.5
    // = 1.6, so the loss is about 18.67.
    auto* target = w.Unit(2, {0, kY, 0});
    struct Case {
        const char* what;
        glm::vec3 position;
        float radius;
        float expectedHealth;
    };
    const std::vector<Case> cases = {
        {"edge 1.5 away: half", {2, kY, 0}, 0.5f, 100 - 20},
        {"edge 1.5 away, a wider body", {0, kY, 2.5f}, 1.0f, 100 - 20},
        {"edge at the rim: nothing", {-3.5f, kY, 0}, 0.5f, 100},
        {"beyond the rim", {0, kY, -4}, 0.5f, 100},
        {"edge 1.6 away straight above", {0, kY + 2.1f, 0}, 0.5f, 100 - 40 * (1 - 1.6f / 3)},
    };
    std::vector<TestActor*> others;
    // Team 3 is an enemy of the shot's team 1, just as the target's team 2 is. Area damage thus
    // reaches every hostile team, while the ally and the neutral unit, both with an edge 1 away,
    // are spared.
    for (const Case& c : cases) others.push_back(w.Unit(3, c.position, c.radius));
    auto* ally = w.Unit(1, {1.5f, kY, 0});
    auto* neutral = w.Unit(0, {-1.5f, kY, 0});
    int damagedAtRim = 0;
    // Health alone cannot tell a zero-damage call from no call, so the event is counted for the
    // unit at the rim.
    others[2]->Damaged.Subscribe([&] { ++damagedAtRim; });

    auto* shot = w.Shot(1, 40, {0, kY, 0}, kEast, 0);
    shot->Range = 3;
    Platform::Ref<Projectile> alive(shot);
    ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 10));

    EXPECT_FLOAT_EQ(target->CurrentHealth(), 60) << "the direct hit only, not the area as well";
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(others[i]->CurrentHealth(), cases[i].expectedHealth, 1e-3f) << cases[i].what;
    EXPECT_EQ(damagedAtRim, 1) << "zero damage at the rim is still a damage call";
    EXPECT_EQ(ally->CurrentHealth(), 100);
    EXPECT_EQ(neutral->CurrentHealth(), 100);
}

// The neighbours' edges are 1 away with a range of 3, so both take area damage in each round. If
// that damage played sounds as well, the counts would exceed one.
TEST_F(Projectiles, CriticalSoundOnlyForTheDirectHit) {
    struct Case {
        bool critical;
        int expectedCritical;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        w.sounds.clear();
        auto* target = w.Unit(2, {0, kY, 0});
        auto* near1 = w.Unit(2, {1.5f, kY, 0});
        auto* near2 = w.Unit(2, {-1.5f, kY, 0});
        auto* shot = w.Shot(1, 40, {0, kY, 0}, kEast, 0);
        shot->Range = 3;
        shot->IsCriticalDamage = c.critical;
        Platform::Ref<Projectile> alive(shot);
        ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 10));
        EXPECT_EQ(w.Count(BulletWorld::kCriticalPreset), c.expectedCritical) << "critical " << c.critical;
        EXPECT_EQ(w.Count(BulletWorld::kHitPreset), 1) << "one hit sound per hit";
        EXPECT_LT(near1->CurrentHealth(), 100);
        EXPECT_LT(near2->CurrentHealth(), 100);
        // Both rounds share one world. Units left from the first would stand in the same places
        // and be hit in the second, so they are destroyed and a frame passes.
        for (TestActor* a : {target, near1, near2}) a->Destroy(0);
        w.world.Frames(1);
    }
}

// The shot ends near the wall's face at x = 4.5. The first unit's edge is about 1.5 from there,
// inside the range of 2.5, yet clear of the flight path. The unit behind the wall is about 3 away,
// out of the blast's reach, so its full health shows that the shot did not pass through.
TEST_F(Projectiles, WallStopsANormalProjectileWithItsAreaDamage) {
    w.Wall({5, 1.5f, 0}, {1, 3, 6});
    auto* byTheWall = w.Unit(2, {4, kY, 2});
    auto* behind = w.Unit(2, {8, kY, 0});
    auto* shot = w.Shot(1, 40, {0, 0, 0}, kEast, 10);
    shot->Range = 2.5f;
    Platform::Ref<Projectile> alive(shot);
    ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 100));
    EXPECT_LT(byTheWall->CurrentHealth(), 100) << "the blast at the wall reaches it";
    EXPECT_EQ(behind->CurrentHealth(), 100);
    EXPECT_EQ(w.Count(BulletWorld::kHitPreset), 1);
}

TEST_F(Projectiles, IgnoringWallsPassesThemButStillHitsActors) {
    w.Wall({5, 1.5f, 0}, {1, 3, 6});
    auto* behind = w.Unit(2, {8, kY, 0});
    auto* shot = w.Shot(1, 40, {0, 0, 0}, kEast, 10);
    // The wall is placed as in the previous test, so this flag is what lets the shot reach the
    // unit at x = 8 and take 40 from it.
    shot->ignoreWalls = true;
    Platform::Ref<Projectile> alive(shot);
    ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 100));
    EXPECT_EQ(behind->CurrentHealth(), 60);
}

// Refuses the first actor it meets; counts the hits it hears of.
class Veto : public Bullets::BulletModificatorBase {
public:
    // When left unset, this matches no real actor, so the modificator refuses nobody and merely
    // counts.
    Platform::Ref<Actors::Actor> refused;
    int started = 0, stopped = 0, hits = 0;
    void Start() override { ++started; }
    void Stop() override { ++stopped; }
    bool IsTriggerEnterAvailable(Actors::Actor* target) override { return target != refused.Get(); }
    // Returning true agrees to the bullet ending with this hit; false keeps it flying.
    bool OnHit(Actors::Actor*) override {
        ++hits;
        return true;
    }
};

// Keeps the bullet alive through hits.
class Pierce : public Bullets::BulletModificatorBase {
public:
    int hits = 0;
    bool OnHit(Actors::Actor*) override {
        ++hits;
        return false;
    }
};

TEST_F(Projectiles, AModificatorMayRefuseAHit) {
    auto* first = w.Unit(2, {3, kY, 0});
    auto* second = w.Unit(2, {6, kY, 0});
    auto* shot = w.Shot(1, 30, {0, 0, 0}, kEast, 10);
    auto veto = std::make_shared<Veto>();
    veto->refused = first;
    shot->AddModificator(veto);
    // Adding a modificator starts it at once, before any frame has run.
    EXPECT_EQ(veto->started, 1);
    EXPECT_EQ(veto->GetBullet(), shot);
    EXPECT_EQ(shot->GetModificator<Veto>(), veto.get());
    EXPECT_EQ(shot->GetModificator<Pierce>(), nullptr);

    Platform::Ref<Projectile> alive(shot);
    ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 100));
    EXPECT_EQ(first->CurrentHealth(), 100);
    EXPECT_EQ(second->CurrentHealth(), 70);
    // A refused actor produces no hit call, so only the second unit is counted. The bullet's end
    // does not call Stop on its modificators either, as the next line shows.
    EXPECT_EQ(veto->hits, 1);
    EXPECT_EQ(veto->stopped, 0);
}

// One false answer is enough to keep the bullet alive, and it must not cut the round short: the
// veto, added second, still hears of both hits. The neighbour's edge is 0.9 from the flight path,
// too far for a direct hit but within the range of 1.5. The two main targets are far enough apart
// that neither is caught in the other's blast, so each loses exactly 30.
TEST_F(Projectiles, AModificatorMayKeepTheBulletAliveAndEveryOneHearsOfTheHit) {
    auto* first = w.Unit(2, {3, kY, 0});
    auto* neighbour = w.Unit(2, {3, kY, 1.2f}, 0.3f);
    auto* second = w.Unit(2, {6, kY, 0});
    auto* shot = w.Shot(1, 30, {0, 0, 0}, kEast, 10);
    shot->Range = 1.5f;
    auto pierce = std::make_shared<Pierce>();
    auto veto = std::make_shared<Veto>(); // answers true after the pierce said false
    shot->AddModificator(pierce);
    shot->AddModificator(veto);
    // At speed 10 this is 75 * 10 / 60 = 12.5 units, beyond the second unit at 6 and short of
    // where the third is placed later.
    w.world.Frames(75);
    EXPECT_EQ(first->CurrentHealth(), 70);
    EXPECT_LT(neighbour->CurrentHealth(), 100) << "the area of a hit that does not end the bullet";
    EXPECT_EQ(second->CurrentHealth(), 70);
    EXPECT_EQ(pierce->hits, 2);
    EXPECT_EQ(veto->hits, 2);
    EXPECT_EQ(w.Count(BulletWorld::kHitPreset), 2);

    shot->RemoveModificator(pierce);
    shot->RemoveModificator(veto);
    // A repeated removal must be harmless and must not call Stop again, which the count of one
    // confirms.
    shot->RemoveModificator(veto); // not there any more
    EXPECT_EQ(veto->stopped, 1);
    EXPECT_EQ(shot->GetModificator<Pierce>(), nullptr);
    auto* third = w.Unit(2, {20, kY, 0});
    Platform::Ref<Projectile> alive(shot);
    ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 100)) << "without them a hit ends it again";
    EXPECT_EQ(third->CurrentHealth(), 70);
}

// The shots fly 5 apart with nothing in their way, so only the lifetime can end one. The frames
// add up to 28, or 0.47 s, just before the 0.5 s limit, and then to 33, or 0.55 s, just after it.
// The registry lists bullets in order of creation and drops the ended one.
TEST_F(Projectiles, LifetimeEndsTheFlightAndTheRegistryFollows) {
    auto* timed = w.Shot(1, 10, {0, 0, 0}, kEast, 1);
    timed->lifetime = 0.5f;
    auto* lasting = w.Shot(1, 10, {0, 0, 5}, kEast, 1);
    Platform::Ref<Projectile> a(timed), b(lasting);
    w.world.Frames(1);
    EXPECT_EQ(ObjectPool<Bullet>::GetList(), (std::vector<Bullet*>{timed, lasting}));
    w.world.Frames(27);
    EXPECT_TRUE(a) << "0.47 s";
    w.world.Frames(5);
    EXPECT_FALSE(a) << "0.55 s";
    w.world.Frames(120);
    EXPECT_TRUE(b) << "no lifetime: it flies on";
    EXPECT_EQ(ObjectPool<Bullet>::GetList(), (std::vector<Bullet*>{lasting}));
}

// Through the shooter, as the ranged units shoot, with the shipped arrow.
TEST_F(Projectiles, KillsCountForTheShooterOnlyWhileItExists) {
    // The arrow carries the shooter's damage of 10, enough for a victim with 5 health. In the
    // second round the shooter is destroyed while the arrow is in flight: the victim still dies,
    // but no killer is reported, as the bullet must not hand out a destroyed actor.
    for (bool shooterDestroyed : {false, true}) {
        auto* shooter = w.Unit(1, {0, 0, 0});
        auto* victim = w.Unit(2, {8, kY, 0}, 0.5f, 5);
        std::vector<Actors::Actor*> killers;
        auto token = EventBus::EnemyDeathByActor.Subscribe([&](Actors::Actor* a) { killers.push_back(a); });
        Bullet* arrow = shooter->CreateBullet(Platform::AssetPath{"Bullets/Arrow"}, {0, 1, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->TeamID, 1);
        EXPECT_FLOAT_EQ(arrow->Damage, 10);
        // The shooter returns the base type. The cast relies on the arrow template holding a
        // projectile, as nothing checks it at run time.
        static_cast<Projectile*>(arrow)->SetDirection(kEast);
        if (shooterDestroyed) shooter->Destroy(0);
        Platform::Ref<Bullet> alive(arrow);
        Platform::Ref<Actors::Actor> victimAlive(victim);
        ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 200));
        EXPECT_FALSE(victimAlive);
        if (shooterDestroyed)
            EXPECT_TRUE(killers.empty());
        else
            EXPECT_EQ(killers, (std::vector<Actors::Actor*>{shooter}));
        // The event bus outlives the loop round, while the listener writes to a vector local to
        // it, so the subscription has to end here.
        EventBus::EnemyDeathByActor.Unsubscribe(token);
        if (!shooterDestroyed) shooter->Destroy(0);
        w.world.Frames(1);
    }
}

// Deaths during the area walk destroy actors and change the registry.
TEST_F(Projectiles, AreaKillsCountOncePerKillAndSurviveTheRegistryChanging) {
    // Eight units with 5 health stand alternately at x = -1.2 and 1.2, with z rising from 0 to
    // 2.1. The farthest has its edge about 2.1 away and takes 50 * (1 - 2.1 / 3), about 15, so the
    // whole crowd dies in one blast.
    auto* target = w.Unit(2, {0, kY, 0}, 0.5f, 5);
    std::vector<Platform::Ref<Actors::Actor>> crowd;
    for (int i = 0; i < 8; ++i) crowd.emplace_back(w.Unit(3, {1.2f * (i % 2 ? 1 : -1), kY, 0.3f * i}, 0.3f, 5));
    auto* corpse = w.Unit(3, {0, kY, 1.5f});
    corpse->destroyOnDeath = false;
    corpse->Die(1);
    // Each death brings a newcomer into the registry.
    for (auto& a : crowd) a->Death.Subscribe([&](int) { w.Unit(3, {30, 0, 30}); });
    auto* shot = w.Shot(1, 50, {0, kY, 0}, kEast, 0);
    shot->Range = 3;
    int kills = 0;
    // One call is expected for each kill, whether by the direct hit or by the area: 1 + 8 = 9.
    shot->EnemyDestroyed.Subscribe([&] { ++kills; });
    Platform::Ref<Projectile> alive(shot);
    Platform::Ref<Actors::Actor> targetAlive(target);
    ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 10));
    EXPECT_FALSE(targetAlive);
    for (auto& a : crowd) EXPECT_FALSE(a);
    EXPECT_EQ(kills, 9) << "the target and the crowd; the corpse was dead before";
}

TEST_F(Projectiles, ShippedTemplatesAreTriggerBulletsOnTheBulletLayer) {
    for (const char* name : {"Bullets/Arrow", "Bullets/MagicBolt", "Bullets/Rock"}) {
        Platform::GameObject* object = Platform::Instantiate(name, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->Layer(), kBulletLayer) << name;
        auto* collider = object->GetComponent<Platform::Collider>();
        ASSERT_NE(collider, nullptr) << name;
        EXPECT_TRUE(collider->IsTrigger()) << name;
        auto* bullet = object->GetComponent<Bullet>();
        ASSERT_NE(bullet, nullptr) << name;
        EXPECT_GT(bullet->Speed(), 0) << name;
        EXPECT_GT(bullet->lifetime, 0) << name;
        // Immediate destruction removes the object before the next template is made, with no frame
        // run in this test to do it.
        Platform::DestroyImmediate(object);
    }
    // The bolt is the template that needs both homing and area damage, so its data is checked for
    // these separately.
    auto* bolt = Platform::Instantiate("Bullets/MagicBolt")->GetComponent<Projectile>();
    EXPECT_TRUE(bolt->followTarget);
    EXPECT_GT(bolt->Range, 0);
    Platform::DestroyImmediate(bolt->gameObject());
}

} // namespace
