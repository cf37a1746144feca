#include <algorithm>

#include <gmock/gmock.h>

#include "AnimatorTestSupport.h"
#include "Platform/Log.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using namespace PlatformTests;
using PlatformAnimator = AnimatorWorld;

TEST_F(PlatformAnimator, HashesAreFnv1aSoIdsMatchAcrossRunsAndBuilds) {
    EXPECT_EQ(Animator::StringToHash(""), -2128831035);
    EXPECT_EQ(Animator::StringToHash("MovementSpeed"), 210244563);
    EXPECT_EQ(Animator::StringToHash("Attack"), -1951845603);
}

TEST_F(PlatformAnimator, ParametersByNameAndIdStartAtTheirDefaults) {
    Animator* a = MakeAnimated();
    const int speed = Animator::StringToHash("Speed");
    EXPECT_FLOAT_EQ(a->GetFloat("Rate"), 1.0f);
    EXPECT_EQ(a->GetInteger("Level"), 2);
    EXPECT_FALSE(a->GetBool("Fight"));
    EXPECT_FALSE(a->GetTrigger("Jump"));

    a->SetFloat(speed, 0.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
    a->SetBool("Fight", true);
    EXPECT_TRUE(a->GetBool(Animator::StringToHash("Fight")));
    a->SetInteger("Level", 7);
    EXPECT_EQ(a->GetInteger("Level"), 7);
    EXPECT_TRUE(a->HasParameter(speed));
    EXPECT_TRUE(a->HasParameter("Jump"));
    EXPECT_FALSE(a->HasParameter("Nope"));
}

TEST_F(PlatformAnimator, UnknownOrMistypedParametersAreIgnoredWithOneDebugLine) {
    Animator* a = MakeAnimated();
    std::vector<std::string> lines;
    static std::vector<std::string>* sink = nullptr;
    sink = &lines;
    Log::SetSink([](LogLevel, std::string_view line) { sink->emplace_back(line); });
    const LogLevel before = Log::Level();
    Log::SetLevel(LogLevel::Debug);

    for (int i = 0; i < 3; ++i) {
        a->SetFloat("Ghost", 1.0f);
        a->SetTrigger(12345);
    }
    a->SetFloat("Fight", 3.0f); // a bool
    a->SetTrigger("Level");     // an int
    Log::SetLevel(before);
    Log::SetSink(nullptr);

    EXPECT_FALSE(a->GetBool("Fight"));
    EXPECT_EQ(a->GetInteger("Level"), 2);
    EXPECT_FLOAT_EQ(a->GetFloat("Ghost"), 0.0f);
    ASSERT_EQ(lines.size(), 4u) << "one line per controller and name";
    EXPECT_THAT(lines[0], ::testing::HasSubstr("'Ghost' is not declared"));
    EXPECT_THAT(lines[2], ::testing::HasSubstr("'Fight' is a bool, not a float"));
}

TEST_F(PlatformAnimator, TriggersStaySetUntilATransitionConsumesThemOrTheyAreReset) {
    Animator* a = MakeAnimated();
    a->SetFloat("Rate", 0);
    a->SetBool("Fight", true);
    a->Update(0);
    ASSERT_EQ(a->CurrentStateName(), "Attack");

    a->SetTrigger("Jump"); // Attack is excepted from the jump
    a->Update(0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    EXPECT_TRUE(a->GetTrigger("Jump")) << "waits for a state that takes it";

    a->SetBool("Fight", false);
    a->Update(0);
    EXPECT_EQ(a->CurrentStateName(), "Jump") << "any-state transitions are tried as soon as a state is entered";
    EXPECT_FALSE(a->GetTrigger("Jump")) << "consumed";

    a->Play("Idle");
    a->SetTrigger("Jump");
    a->ResetTrigger("Jump");
    a->Update(0);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(PlatformAnimator, ConditionsOfEachKindChooseTheNextState) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    const Case cases[] = {
        {"float greater", [](Animator& a) { a.SetFloat("Speed", 0.2f); }, "Walk"},
        {"float at the threshold", [](Animator& a) { a.SetFloat("Speed", 0.1f); }, "Idle"},
        {"bool true", [](Animator& a) { a.SetBool("Fight", true); }, "Attack"},
        {"int equals", [](Animator& a) { a.SetInteger("Level", 3); }, "Three"},
        {"trigger", [](Animator& a) { a.SetTrigger("Jump"); }, "Jump"},
        // Any-state transitions come first, then the state's own in declared order.
        {"any state first",
         [](Animator& a) {
             a.SetFloat("Speed", 1);
             a.SetTrigger("Jump");
         },
         "Jump"},
        {"declared order",
         [](Animator& a) {
             a.SetFloat("Speed", 1);
             a.SetBool("Fight", true);
         },
         "Walk"},
    };
    for (const Case& c : cases) {
        Animator* a = MakeAnimated();
        c.set(*a);
        a->Update(0);
        EXPECT_EQ(a->CurrentStateName(), c.expected) << c.name;
        DestroyImmediate(unit);
    }
}

// Updates that change nothing find the same transitions shut; whatever changes
// afterwards must still open its transition at the next update.
TEST_F(PlatformAnimator, ChangesAfterQuietUpdatesStillChooseTheNextState) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"float", [](Animator& a) { a.SetFloat("Speed", 0.2f); }, "Walk"},
        {"bool", [](Animator& a) { a.SetBool("Fight", true); }, "Attack"},
        {"int", [](Animator& a) { a.SetInteger("Level", 3); }, "Three"},
        {"trigger", [](Animator& a) { a.SetTrigger("Jump"); }, "Jump"},
        {"by name and by id", [](Animator& a) { a.SetFloat(Animator::StringToHash("Speed"), 0.2f); }, "Walk"},
        // Walk's way back to Idle holds at once with the speed still low.
        {"a state jumped to", [](Animator& a) { a.Play("Walk"); }, "Idle"},
    };
    for (const Case& c : cases) {
        Animator* a = MakeAnimated();
        a->SetFloat("Speed", 0.05f);
        for (int i = 0; i < 5; ++i) {
            a->Update(0.1f);
            a->SetFloat("Speed", 0.05f); // written again, unchanged
            a->SetTrigger("Wave");       // taken by no transition from Idle
        }
        ASSERT_EQ(a->CurrentStateName(), "Idle") << c.name;
        c.change(*a);
        a->Update(0);
        EXPECT_EQ(a->CurrentStateName(), c.expected) << c.name;
        DestroyImmediate(unit);
    }
}

