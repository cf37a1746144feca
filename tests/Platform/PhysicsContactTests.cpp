/*
 * Checks how trigger contacts between colliders begin, last and end, and which listeners are told
 * of it in what order. Tests place colliders in a small world, change them, and run a fixed step.
 * ContactLog listeners write what they hear into one shared list, which TakeHeard empties, so an
 * expectation sees just the lines since the last take. Enters are looked for after a step, while
 * switching off or destroying a side is expected to write its exits before the next one. The later
 * tests compare the contacts kept from step to step with pairs tested directly, or with a search
 * made anew.
 */
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/GameObject.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/ITriggerListener.h"
#include "Platform/Physics/Layers.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "TestWorld.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The list is static and shared by all listeners, so it keeps the order of calls across objects.
// It also outlives a test, which is why the fixture clears it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> lines;
    return lines;
}

// Swapping with an empty vector hands over the lines and leaves the log empty in one go. Call it
// even when the lines don't matter, or they turn up in the next expectation.
std::vector<std::string> TakeHeard() {
    std::vector<std::string> out;
    out.swap(Heard());
    return out;
}

// Writes "tag.enter(Other)" / "tag.exit(Other)"; hooks run after the line.
class ContactLog : public Component, public ITriggerListener {
public:
    explicit ContactLog(std::string t) : tag(std::move(t)) {}
    std::string tag;
    // Both may stay empty; an empty std::function tests false and is skipped.
    std::function<void(ContactLog&, Collider*)> onEnter, onExit;

    void OnTriggerEnter(Collider* other) override {
        // The line is written before the hook runs, so exits caused by the hook stand after the
        // enter that caused them. The other object's name is also read while it surely still
        // exists.
        Heard().push_back(tag + ".enter(" + other->gameObject()->Name() + ")");
        // A copy: the hook may destroy this listener.
        if (auto hook = onEnter) hook(*this, other);
    }
    void OnTriggerExit(Collider* other) override {
        Heard().push_back(tag + ".exit(" + other->gameObject()->Name() + ")");
        // An exit hook may destroy its own listener as well, and the copy keeps the running
        // function alive until it returns.
        if (auto hook = onExit) hook(*this, other);
    }
};

// Each test gets its own world. Step, Place, Ball and Listen are the vocabulary the tests are
// written in; nothing made with them is expected to meet anything before the next step.
class PlatformPhysicsContacts : public ::testing::Test {
protected:
    PlatformPhysicsContacts() { Heard().clear(); }
    // This body runs before the world member is destroyed, so lines written while the world is
    // torn down come after it. The constructor's clear removes those for the next test.
    ~PlatformPhysicsContacts() override { Heard().clear(); }

    // Frames until the engine has run one more fixed step.
    void Step() {
        // A frame need not contain a fixed step, so frames are run until the fixed time differs.
        // Exact comparison is right here: the value is only held against its own earlier reading.
        const double before = Time::FixedTime();
        while (Time::FixedTime() == before) world.Frames(1);
    }

    GameObject* Place(const std::string& name, const glm::vec3& at, const char* layer = "Default") {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        o->SetLayer(Layers::NameToLayer(layer));
        return o;
    }
    // The collider exists with its default radius and flag for a moment before both are set. No
    // step runs in between, so contacts are searched with the final values.
    SphereCollider* Ball(const std::string& name, const glm::vec3& at, float radius, bool trigger,
                         const char* layer = "Default") {
        auto* c = Place(name, at, layer)->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetTrigger(trigger);
        return c;
    }
    // One object can carry several listeners; the tag tells them apart in the log, while the name
    // in brackets is the other object's.
    ContactLog* Listen(GameObject* o, const std::string& tag) { return o->AddComponent<ContactLog>(tag); }
    static void MoveTo(Collider* c, const glm::vec3& at) { c->transform()->SetPosition(at); }

    TestWorld world{false};
};

