/*
 * Checks animator controllers as assets: broken files must fail with the exact place of the
 * mistake, templates must be able to name a controller, and the shipped controllers must behave as
 * the units expect. The shipped tests build a small object by hand and step its animator with
 * explicit times, so states and events can be predicted exactly. Events are written to a journal
 * shared by the helpers, which the tests empty before the part they want to examine.
 */
#include <gmock/gmock.h>

#include "AnimatorTestSupport.h"
#include "Platform/AssetError.h"
#include "Platform/Assets.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "TestWorld.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using namespace PlatformTests;

struct BrokenController {
    const char* asset; // under Platform/Animators/Broken/
    // Compared as a whole, so the error has to point at the exact field and not merely at its
    // parent.
    const char* pointer;
    // Only a part of the expected text, so the rest of the wording can change without breaking the
    // case.
    const char* message;
};

class PlatformAnimatorBrokenController : public PlatformWorld,
                                         public ::testing::WithParamInterface<BrokenController> {};

TEST_P(PlatformAnimatorBrokenController, ErrorNamesTheFileAndTheJsonPointer) {
    const BrokenController& c = GetParam();
    const std::string name = std::string("Platform/Animators/Broken/") + c.asset;
    try {
        AnimatorController::Load(name);
        // Reached only if loading succeeds. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "no error for " << name;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.File(), "assets/" + name + ".json");
        EXPECT_EQ(e.JsonPath(), c.pointer);
        EXPECT_THAT(e.Message(), HasSubstr(c.message));
    }
}

// The asset name also serves as the test name, so it must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformAnimatorBrokenController,
    ::testing::Values(
        BrokenController{"StateClip", "/states/1/clip", "no clip named 'Nope'"},
        BrokenController{"ConditionParameter", "/transitions/0/conditions/0/parameter", "no parameter named 'Ghost'"},
        BrokenController{"ConditionMode", "/transitions/0/conditions/0/mode", "does not apply to the bool"},
        BrokenController{"EventTime", "/clips/0/events/0/time", "must lie within the clip"},
        BrokenController{"TrackType", "/clips/0/tracks/0/type", "unknown value 'spin'"},
        BrokenController{"DuplicateState", "/states/1/name", "declared twice"},
        BrokenController{"TransitionTarget", "/transitions/0/to", "no state named 'Nowhere'"},
        BrokenController{"SpeedParameter", "/states/0/speedParameter", "not a float parameter"},
        BrokenController{"ClipLength", "/clips/0/length", "positive number of seconds"},
        BrokenController{"UnconditionalTransition", "/transitions/0", "needs conditions or an exit time"},
        BrokenController{"UnknownField", "/states/0/looping", "unknown field 'looping'"},
        BrokenController{"TriggerDefault", "/parameters/0/default", "has no default"}),
    [](const auto& tp) { return std::string(tp.param.asset); });

using PlatformAnimatorTemplates = AnimatorWorld;

TEST_F(PlatformAnimatorTemplates, ATemplateCarriesAnAnimatorByControllerPath) {
    GameObject* o = Instantiate("Platform/Animators/Templates/Animated");
    auto* a = o->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->Controller(), nullptr);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
    Frame();
    // One frame of 1/60 s at speed 2 moves the clip by 2/60 s, so this also shows that the
    // template's speed is applied and not just stored.
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), 2.0f / 60.0f);
}

// The place depends on whose mistake it is. A controller that does not exist is reported at the
// template field that names it, while a broken one is reported in its own file.
TEST_F(PlatformAnimatorTemplates, ATemplateNamingAMissingOrBrokenControllerFailsWithThePlace) {
    try {
        Instantiate("Platform/Animators/Templates/MissingController");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.File(), "assets/Platform/Animators/Templates/MissingController.json");
        EXPECT_EQ(e.JsonPath(), "/components/0/controller");
    }
    try {
        Instantiate("Platform/Animators/Templates/BrokenController");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.File(), "assets/Platform/Animators/Broken/EventTime.json") << "the controller's own file";
        EXPECT_EQ(e.JsonPath(), "/clips/0/events/0/time");
    }
    // A failed instantiation must leave no half-built object behind in the scene.
    EXPECT_EQ(base->RootCount(), 0);
}

// The shipped controllers, over the shipped assets.
class PlatformAnimatorShipped : public ::testing::Test {
protected:
    PlatformAnimatorShipped() : world(false) {}

    // Builds Body with Head and, if asked, ArmR. ArmL is not created in either case, so clips that
    // animate it run with a target missing.
    Animator* Unit(const char* controller, bool withArms = true) {
        GameObject* o = GameObject::Create("Unit");
        GameObject* body = GameObject::Create("Body", o->transform());
        GameObject::Create("Head", body->transform());
        if (withArms) GameObject::Create("ArmR", body->transform());
        auto* a = o->AddComponent<Animator>();
        a->SetController(controller);
        // Points at the unit made last, so Listen has to be called before another unit is created.
        receiver = o->AddComponent<AnimationEventLog>();
        return a;
    }
    // "state:event" for every event heard.
    void Listen(Animator* a) {
        // Reads the state at the moment the event fires, so the note shows which state was playing
        // and not just which event arrived.
        receiver->onEvent = [a](AnimationEventLog&, const std::string& name) {
            Note(std::string(a->CurrentStateName()) + ":" + name);
        };
    }
    std::vector<std::string> Heard() { return JournalOf(""); }

    TestWorld world;
    AnimationEventLog* receiver = nullptr;
};