// Writes to parameters that no transition out of the current state reads change
// nothing there; what that state's own transitions read still opens them, in every
// state and not only the one the animator started in.
TEST_F(PlatformAnimator, QuietWritesElsewhereLeaveEachStateAnsweringItsOwnConditions) {
    struct Case {
        const char* state;
        std::function<void(Animator&)> before; // so that the state does not leave at once
        std::function<void(Animator&)> unread; // read only by other states' transitions
        std::function<void(Animator&)> change;
        const char* expected;
    };
    // Level is read only out of Idle, Speed only out of Idle and Walk.
    const auto level = [](Animator& a) { a.SetInteger("Level", a.GetInteger("Level") == 4 ? 5 : 4); };
    const Case cases[] = {
        {"Guard", [](Animator&) {}, level, [](Animator& a) { a.SetTrigger("Wave"); }, "Idle"},
        {"Attack", [](Animator& a) { a.SetBool("Fight", true); },
         [&](Animator& a) {
             level(a);
             a.SetFloat("Speed", a.GetFloat("Speed") == 0.01f ? 0.02f : 0.01f);
         },
         [](Animator& a) { a.SetBool("Fight", false); }, "Idle"},
        {"Walk", [](Animator& a) { a.SetFloat("Speed", 1); }, level, [](Animator& a) { a.SetFloat("Speed", 0.05f); },
         "Idle"},
    };
    for (const Case& c : cases) {
        Animator* a = MakeAnimated();
        c.before(*a);
        a->Play(c.state);
        for (int i = 0; i < 5; ++i) {
            a->Update(0.1f);
            c.unread(*a);
        }
        a->Update(0);
        ASSERT_EQ(a->CurrentStateName(), c.state) << c.state;
        c.change(*a);
        a->Update(0);
        EXPECT_EQ(a->CurrentStateName(), c.expected) << c.state;
        DestroyImmediate(unit);
    }
}