TEST_F(PlatformPhysicsContacts, EnterAndExitReachBothObjectsInCreationOrderOncePerChange) {
    // First is made before the zone and Second after it, so the zone is the younger side of one
    // pair and the older side of the other. Both orders of telling are covered that way.
    SphereCollider* first = Ball("First", {10, 0, 0}, 0.5f, false);
    SphereCollider* zone = Ball("Zone", {0, 0, 0}, 2.0f, true);
    SphereCollider* second = Ball("Second", {-10, 0, 0}, 0.5f, false);
    Listen(first->gameObject(), "first");
    Listen(zone->gameObject(), "zoneA");
    ContactLog* zoneB = Listen(zone->gameObject(), "zoneB");
    Listen(second->gameObject(), "second");
    Step();
    EXPECT_THAT(TakeHeard(), IsEmpty());

    // Second is moved before First, yet First's lines are expected first: the order of moving must
    // not matter. Each ends 1 from the zone's centre, within the 2 + 0.5 at which they touch.
    MoveTo(second, {-1, 0, 0});
    MoveTo(first, {1, 0, 0});
    Step();
    // Pairs by the creation of their colliders; the older side's listeners first.
    EXPECT_THAT(TakeHeard(), ElementsAre("first.enter(Zone)", "zoneA.enter(First)", "zoneB.enter(First)",
                                         "zoneA.enter(Second)", "zoneB.enter(Second)", "second.enter(Zone)"));
    // A contact that merely lasts is not told again.
    Step();
    EXPECT_THAT(TakeHeard(), IsEmpty());

    // One leaves as a newcomer arrives: exits come before enters. A disabled
    // listener still hears, so what it knows stays true.
    zoneB->SetEnabled(false);
    // Third, at distance 1, is inside the reach of 2.5, and Second, sent to 5, is outside. Third
    // carries no listener, so only the zone's two listeners speak of it.
    SphereCollider* third = Ball("Third", {0, 0, 1}, 0.5f, false);
    MoveTo(second, {-5, 0, 0});
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("zoneA.exit(Second)", "zoneB.exit(Second)", "second.exit(Zone)",
                                         "zoneA.enter(Third)", "zoneB.enter(Third)"));
    EXPECT_TRUE(PhysicsWorld::Get().InContact(*zone, *third));
    // First, which never left, and Third.
    EXPECT_EQ(PhysicsWorld::Get().ContactCount(), 2u);
}