TEST_F(PlatformAnimatorShipped, UnitControllersDeclareTheParametersUnitsSet) {
    for (const char* name : {"Animators/MeleeUnit", "Animators/RangedUnit", "Animators/Boss"}) {
        auto c = AnimatorController::Load(name);
        // A lookup yields an index, with a negative value for an unknown name, so index 0 counts
        // as found.
        for (const char* p : {"MovementSpeed", "ForwardDirection", "SideDirection", "Damage", "Revive", "Death",
                              "IsAngry", "InAttack", "AttackSpeed", "IsAttacking"})
            EXPECT_GE(c->FindParameter(Animator::StringToHash(p)), 0) << name << " lacks " << p;
        // With a default of 1, a unit that never sets AttackSpeed still attacks at normal speed; 0
        // would freeze the clip.
        EXPECT_FLOAT_EQ(
            c->parameters[static_cast<size_t>(c->FindParameter(Animator::StringToHash("AttackSpeed")))].defaultFloat,
            1.0f);
    }
    EXPECT_NO_THROW(AnimatorController::Load("Animators/HeroStage"));
}

TEST_F(PlatformAnimatorShipped, MeleeAttackLoopsAtAttackSpeedAndStopsAtOnce) {
    Animator* a = Unit("Animators/MeleeUnit", false);
    world.Frames(1);
    Listen(a);
    TakeJournal();
    a->SetBool("InAttack", true);
    a->SetFloat("AttackSpeed", 2);
    // A step of zero length takes the transition without moving the clip, so the full second that
    // follows belongs to the attack.
    a->Update(0);
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    a->Update(1.0f);
    // At speed 2, one second of updating covers two seconds of the clip and gives two rounds of
    // events. Each event appears twice, first from the receiver's own log and then from the note
    // added by Listen.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("events.Attack", "Attack:Attack", "events.FinishAttack", "Attack:FinishAttack",
                            "events.Attack", "Attack:Attack", "events.FinishAttack", "Attack:FinishAttack"));
    // Moves into the middle of a strike, so the next check shows that the attack is left at once
    // and does not play to its end.
    a->Update(0.1f);
    a->SetBool("InAttack", false);
    a->Update(0);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_FALSE(LoggedContains("ArmL")) << "a missing arm is not worth a warning";
}

TEST_F(PlatformAnimatorShipped, OneShotsFireTheirEventsAndReturn) {
    struct Case {
        const char* controller;
        const char* state;
        std::vector<std::string> events;
    };
    const Case cases[] = {{"Animators/RangedUnit", "Shoot", {"Shoot:Attack", "Shoot:FinishAttack"}},
                          {"Animators/Boss", "Throw", {"Throw:Attack", "Throw:FinishAttack"}}};
    for (const Case& c : cases) {
        Animator* a = Unit(c.controller);
        Listen(a);
        a->SetTrigger("IsAttacking");
        a->Update(0);
        EXPECT_EQ(a->CurrentStateName(), c.state);
        TakeJournal();
        // Two steps, so that the events may fall in different updates; together they are long
        // enough for the one-shot to finish and return to Idle.
        a->Update(0.25f);
        a->Update(1.0f);
        // Picks out the entries that begin with the state's name, which leaves out the receiver's
        // own "events." lines.
        EXPECT_EQ(JournalOf(std::string(c.state) + ":"), c.events) << c.controller;
        EXPECT_EQ(a->CurrentStateName(), "Idle") << c.controller;
        DestroyImmediate(a->gameObject());
    }
    {
        Animator* a = Unit("Animators/RangedUnit");
        Listen(a);
        a->SetTrigger("IsAttacking");
        // A single step both enters the state and plays up to 0.15 s. An event lying exactly at
        // the end of a step must fire in that step, not in the next.
        a->Update(0.15f);
        EXPECT_THAT(JournalOf("Shoot:"), ElementsAre("Shoot:Attack")) << "the shot leaves at 0.15 s";
    }
}

// Follows one unit through its life. A hit shows only while it is not attacking, death interrupts
// an attack, and after that neither movement nor damage gets it out of Death; only Revive does.
TEST_F(PlatformAnimatorShipped, DeathStaysUntilReviveAndHitsDoNotCutStrikes) {
    Animator* a = Unit("Animators/MeleeUnit");
    a->SetTrigger("Damage");
    a->Update(0);
    EXPECT_EQ(a->CurrentStateName(), "Hit");
    a->Update(1.0f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    a->SetBool("InAttack", true);
    a->Update(0.1f);
    a->SetTrigger("Damage");
    a->Update(0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Attack");

    a->SetTrigger("Death");
    a->Update(0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Death");
    a->SetBool("InAttack", false);
    // Movement and damage are both offered during Death, and the five seconds that follow would be
    // ample for a wrong transition to show.
    a->SetFloat("MovementSpeed", 3);
    a->SetTrigger("Damage");
    a->Update(5.0f);
    EXPECT_EQ(a->CurrentStateName(), "Death");
    a->SetTrigger("Revive");
    a->Update(0);
    EXPECT_EQ(a->CurrentStateName(), "Revive");
    // Movement goes back to 0 and the damage request made during Death is withdrawn, so that
    // neither can draw the unit away from Idle once it has revived.
    a->SetFloat("MovementSpeed", 0);
    a->ResetTrigger("Damage");
    a->Update(2.0f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(PlatformAnimatorShipped, HeroStageCheersOnClick) {
    Animator* a = Unit("Animators/HeroStage");
    // The click is a trigger, so one request gives one cheer; a second of playback is enough to
    // end it and return to Idle.
    a->SetTrigger("Click");
    a->Update(0);
    EXPECT_EQ(a->CurrentStateName(), "Cheer");
    a->Update(1.0f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

} // namespace