// An exit transition whose condition comes true while the animator is settled:
// past a one-shot's exit time it is taken at the next update, even one that
// does not move time; in a loop only at the next exit point.
TEST_F(PlatformAnimator, ExitConditionsThatComeTrueLaterAreTakenWhereTheirExitPointsAllow) {
    struct Case {
        const char* state;
        const char* condition;
        float before;   // seconds played before the condition comes true
        float after;    // seconds of the update that follows it
        const char* expected;
    };
    const Case cases[] = {
        {"Shot", "Go", 0.6f, 0.0f, "Idle"},   // past the one-shot's exit time: at once
        {"Shot", "Go", 0.2f, 0.2f, "Shot"},   // not yet at it
        {"Shot", "Go", 0.2f, 0.4f, "Idle"},   // reached in the update
        {"Loop", "Open", 0.6f, 0.0f, "Loop"}, // the loop's exit point has gone by
        {"Loop", "Open", 0.6f, 0.5f, "Loop"},
        {"Loop", "Open", 0.6f, 0.95f, "Idle"}, // the next pass's exit point
    };
    for (const Case& c : cases) {
        Animator* a = MakeAnimated("Platform/Animators/Exits");
        a->Play(c.state);
        for (float t = 0; t < c.before - 1e-4f; t += 0.1f) a->Update(std::min(0.1f, c.before - t));
        for (int i = 0; i < 3; ++i) a->Update(0); // settled at this time
        ASSERT_EQ(a->CurrentStateName(), c.state) << c.state << " " << c.before;
        a->SetBool(c.condition, true);
        a->Update(c.after);
        EXPECT_EQ(a->CurrentStateName(), c.expected) << c.state << " " << c.before << " then " << c.after;
        DestroyImmediate(unit);
    }
}

TEST_F(PlatformAnimator, ExitTimeOfAOneShotWaitsForItsEndAndTimeCarriesOn) {
    Animator* a = MakeAnimated();
    a->SetTrigger("Jump");
    a->Update(0);
    ASSERT_EQ(a->CurrentStateName(), "Jump");
    a->Update(0.25f);
    EXPECT_EQ(a->CurrentStateName(), "Jump");
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), 0.5f);
    a->Update(0.375f); // 0.25 s to the end, then 0.125 s of Idle
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), 0.125f);
    EXPECT_TRUE(a->IsInTransition()) << "the poses cross-fade for 0.25 s";
    a->Update(0.125f);
    EXPECT_FALSE(a->IsInTransition());
}

TEST_F(PlatformAnimator, ExitTimeOfALoopRecursEachPassAndIsTriedOnlyThere) {
    Animator* a = MakeAnimated();
    a->SetInteger("Level", 3);
    a->Update(0);
    ASSERT_EQ(a->CurrentStateName(), "Three");
    a->Update(0.75f);
    a->SetBool("Ready", true);
    a->Update(0.5f); // passes 1.0 but the next exit point is 1.5
    EXPECT_EQ(a->CurrentStateName(), "Three");
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), 1.25f);
    a->Update(0.5f);
    EXPECT_EQ(a->CurrentStateName(), "Guard");
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), 0.25f) << "left exactly at 1.5";
}

TEST_F(PlatformAnimator, PlayJumpsAtOnceAndUnknownStatesAreIgnored) {
    Animator* a = MakeAnimated();
    a->Play("Walk", 0.5f);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), 0.5f);
    EXPECT_FALSE(a->IsInTransition());
    a->Play("Nowhere");
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    EXPECT_TRUE(LoggedContains("no state named 'Nowhere'"));
    a->Play("Guard");
    a->Update(0);
    EXPECT_THAT(Heard(), ElementsAre("GuardStart")) << "an event at the entry time fires with Update(0)";
    a->Update(0);
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(PlatformAnimator, AlwaysTrueTransitionCyclesStopWithAWarning) {
    Animator* a = MakeAnimated("Platform/Animators/Cycle");
    a->SetBool("On", true);
    a->Update(0.1f);
    EXPECT_TRUE(LoggedContains("transitions in one update"));
    a->Update(0.1f);
}

} // namespace