TEST_F(PlatformPhysicsContacts, LayersTriggerFlagsAndMasksDecideWhichPairsMakeContacts) {
    struct Case {
        const char* name;
        const char* layerA;
        bool triggerA;
        const char* layerB;
        bool triggerB;
        // Runs after both colliders are made and before the step; null where the layers and flags
        // alone decide.
        std::function<void(Collider& a, Collider& b)> adjust;
        bool contact;
    };
    const std::vector<Case> cases = {
        {"trigger and solid", "Default", true, "Default", false, nullptr, true},
        {"two solids", "Default", false, "Default", false, nullptr, false},
        {"two triggers", "Trigger", true, "Actor", true, nullptr, true},
        {"pair ignored by the shipped matrix", "Bullet", true, "Trigger", true, nullptr, false},
        {"bullet meets actor", "Bullet", true, "Actor", false, nullptr, true},
        {"pair switched off in the matrix", "Trigger", true, "Actor", false,
         [](Collider&, Collider&) {
             // The layers are named in the opposite order to the colliders a and b: switching a
             // pair off counts for both directions.
             Layers::SetContacts(Layers::NameToLayer("Actor"), Layers::NameToLayer("Trigger"), false);
         },
         false},
        {"trigger's contact layers leave the other out", "Trigger", true, "Actor", false,
         [](Collider& a, Collider&) { a.SetContactLayers(Layers::GetMask("Wall")); }, false},
        {"solid's contact layers leave the trigger out", "Trigger", true, "Actor", false,
         [](Collider&, Collider& b) { b.SetContactLayers(Layers::GetMask("Wall")); }, false},
        {"contact layers holding each other", "Trigger", true, "Actor", false,
         [](Collider& a, Collider& b) {
             // Each side's mask must hold the other's layer. The two cases before this one show
             // that a single refusal is enough to prevent the contact.
             a.SetContactLayers(Layers::GetMask("Actor"));
             b.SetContactLayers(Layers::GetMask("Trigger"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may have changed the matrix through SetContacts, so every case starts from
        // reloaded layers.
        Layers::Reload();
        SphereCollider* a = Ball("A", {0, 0, 0}, 1, c.triggerA, c.layerA);
        // The centres are 0.5 apart and the radii add up to 2, so the shapes overlap in every case
        // and only flags, layers and masks can keep the contact away.
        SphereCollider* b = Ball("B", {0.5f, 0, 0}, 1, c.triggerB, c.layerB);
        Listen(a->gameObject(), "a");
        Listen(b->gameObject(), "b");
        if (c.adjust) c.adjust(*a, *b);
        Step();
        if (c.contact) {
            EXPECT_THAT(TakeHeard(), ElementsAre("a.enter(B)", "b.enter(A)"));
        } else {
            EXPECT_THAT(TakeHeard(), IsEmpty());
        }
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
        // Where there was a contact, destroying A makes B's listener write an exit. It is dropped
        // here so the next case starts with an empty log.
        TakeHeard();
    }
}

// Nothing moves in this test. Every enter and exit comes from a changed mask, layer, matrix entry
// or trigger flag, which the next step must notice on colliders standing still.
TEST_F(PlatformPhysicsContacts, ChangingLayersOrTheMatrixEndsAndRestartsAContact) {
    SphereCollider* zone = Ball("Zone", {0, 0, 0}, 2, true, "Trigger");
    SphereCollider* unit = Ball("Unit", {1, 0, 0}, 0.5f, false, "Actor");
    Listen(zone->gameObject(), "zone");
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.enter(Unit)"));

    zone->SetContactLayers(Layers::GetMask("Wall"));
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.exit(Unit)"));
    zone->SetContactLayers(Layers::All);
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.enter(Unit)"));

    const int bullet = Layers::NameToLayer("Bullet"), trigger = Layers::NameToLayer("Trigger");
    unit->gameObject()->SetLayer(bullet);
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.exit(Unit)")) << "the shipped matrix keeps bullets off triggers";
    Layers::SetContacts(bullet, trigger, true);
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.enter(Unit)"));
    // The pair was switched on as (bullet, trigger) and is switched off as (trigger, bullet); the
    // order of the arguments makes no difference.
    Layers::SetContacts(trigger, bullet, false);
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.exit(Unit)"));

    // Layer 40 has no bit in a 32-bit layer mask. The contact had already ended, so there is no
    // exit to hear, and no enter may come of it either.
    unit->gameObject()->SetLayer(40);
    Step();
    EXPECT_THAT(TakeHeard(), IsEmpty());
    unit->gameObject()->SetLayer(Layers::NameToLayer("Actor"));
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.enter(Unit)"));

    // The unit becomes a trigger before the zone stops being one, so the pair has at least one
    // trigger at every moment. The other way round it would briefly be two solids.
    unit->SetTrigger(true);
    zone->SetTrigger(false);
    Step();
    EXPECT_THAT(TakeHeard(), IsEmpty()) << "still a trigger pair";
    // Now neither side is a trigger, and two solids make no contact.
    unit->SetTrigger(false);
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.exit(Unit)"));
}

TEST_F(PlatformPhysicsContacts, SwitchingASideOffEndsTheContactAtOnce) {
    struct Case {
        const char* name;
        std::function<void(GameObject* unit, Collider* collider)> off;
        std::vector<std::string> heard; // right after switching off
        // Null where the collider is destroyed and cannot be switched on again.
        std::function<void(GameObject* unit, Collider* collider)> on;
    };
    // With only the collider disabled, both sides hear the exit. When the unit's object goes
    // inactive, or the object or its collider is destroyed, the zone alone hears it, even though
    // in the last case the unit's listener lives on.
    const std::vector<Case> cases = {
        {"collider disabled",
         [](GameObject*, Collider* c) { c->SetEnabled(false); },
         {"zone.exit(Unit)", "unit.exit(Zone)"},
         [](GameObject*, Collider* c) { c->SetEnabled(true); }},
        {"object deactivated",
         [](GameObject* u, Collider*) { u->SetActive(false); },
         {"zone.exit(Unit)"},
         [](GameObject* u, Collider*) { u->SetActive(true); }},
        {"parent deactivated",
         [](GameObject* u, Collider*) { u->transform()->Parent()->gameObject()->SetActive(false); },
         {"zone.exit(Unit)"},
         [](GameObject* u, Collider*) { u->transform()->Parent()->gameObject()->SetActive(true); }},
        {"destroyed at once", [](GameObject* u, Collider*) { DestroyImmediate(u); }, {"zone.exit(Unit)"}, nullptr},
        {"collider destroyed at once",
         [](GameObject*, Collider* c) { DestroyImmediate(c); },
         {"zone.exit(Unit)"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SphereCollider* zone = Ball("Zone", {0, 0, 0}, 2, true);
        // The unit hangs under a holder so that one case can deactivate it through its parent.
        GameObject* holder = Place("Holder", {0, 0, 0});
        GameObject* unit = GameObject::Create("Unit", holder->transform());
        auto* collider = unit->AddComponent<CapsuleCollider>();
        Listen(zone->gameObject(), "zone");
        Listen(unit, "unit");
        Step();
        EXPECT_THAT(TakeHeard(), ElementsAre("zone.enter(Unit)", "unit.enter(Zone)"));

        // No step runs between this call and the checks below it: the exits must be delivered, and
        // the contact dropped, inside the call itself.
        c.off(unit, collider);
        EXPECT_THAT(TakeHeard(), ::testing::ElementsAreArray(c.heard));
        EXPECT_EQ(PhysicsWorld::Get().ContactCount(), 0u);
        // The step afterwards must not tell the same exit a second time.
        Step();
        EXPECT_THAT(TakeHeard(), IsEmpty());
        if (c.on) {
            c.on(unit, collider);
            Step();
            EXPECT_THAT(TakeHeard(), ElementsAre("zone.enter(Unit)", "unit.enter(Zone)"));
        }
        // The holder is destroyed rather than the unit, because the unit may be gone already. The
        // holder survives every case and takes a remaining unit with it.
        DestroyImmediate(holder);
        DestroyImmediate(zone->gameObject());
        TakeHeard();
    }
}

TEST_F(PlatformPhysicsContacts, DeferredDestroyEndsTheContactAtTheEndOfTheFrame) {
    SphereCollider* zone = Ball("Zone", {0, 0, 0}, 2, true);
    SphereCollider* unit = Ball("Unit", {0, 0, 0}, 1, false);
    Listen(zone->gameObject(), "zone");
    Listen(unit->gameObject(), "unit");
    Step();
    TakeHeard();
    // The deferred form leaves the object in place for now, so the log stays empty until the frame
    // has run. The unit's own listener goes with it and hears no exit.
    Destroy(unit->gameObject());
    EXPECT_THAT(TakeHeard(), IsEmpty());
    world.Frames(1);
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.exit(Unit)"));
    // The trigger itself going away: the solid side hears it.
    SphereCollider* other = Ball("Other", {0, 0, 0}, 1, false);
    Listen(other->gameObject(), "other");
    Step();
    TakeHeard();
    Destroy(zone->gameObject());
    world.Frames(1);
    EXPECT_THAT(TakeHeard(), ElementsAre("other.exit(Zone)"));
    EXPECT_EQ(PhysicsWorld::Get().ContactCount(), 0u);
}

TEST_F(PlatformPhysicsContacts, ListenersMayDestroyOrCreateObjectsWhileContactsAreDelivered) {
    SphereCollider* zone = Ball("Zone", {0, 0, 0}, 2, true);
    SphereCollider* victim = Ball("Victim", {0, 0, 0}, 0.5f, false);
    SphereCollider* bystander = Ball("Bystander", {1, 0, 0}, 0.5f, false);
    ContactLog* killer = Listen(zone->gameObject(), "zone");
    Listen(zone->gameObject(), "zone2");
    Listen(victim->gameObject(), "victim");
    Listen(bystander->gameObject(), "bystander");
    killer->onEnter = [](ContactLog&, Collider* other) {
        // A copy of the name, since the object may be destroyed by the first comparison and the
        // second still needs it.
        const std::string name = other->gameObject()->Name();
        if (name == "Victim") DestroyImmediate(other->gameObject());
        if (name == "Bystander") GameObject::Create("Spawned");
    };
    Step();
    // The victim's contact ends inside the first listener's call: the one who heard
    // the enter hears the exit, nobody else hears anything of it.
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.enter(Victim)", "zone.exit(Victim)", "zone.enter(Bystander)",
                                         "zone2.enter(Bystander)", "bystander.enter(Zone)"));

    // Something made during delivery takes part from the next step.
    GameObject* spawned = world.engine->Scenes().ActiveScene()->FindRoot("Spawned");
    // An assertion that stops the test, since the pointer is used on the next line.
    ASSERT_NE(spawned, nullptr);
    // Spawned was created at the origin and so stands inside the zone; it needed only a collider
    // to make contact. Its collider is the youngest, so its own listener is told last.
    spawned->AddComponent<SphereCollider>();
    Listen(spawned, "spawned");
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.enter(Spawned)", "zone2.enter(Spawned)", "spawned.enter(Zone)"));

    // A pickup that switches itself off when touched: the toucher never hears of it.
    SphereCollider* rune = Ball("Rune", {20, 0, 0}, 1, true);
    ContactLog* pickup = Listen(rune->gameObject(), "rune");
    // Switching off its own object ends the contact inside the enter call. The rune's side is
    // inactive by then and the champion was never told of an enter, so neither writes an exit.
    pickup->onEnter = [](ContactLog& self, Collider*) { self.gameObject()->SetActive(false); };
    SphereCollider* champion = Ball("Champion", {30, 0, 0}, 0.5f, false);
    Listen(champion->gameObject(), "champion");
    Step();
    MoveTo(champion, {20.5f, 0, 0});
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("rune.enter(Champion)"));
    EXPECT_FALSE(PhysicsWorld::Get().InContact(*rune, *champion));

    // An exit listener destroying the object that left, and itself.
    ContactLog* bystanderLog = bystander->GetComponent<ContactLog>();
    bystanderLog->onExit = [](ContactLog& self, Collider* other) {
        // The object that left is, seen from the bystander, the zone. Destroying it also ends the
        // zone's contact with Spawned, which is where the last expected line, spawned.exit(Zone),
        // comes from.
        DestroyImmediate(other->gameObject());
        // Must come last, as self is gone after it.
        DestroyImmediate(self.gameObject());
    };
    MoveTo(bystander, {10, 0, 0});
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("zone.exit(Bystander)", "zone2.exit(Bystander)", "bystander.exit(Zone)",
                                         "spawned.exit(Zone)"));
    EXPECT_EQ(PhysicsWorld::Get().ContactCount(), 0u);
}

TEST_F(PlatformPhysicsContacts, SecondListenerOfADestroyingEnterIsNotToldOfAnExitItNeverEntered) {
    SphereCollider* a = Ball("A", {0, 0, 0}, 1, true);
    SphereCollider* b = Ball("B", {0, 0, 0}, 1, false);
    // A's second listener destroys B: its first listener and it heard the enter,
    // its third did not, and B's side was never told.
    Listen(a->gameObject(), "a1");
    Listen(a->gameObject(), "a2")->onEnter = [](ContactLog&, Collider* other) {
        DestroyImmediate(other->gameObject());
    };
    Listen(a->gameObject(), "a3");
    Listen(b->gameObject(), "b");
    // B's destruction happens inside a2's hook, so both exits follow a2.enter. They go only to the
    // listeners that had heard the enter, in the same order.
    Step();
    EXPECT_THAT(TakeHeard(), ElementsAre("a1.enter(B)", "a2.enter(B)", "a1.exit(B)", "a2.exit(B)"));
}

// Plays random movement and changes over 40 steps a case and, after each step, compares the
// world's contacts with a plain loop over all pairs that uses neither cells nor anything
// remembered.
TEST_F(PlatformPhysicsContacts, MovingCollidersCrossingCellsAgreeWithEveryPairTestedDirectly) {
    // Everyone moving each step, then most standing still while a few move, turn
    // into triggers or back, switch off and on, or change layer: the contacts of
    // the still ones must stand as they were, the rest be found anew.
    struct Case {
        const char* what;
        // With 1 everyone moves in each step; with 3 a different third does, 0, 3, 6 and so on in
        // step 0, then 2, 5, 8 in step 1.
        int moveEvery; // every n-th collider moves in a step
        bool churn;
        bool fogMoves;  // the wide trigger's own pairs are searched afresh each step
        bool fogFlips;  // it is a solid every other step, pairing with triggers only
        int resizeStep; // the step before which the cells change size with everyone in them, or -1
    };
    const Case cases[] = {{"every one moves", 1, false, false, false, -1},
                          {"a few move and change", 3, true, false, false, -1},
                          {"a few change while the wide trigger sweeps over them", 2, true, true, false, -1},
                          {"the wide box sweeps as a solid every other step, the cells resized halfway", 2, false,
                           true, true, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for each case, because a case can change the size halfway.
        Physics::SetCellSize(1.0f);
        // The generator starts from the same seed in each case, so a failing step can be met again
        // by running the same build.
        std::mt19937 rng(17);
        std::uniform_real_distribution<float> pos(-12, 12), size(0.2f, 3.0f), turn(0, 360);
        std::vector<Collider*> all;
        for (int i = 0; i < 60; ++i) {
            // Heights are squeezed to between -1.2 and 1.2 while x and z range over 24 units, so
            // the shapes lie close to one plane and overlap often.
            GameObject* o =
                Place(std::string(c.churn ? "C" : "O") + std::to_string(i), {pos(rng), pos(rng) * 0.1f, pos(rng)});
            o->transform()->SetLocalEulerAngles({0, turn(rng), 0});
            Collider* collider = nullptr;
            switch (i % 3) {
            case 0:
                collider = o->AddComponent<SphereCollider>();
                static_cast<SphereCollider*>(collider)->SetRadius(size(rng));
                break;
            case 1: {
                auto* cap = o->AddComponent<CapsuleCollider>();
                // Radius (0.1 to 1.5) and height (0.4 to 6) are drawn independently, so a capsule
                // may be given a height below its own diameter.
                cap->SetRadius(size(rng) * 0.5f);
                cap->SetHeight(size(rng) * 2);
                collider = cap;
                break;
            }
            default:
                collider = o->AddComponent<BoxCollider>();
                static_cast<BoxCollider*>(collider)->SetSize({size(rng), 1, size(rng) * 3});
            }
            // Every fourth is a trigger while the shape changes every third, so triggers occur in
            // all shapes: 0 is a sphere, 4 a capsule, 8 a box.
            collider->SetTrigger(i % 4 == 0);
            all.push_back(collider);
        }
        // One huge trigger lives outside the cells, in the list checked always.
        GameObject* fog = Place(c.churn ? "ChurnFog" : "Fog", {0, 0, 40});
        auto* fogBox = fog->AddComponent<BoxCollider>();
        fogBox->SetSize({200, 2, 60});
        fogBox->SetTrigger(true);
        // Added last, at index 60. The moving loop stops one short of the end and pick goes no
        // further than 59, so random changes never touch it.
        all.push_back(fogBox);

        const int defaultLayer = Layers::NameToLayer("Default"), bullet = Layers::NameToLayer("Bullet"),
                  trigger = Layers::NameToLayer("Trigger");
        std::uniform_real_distribution<float> stepLength(-1.5f, 1.5f);
        std::uniform_int_distribution<int> pick(0, 59);
        for (int step = 0; step < 40; ++step) {
            for (size_t i = 0; i + 1 < all.size(); ++i) {
                if ((i + static_cast<size_t>(step)) % static_cast<size_t>(c.moveEvery) != 0) continue;
                Transform* t = all[i]->transform();
                t->SetPosition(t->Position() + glm::vec3(stepLength(rng), 0, stepLength(rng)));
                if (i % 7 == 0) t->SetLocalEulerAngles({0, turn(rng), 0});
            }
            // One jumps far away and back, far outside every cell in use.
            all[5]->transform()->SetPosition(step % 2 ? glm::vec3(1e6f, 0, 0) : glm::vec3(0));
            // The box is 60 deep, so it covers z 10 to 70 at step 0, -20 to 40 at step 20 and
            // -48.5 to 11.5 at step 39, passing over the whole field.
            if (c.fogMoves) fog->transform()->SetPosition({0, 0, 40 - step * 1.5f});
            if (c.fogFlips) fogBox->SetTrigger(step % 2 == 0);
            // Done between the moves and the step, so colliders placed by the old size must be
            // found by the new one in that very step.
            if (step == c.resizeStep) Physics::SetCellSize(2.5f);
            if (c.churn) {
                // The three picks are independent and may hit the same collider. A collider
                // switched off stays off until it is picked again.
                Collider* flip = all[static_cast<size_t>(pick(rng))];
                flip->SetTrigger(!flip->IsTrigger());
                Collider* toggle = all[static_cast<size_t>(pick(rng))];
                toggle->SetEnabled(!toggle->enabled());
                // Bullets ignore bullets and triggers in the shipped matrix.
                GameObject* layered = all[static_cast<size_t>(pick(rng))]->gameObject();
                const int now = layered->Layer();
                // Goes round from default to bullet to trigger and back to default.
                layered->SetLayer(now == defaultLayer ? bullet : now == bullet ? trigger : defaultLayer);
            }
            Step();
            // Pairs are stored with the lower index first in both sets, so they can be compared
            // directly.
            std::set<std::pair<const Collider*, const Collider*>> expected, got;
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j) {
                    if (!all[i]->IsTrigger() && !all[j]->IsTrigger()) continue;
                    if (!all[i]->enabled() || !all[j]->enabled()) continue;
                    const int a = all[i]->gameObject()->Layer(), b = all[j]->gameObject()->Layer();
                    // Both layers must admit each other. This loop looks at the matrix alone, as
                    // no collider here is given contact layers of its own.
                    if ((Layers::ContactMask(a) & (1u << b)) == 0 || (Layers::ContactMask(b) & (1u << a)) == 0)
                        continue;
                    // The shapes are computed from the transforms at this moment, independent of
                    // any bounds the world has stored.
                    if (all[i]->ComputeWorldShape().Overlaps(all[j]->ComputeWorldShape()))
                        expected.insert({all[i], all[j]});
                    if (PhysicsWorld::Get().InContact(*all[i], *all[j])) got.insert({all[i], all[j]});
                }
            ASSERT_EQ(got, expected) << "step " << step;
            // The loop skips pairs that may not touch before it asks InContact, so a stale contact
            // between two solids would not show in the sets. The count catches it.
            ASSERT_EQ(PhysicsWorld::Get().ContactCount(), expected.size());
        }
        // Left alive, these colliders would take part in the next case without being in its list.
        for (Collider* collider : all) DestroyImmediate(collider->gameObject());
    }
}

TEST_F(PlatformPhysicsContacts, AColliderMovedAfterTheCellsChangedSizeMeetsTheOneInItsNewCell) {
    // Placed in cell 2 of the small cells, then in cell 0 of the large ones: a move
    // into large cell 2 must leave cell 0, though it ends in the small cell's
    // numbers again.
    Physics::SetCellSize(1.0f);
    // With cells of 1 the mover, x 2.4 to 2.6, lies in cell 2, and with cells of 4 in cell 0. At x
    // 9 it lies in large cell 2, the one that also holds the waiting ball, x 9 to 10.
    SphereCollider* mover = Ball("Mover", {2.5f, 0.5f, 0.5f}, 0.1f, true);
    SphereCollider* waiting = Ball("Waiting", {9.5f, 0.5f, 0.5f}, 0.5f, false);
    Step();
    Physics::SetCellSize(4.0f);
    // This step places both anew by the large cells. Without it the move below would not start
    // from cell 0.
    Step();
    EXPECT_FALSE(PhysicsWorld::Get().InContact(*mover, *waiting));
    MoveTo(mover, {9.0f, 0.5f, 0.5f});
    Step();
    EXPECT_TRUE(PhysicsWorld::Get().InContact(*mover, *waiting));
    DestroyImmediate(mover->gameObject());
    DestroyImmediate(waiting->gameObject());
}

TEST_F(PlatformPhysicsContacts, StepsThatReTestOnlyChangedCollidersHearWhatAFreshSearchHears) {
    // One script played twice: once as the steps go (pairs of untouched colliders
    // kept from the step before), once with every step searching all pairs anew.
    struct Change {
        const char* what;
        std::function<void(std::map<std::string, Collider*>&)> apply;
        // False for steps meant to change no contact; those check that nothing is told needlessly.
        bool heard; // the step changes some contact, so the comparison means something
    };
    const int defaultLayer = Layers::NameToLayer("Default"), trigger = Layers::NameToLayer("Trigger");
    const auto to = [](Collider* c, const glm::vec3& at) { c->transform()->SetPosition(at); };
    const std::vector<Change> script = {
        {"first step", [](auto&) {}, true},
        {"a solid walks into the zone",
         [&](auto& c) {
             to(c["A"], {1.5f, 0, 0});
         },
         true},
        {"two triggers move onto each other and onto the zone",
         [&](auto& c) {
             to(c["B"], {2.2f, 0, 0});
             to(c["Pad"], {3.5f, 0, 0});
         },
         true},
        {"a sphere turns on the spot",
         [](auto& c) {
             // A turn changes the transform but not the space a sphere fills, so the collider is
             // tested again and its contacts stay.
             c["A"]->transform()->SetLocalEulerAngles({0, 70, 0});
         },
         false},
        {"the zone switched off", [](auto& c) { c["Zone"]->SetEnabled(false); }, true},
        {"the zone on again", [](auto& c) { c["Zone"]->SetEnabled(true); }, true},
        {"a solid put on a layer the zone ignores",
         [](auto& c) { c["A"]->gameObject()->SetLayer(Layers::NameToLayer("Bullet")); }, true},
        {"it comes back as a trigger turns solid (its pairs now found from the other side)",
         [&](auto& c) {
             c["A"]->gameObject()->SetLayer(defaultLayer);
             c["B"]->SetTrigger(false);
         },
         true},
        {"a solid that leaves the zone's layer out walks in",
         [&](auto& c) {
             // Every layer except the zone's. C walks to within 1 of the zone's centre and still
             // makes no contact.
             c["C"]->SetContactLayers(Layers::All & ~(1u << trigger));
             to(c["C"], {0, 0, 1});
         },
         false},
        {"it takes every layer again", [](auto& c) { c["C"]->SetContactLayers(Layers::All); }, true},
        {"a collider in contact destroyed, a newcomer in its slot",
         [&](auto& c) {
             DestroyImmediate(c["B"]->gameObject());
             auto* d = Ball("D", {2.2f, 0, 0}, 0.5f, true);
             Listen(d->gameObject(), "D");
             // The newcomer takes over the key B, so later changes and the clean-up reach it under
             // that name although its listener writes D.
             c["B"] = d;
         },
         true},
        {"a still collider's object deactivated", [](auto& c) { c["Still"]->gameObject()->SetActive(false); }, true},
        {"the matrix drops its layer against the zone's",
         [&](auto&) { Layers::SetContacts(defaultLayer, trigger, false); }, true},
        {"the matrix restored, the zone grown over all but the far one",
         [&](auto& c) {
             // With radius 12 the zone touches balls of radius 0.5 up to 12.5 away. Far, at
             // distance 20, stays outside.
             Layers::SetContacts(defaultLayer, trigger, true);
             static_cast<SphereCollider*>(c["Zone"])->SetRadius(12);
         },
         true},
        {"the still one back, the newcomer pushed out to the far one",
         [&](auto& c) {
             c["Still"]->gameObject()->SetActive(true);
             // At z -19.5 the newcomer is beyond the zone's reach of 12.5 but only 0.5 from Far,
             // so it leaves one contact and enters another in the same step.
             to(c["B"], {0, 0, -19.5f});
         },
         true},
        {"nothing changes", [](auto&) {}, false},
    };

    // Inside this test the name means this record and hides the Heard function; TakeHeard still
    // reads the shared log.
    struct Heard {
        std::vector<std::string> lines;
        size_t contacts;
    };
    // Builds the same scene, plays the whole script and removes everything again, so a second run
    // in the same world starts from an equal state.
    auto play = [&](bool freshSearch) {
        Layers::Reload();
        std::map<std::string, Collider*> c;
        c["Zone"] = Ball("Zone", {0, 0, 0}, 2, true, "Trigger");
        c["Still"] = Ball("Still", {1, 0, 0}, 0.5f, false);
        c["A"] = Ball("A", {10, 0, 0}, 0.5f, false);
        auto* b = Place("B", {-10, 0, 0})->AddComponent<CapsuleCollider>();
        b->SetTrigger(true);
        c["B"] = b;
        auto* pad = Place("Pad", {20, 0, 0})->AddComponent<BoxCollider>();
        pad->SetSize({2, 1, 2});
        pad->SetTrigger(true);
        c["Pad"] = pad;
        c["C"] = Ball("C", {0, 0, -10}, 0.5f, false);
        c["Far"] = Ball("Far", {0, 0, -20}, 0.5f, false);
        for (auto& [name, collider] : c) Listen(collider->gameObject(), name);
        std::vector<Heard> out;
        for (const Change& change : script) {
            change.apply(c);
            // Called after the change and before the step. Contacts that last must still be known
            // afterwards, or this run would tell their enters again and differ from the other.
            if (freshSearch) PhysicsWorld::Get().ForgetPairs();
            Step();
            // Holds the lines written by the change itself, such as the exit from switching the
            // zone off, together with those of the step.
            out.push_back(Heard{TakeHeard(), PhysicsWorld::Get().ContactCount()});
        }
        for (auto& [name, collider] : c) DestroyImmediate(collider->gameObject());
        TakeHeard();
        return out;
    };
    const std::vector<Heard> kept = play(false);
    const std::vector<Heard> fresh = play(true);
    ASSERT_EQ(kept.size(), script.size());
    ASSERT_EQ(fresh.size(), script.size());
    for (size_t i = 0; i < script.size(); ++i) {
        SCOPED_TRACE(script[i].what);
        EXPECT_EQ(kept[i].lines, fresh[i].lines);
        EXPECT_EQ(kept[i].contacts, fresh[i].contacts);
        // Two runs that both hear nothing would agree as well, so each step is also held to
        // whether it should be heard at all.
        EXPECT_EQ(kept[i].lines.empty(), !script[i].heard) << ::testing::PrintToString(kept[i].lines);
    }
}

TEST_F(PlatformPhysicsContacts, AStillColliderIsPlacedAnewWhenAnythingAboveItMoves) {
    SphereCollider* zone = Ball("Zone", {0, 0, 0}, 1.0f, true);
    Listen(zone->gameObject(), "zone");
    GameObject* rig = Place("Rig", {10, 0, 0});
    GameObject* arm = GameObject::Create("Arm", rig->transform());
    arm->transform()->SetLocalPosition({0, 0, 1});
    GameObject* hand = GameObject::Create("Hand", arm->transform());
    // The offsets add up, so the hand starts at (10, 0, 2). The ball touches the zone while its
    // centre is within 1 + 0.25 of the origin, as long as nothing is scaled.
    hand->transform()->SetLocalPosition({0, 0, 1});
    auto* ball = hand->AddComponent<SphereCollider>();
    ball->SetRadius(0.25f);
    Step();
    EXPECT_THAT(TakeHeard(), IsEmpty());

    // The hand's own transform never changes; only what it hangs from does.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool inside;
    };
    const Case cases[] = {
        {"rig moved next to the zone",
         [&] {
             // The hand is 2 further along z than the rig and so lands on the origin.
             rig->transform()->SetPosition({0, 0, -2});
         },
         true},
        {"arm swung away",
         [&] {
             // The turn sends the hand's offset from +z to +x, putting it at (1, 0, -1). That is
             // about 1.41 from the centre, just over 1.25.
             arm->transform()->SetLocalEulerAngles({0, 90, 0});
         },
         false},
        {"rig turned back onto the zone",
         [&] {
             // The hand lies about 1.41 from the rig at an angle of 45 degrees. Turning the rig by
             // -45 brings it to about z -0.59, inside again.
             rig->transform()->SetLocalEulerAngles({0, -45, 0});
         },
         true},
        {"arm stretched away", [&] { arm->transform()->SetLocalScale(glm::vec3(5)); }, false},
        {"arm re-hung under the zone", [&] { arm->transform()->SetParent(zone->transform(), false); }, false},
        {"arm moved in its new place",
         [&] {
             // The arm keeps its 90-degree turn and its scale of 5, so the hand hangs 5 along +x
             // from it. With the arm at x -5 the hand is back on the zone's centre.
             arm->transform()->SetLocalPosition({-5, 0, 0});
         },
         true},
    };
    bool inside = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Step();
        // Computed from the transforms now, and compared exactly with the bounds the collider
        // reports, so a stale placement shows even where the contact happens to be right.
        const Aabb fresh = ball->ComputeWorldShape().Bounds();
        EXPECT_EQ(ball->Bounds().min, fresh.min);
        EXPECT_EQ(ball->Bounds().max, fresh.max);
        EXPECT_EQ(PhysicsWorld::Get().InContact(*zone, *ball), c.inside);
        // The zone has the only listener, so a change writes one line. The re-hung arm goes from
        // outside to outside and writes none.
        EXPECT_EQ(TakeHeard().size(), c.inside != inside ? 1u : 0u);
        inside = c.inside;
        Step();
        EXPECT_THAT(TakeHeard(), IsEmpty());
    }
}

TEST_F(PlatformPhysicsContacts, ATriggerSweptThroughThinCellsEntersAndLeavesOnce) {
    Physics::SetCellSize(0.5f);
    GameObject* wallObject = Place("Wall", {0, 0, 0});
    auto* wall = wallObject->AddComponent<BoxCollider>();
    wall->SetSize({3, 1, 1});
    // Bullet is only its name: it is on the Default layer like the wall, so the matrix does not
    // keep them apart.
    SphereCollider* bullet = Ball("Bullet", {0, 0, -6}, 0.25f, true);
    Listen(bullet->gameObject(), "bullet");
    int inside = 0;
    // Moves 0.1 at a time, far less than the bullet's width of 0.5 or the wall's depth of 1, so it
    // cannot jump over the wall.
    for (float z = -6; z <= 6; z += 0.1f) {
        MoveTo(bullet, {0, 0, z});
        Step();
        // The wall's half depth of 0.5 and the bullet's radius of 0.25 make 0.75. Positions within
        // 0.001 of that are not checked below, since rounding decides there.
        const bool touching = std::abs(z) <= 0.75f - 1e-3f;
        if (touching) ++inside;
        if (std::abs(std::abs(z) - 0.75f) > 1e-3f) {
            EXPECT_EQ(PhysicsWorld::Get().InContact(*wall, *bullet), touching) << "z " << z;
        }
    }
    // Makes sure the sweep really passed through the wall; from -0.7 to 0.7 there are 15 positions
    // inside.
    EXPECT_GT(inside, 10);
    // While inside, the bullet goes from cell to cell of 0.5, and none of these crossings may
    // break the contact or tell it again.
    EXPECT_THAT(TakeHeard(), ElementsAre("bullet.enter(Wall)", "bullet.exit(Wall)"));
}

} // namespace
